#include "settings.h"
#include "core/keycodes/text.h"
#include "core/keycodes/unicode.h"

#include <algorithm>
#include <array>

namespace files {

namespace {

using keycodes::MnemoSlots;

constexpr std::string_view LanguageSection = "Language";
constexpr std::string_view NotationKey = "Notation";
constexpr std::string_view RpnNotation = "RPN";

constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr char32_t LastLatin1 = 0xFF;

// The profile reader of Windows drops vertical tabs, form feeds and Ctrl-Z
// (the end-of-file mark of old editors) around names and values, besides the
// spaces and tabs that every reader of this program drops.
constexpr std::string_view ProfileBlanks = " \t\v\f\x1A";

std::string_view TrimProfile(std::string_view text) {
    return text::Trim(text, ProfileBlanks);
}

// A name or value as a caller of the Windows reader sees it: the reader
// takes key names as C strings, and gives values in a buffer that ends at
// the first NUL. This also keeps NUL bytes out of listing lines.
std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// ---- Profile file lines ----------------------------------------------------

std::string_view Unquote(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// The name in a trimmed "[Name]" line, up to its last ']' so that a name may
// hold one; anything after that is ignored. A line with no ']' at all is no
// header, as on Windows: a file that lists its keys there must list the same
// keys here, even when a header lost its bracket.
std::optional<std::string_view> SectionName(std::string_view line) {
    const auto close = line.rfind(']');
    if (!line.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    return TrimProfile(line.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// A trimmed "key=value" line, split at its first '='. Windows reads a line
// without '=' as a key with an empty value, and as that key's first line it
// hides any later one.
Entry EntryOf(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos)
        return Entry{TrimProfile(UpToNul(line)), {}};
    return Entry{TrimProfile(UpToNul(line.substr(0, equals))),
                 Unquote(TrimProfile(line.substr(equals + 1)))};
}

// Hands each key line of the first section named `section` to `visit`,
// in file order, until `visit` returns false. One pass over the text, so the
// whole table can be read from a file of any size in linear time.
template <typename Visit>
void VisitSection(std::string_view text, std::string_view section, Visit visit) {
    if (text.starts_with(text::Utf8Mark))
        text.remove_prefix(text::Utf8Mark.size());
    bool inSection = false;
    while (!text.empty()) {
        const std::string_view line = TrimProfile(text::TakeLine(text));
        if (line.empty() || line.front() == ';')
            continue;
        if (const auto name = SectionName(line)) {
            if (inSection)
                return; // later sections of the same name are never read
            inSection = text::EqualIgnoringAsciiCase(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const Entry entry = EntryOf(line); !visit(entry.key, entry.value))
            return;
    }
}

// ---- The mnemonic table ----------------------------------------------------

// The key that names a slot: "V", then the slot number with at least two
// digits (V00, V09, V10, V125).
std::string SlotKeyName(int slot) {
    return (slot < 10 ? "V0" : "V") + std::to_string(slot);
}

// The slot a key names, whatever its letter case; V5, V005 and V126 name none.
std::optional<int> SlotOfKey(std::string_view key) {
    if (key.size() < 3 || key.size() > 4)
        return std::nullopt;
    if (!text::AllDigits(key.substr(1)))
        return std::nullopt;
    int slot = 0;
    for (const char c : key.substr(1))
        slot = slot * 10 + (c - '0');
    if (slot >= MnemoSlots || !text::EqualIgnoringAsciiCase(key, SlotKeyName(slot)))
        return std::nullopt;
    return slot;
}

// The table holds single-byte text because listing lines and files do.
std::string SlotTextOf(std::string_view value) {
    std::string text;
    for (std::size_t pos = 0; pos < value.size() && text.size() < keycodes::TextWidth;) {
        const char32_t code = text::NextCodePoint(value, pos);
        text.push_back(code <= LastLatin1 ? static_cast<char>(code) : '?');
    }
    return keycodes::Pad3(text);
}

struct LanguageValues {
    std::array<std::optional<std::string_view>, MnemoSlots> slots{};
    std::optional<std::string_view> notation;
};

// Everything ApplySettings needs from section "Language", first line of each
// key winning, in one pass.
LanguageValues ReadLanguageSection(std::string_view text) {
    LanguageValues values;
    VisitSection(text, LanguageSection, [&values](std::string_view key, std::string_view value) {
        if (const auto slot = SlotOfKey(key)) {
            if (!values.slots[*slot])
                values.slots[*slot] = value;
        } else if (!values.notation && text::EqualIgnoringAsciiCase(key, NotationKey)) {
            values.notation = value;
        }
        return true;
    });
    return values;
}

} // namespace

std::string DecodeSettings(std::string_view bytes) {
    if (bytes.starts_with(Utf16LeBom))
        return text::Utf16ToUtf8(bytes.substr(Utf16LeBom.size()), text::ByteOrder::LittleEndian);
    if (text::IsValidUtf8(bytes))
        return std::string(bytes);
    // As Latin-1 the mark would become three characters in front of the
    // first line, and a "[Language]" header there would be lost.
    if (bytes.starts_with(text::Utf8Mark))
        bytes.remove_prefix(text::Utf8Mark.size());
    return text::Latin1ToUtf8(bytes);
}

std::optional<std::string> ProfileString(std::string_view text, std::string_view section,
                                         std::string_view key) {
    std::optional<std::string> found;
    VisitSection(text, section, [&](std::string_view entryKey, std::string_view value) {
        if (!text::EqualIgnoringAsciiCase(entryKey, key))
            return true;
        found.emplace(value);
        return false;
    });
    return found;
}

void ApplySettings(keycodes::MnemoTable& Mnemo, std::string_view fileBytes) {
    const std::string text = DecodeSettings(fileBytes);
    const LanguageValues values = ReadLanguageSection(text);
    for (int slot = 0; slot < MnemoSlots; ++slot) {
        const std::string_view value = UpToNul(values.slots[slot].value_or(""));
        if (!value.empty())
            Mnemo[slot] = SlotTextOf(value);
    }
    if (values.notation && text::EqualIgnoringAsciiCase(UpToNul(*values.notation), RpnNotation)) {
        for (const auto& [slot, name] : RpnMnemonics)
            Mnemo[slot] = keycodes::Pad3(name);
    }
}

} // namespace files
