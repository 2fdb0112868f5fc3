#pragma once
// Programs written by their key names, as people think of them: "LBL A STO
// 01 RCL 01 R/S" rather than "76 11 42 01 43 01 91". The mnemonic table as
// configured (its built-in texts, the settings file's, the RPN names) is the
// one dictionary, both ways.
//
// Names text is tokens between blanks, tabs and line breaks; "//" starts a
// comment that runs to the end of its line, and a UTF-8 byte-order mark at
// its very start is dropped. A line that reads as a listing line ("NNN CC
// TXT": three digits, blanks, the two-digit code, then nothing or a blank)
// gives its code. A token of exactly two digits is that code (an operand,
// as the listing shows it: "05"), whatever key the table may name so. Any
// other token is a key name: the table's text of one of the codes 00 to 99,
// its blanks dropped, ASCII letter case ignored ("2nd", "2ND"). A name that
// no code has, or that two codes share, is never guessed: it is refused,
// and so is the whole text.

#include "core/keycodes/mnemo.h"
#include "core/listing/listing.h"
#include "core/listing/report.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A code as read, and where it stands in the text (the views are into it).
struct NamedCode {
    std::string code;        // two digits
    std::size_t line;        // from 1
    std::size_t column;      // from 1, counted in bytes
    std::string_view written; // the token or the listing line it came from
    std::string_view number;  // a listing line's step number; empty for a token
};

struct NamesRead {
    std::vector<RefusedName> refused; // the first ListedAtMost; when there is any, no code counts
    std::size_t refusedCount = 0;
    std::size_t names = 0;   // tokens that are keys' names (one key's or several's)
    std::size_t numbers = 0; // two-digit tokens and listing lines
    std::size_t unknown = 0; // tokens that are no key's name

    // Text that reads as names, mostly: a key's name in it, and more names
    // and codes than words that are none ("a routine" is text, though "a"
    // names a key).
    bool madeOfNames() const { return names > 0 && names + numbers > unknown; }
};

// Each code read, in the order of the text.
using TakeCode = std::function<void(const NamedCode&)>;

// The table's names, looked up once: for text in which names are only some
// of the lines, or read more than once.
class NamesReader {
public:
    // The table must outlive the reader.
    explicit NamesReader(const keycodes::MnemoTable& Mnemo);
    const keycodes::MnemoTable& table() const { return Mnemo; }

    // Reads one line (without its end), numbered `number`, into `read`;
    // each code goes to `take` (when given).
    void readLine(std::string_view line, std::size_t number, NamesRead& read,
                  const TakeCode& take = {}) const;
    // The one code a token reads as on a line of its own, or -1 when it
    // reads as none, as several or as a comment.
    int codeOf(std::string_view token) const;

private:
    // The codes whose name is `name`, in the order of the codes.
    std::vector<int> codesNamed(std::string_view name) const;

    const keycodes::MnemoTable& Mnemo;
    // Each code's compared name as one number (a name has three characters
    // at most), with the code, sorted: one small allocation, made once.
    std::vector<std::pair<std::uint32_t, int>> dictionary;
};

// Reads a whole names text: each code goes to `take` (when given), and what
// it holds is counted.
NamesRead ReadNames(std::string_view text, const NamesReader& names, const TakeCode& take = {});
NamesRead ReadNames(std::string_view text, const keycodes::MnemoTable& Mnemo,
                    const TakeCode& take = {});

// The codes 00 to 99 whose names hold `typed` (blanks dropped, letter case
// ignored): those whose name starts with it first, then the others, each
// group in the order of the codes; when `typed` is digits, the codes that
// start with them after those.
std::vector<int> KeysNamed(std::string_view typed, const keycodes::MnemoTable& Mnemo);

// A names text typed into the listing, after its last line, as the code box
// would type each code. When the text's first code is written as a listing
// line, its step number becomes the listing's first step (as Open takes a
// file's first line), unless `ownFirstStep` is false. Nothing is typed when
// a name is refused (report.refusedNames). Codes past step 999 or the last
// position are left out, and reported: the first `listed` of them.
OpenReport TypeNames(listing::Listing& program, std::string_view text, bool ownFirstStep,
                     std::size_t listed);
// The same with the names of the listing's table read already.
OpenReport TypeNames(listing::Listing& program, std::string_view text, const NamesReader& names,
                     bool ownFirstStep, std::size_t listed);

// The names text of a listing, and the lines it does not carry.
struct NamesWritten {
    std::string text;
    OpenReport notCarried; // lines TypeNames would not give back byte for byte
};

// The names of a listing's steps, one a line, under the table `Mnemo`: a
// step by the name it shows (its code for an operand), or by its code
// where the name would read back as another code, as a comment or as
// several. The first step is written as its listing line when its number is
// not 000, so that reading it back numbers the steps from there. A line
// that is no step is kept as a comment, and text after a step's shown name
// as a comment after it. Whatever TypeNames would not give back as it
// stands (a line that is no step, a step shown or numbered otherwise than
// typing it gives) is counted and listed.
NamesWritten WriteNames(const std::vector<std::string>& lines, const keycodes::MnemoTable& Mnemo,
                        std::size_t listed);
NamesWritten WriteNames(const std::vector<std::string>& lines, const NamesReader& names,
                        std::size_t listed);

} // namespace files
