#pragma once
// The settings file: an initialisation file ("[Section]" lines and key=value
// lines) whose section "Language" may replace entries of the mnemonic table.
// Users write it with Windows and Linux editors alike, so it is read with the
// rules of the Windows profile reader whatever system the program runs on.

#include "core/keycodes/mnemo.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace files {

struct SlotText {
    int slot;
    std::string_view text;
};

// The names an RPN calculator gives the keys that differ from the algebraic
// ones (CE, X/T, the two parentheses, EQ, GE and =).
inline constexpr std::array<SlotText, 7> RpnMnemonics = {{
    {24, "CLX"},
    {32, "X/Y"},
    {53, "DWN"},
    {54, "LTX"},
    {67, "X=Y"},
    {77, "X>Y"},
    {95, "[E]"},
}};

// Looked for in the folder that holds the program.
inline constexpr std::string_view SettingsFileName = "OrbConv.ini";
// A settings file is a few kilobytes; reading no more than its first 4 MiB
// keeps a huge file from slowing start-up. Keys past them are not seen.
inline constexpr std::size_t MaxSettingsBytes = 4 * 1024 * 1024;

// The file's bytes as UTF-8 text, linear in the input:
// - after a UTF-16LE byte order mark (FF FE), UTF-16LE: surrogate pairs give
//   one character, a surrogate without its partner gives U+FFFD, and an odd
//   last byte is dropped;
// - otherwise bytes that are valid UTF-8 stay as they are, a UTF-8 byte order
//   mark included;
// - anything else (an overlong form, a surrogate, a cut sequence, a stray
//   byte) makes the whole file Latin-1, one character per byte, after its
//   UTF-8 byte order mark if it has one.
// A UTF-16BE file is not recognised: read as Latin-1, it has a NUL byte before
// every ASCII letter, so none of its names matches.
std::string DecodeSettings(std::string_view bytes);

// The value of `key` in `section` of the decoded file text, or nothing when
// there is no such key.
// - A section header is a line starting with '[' and holding a ']'; the name
//   runs to the last ']' and text after it is ignored. A '[' line without ']'
//   is an ordinary line, and the current section goes on.
// - Section and key names match without regard to ASCII letter case.
// - Blanks (spaces, tabs, vertical tabs, form feeds and Ctrl-Z) around lines,
//   names and values are dropped, then one pair of matching quotes ("..." or
//   '...') around the whole value.
// - Lines whose first non-blank character is ';' are comments; any other line
//   without '=' names a key with an empty value.
// - The value runs to the end of the line: commas and any further '=' stay.
// - Only the first section with that name is searched, and in it the first
//   line with that key wins, with or without '=': a later section of the same
//   name is never read.
// - Lines end with CR LF, LF or CR; a UTF-8 byte order mark at the start is
//   dropped.
// A key with an empty value gives the empty string.
std::optional<std::string> ProfileString(std::string_view text, std::string_view section,
                                         std::string_view key);

// Lets the settings file, given as its raw bytes, replace entries of the table.
// In section "Language", key V00 .. V09, V10 .. V125 names slot 0 .. 125: a
// missing or empty value leaves the slot; otherwise the slot gets the first
// three characters of the value, padded with blanks, each as its Latin-1 byte
// ('?' for a character beyond Latin-1). A value ends at a NUL character.
// Then, when key "Notation" reads "RPN" in any letter case, seven slots get
// their RPN names (CLX, X/Y, DWN, LTX, X=Y, X>Y, [E]) whatever the V keys said.
void ApplySettings(keycodes::MnemoTable& Mnemo, std::string_view fileBytes);

} // namespace files
