#include "settings.h"
#include "keycodes/text.h"

#include <algorithm>
#include <array>

namespace files {

namespace {

using keycodes::MnemoSlots;

constexpr std::string_view LanguageSection = "Language";
constexpr std::string_view NotationKey = "Notation";
constexpr std::string_view RpnNotation = "RPN";

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr char32_t Replacement = U'\uFFFD';
constexpr char32_t LastLatin1 = 0xFF;

// The profile reader of Windows drops vertical tabs, form feeds and Ctrl-Z
// (the end-of-file mark of old editors) around names and values, besides the
// spaces and tabs that every reader of this program drops.
constexpr std::string_view ProfileBlanks = " \t\v\f\x1A";

std::string_view TrimProfile(std::string_view text) {
    return text::Trim(text, ProfileBlanks);
}

// ---- UTF-8 -----------------------------------------------------------------

unsigned char ByteAt(std::string_view bytes, std::size_t pos) {
    return static_cast<unsigned char>(bytes[pos]);
}

bool IsContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// What a lead byte announces: the sequence length and the range its second
// byte must fall in. Narrowing that range for E0, ED, F0 and F4 is what rules
// out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

std::optional<Lead> LeadOf(unsigned char byte) {
    if (byte <= 0x7F)
        return Lead{1, 0, 0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return Lead{2, 0x80, 0xBF};
    if (byte == 0xE0)
        return Lead{3, 0xA0, 0xBF};
    if (byte == 0xED)
        return Lead{3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return Lead{3, 0x80, 0xBF};
    if (byte == 0xF0)
        return Lead{4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return Lead{4, 0x80, 0xBF};
    if (byte == 0xF4)
        return Lead{4, 0x80, 0x8F};
    return std::nullopt; // continuation bytes, C0, C1 and F5 to FF never lead
}

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t pos) {
    const auto lead = LeadOf(ByteAt(bytes, pos));
    if (!lead)
        return 0;
    if (lead->length == 1)
        return 1;
    if (bytes.size() - pos < lead->length)
        return 0;
    const unsigned char second = ByteAt(bytes, pos + 1);
    if (second < lead->secondLow || second > lead->secondHigh)
        return 0;
    for (std::size_t k = 2; k < lead->length; ++k) {
        if (!IsContinuation(ByteAt(bytes, pos + k)))
            return 0;
    }
    return lead->length;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

// `code` must be a Unicode scalar value: no surrogate, nothing past U+10FFFF.
void AppendUtf8(std::string& text, char32_t code) {
    const auto push = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (code < 0x80) {
        push(code);
    } else if (code < 0x800) {
        push(0xC0 | (code >> 6));
        push(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        push(0xE0 | (code >> 12));
        push(0x80 | ((code >> 6) & 0x3F));
        push(0x80 | (code & 0x3F));
    } else {
        push(0xF0 | (code >> 18));
        push(0x80 | ((code >> 12) & 0x3F));
        push(0x80 | ((code >> 6) & 0x3F));
        push(0x80 | (code & 0x3F));
    }
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
        AppendUtf8(text, static_cast<unsigned char>(c));
    return text;
}

// ---- UTF-16 ----------------------------------------------------------------

char16_t Utf16LeUnitAt(std::string_view bytes, std::size_t pos) {
    return static_cast<char16_t>(ByteAt(bytes, pos) | (ByteAt(bytes, pos + 1) << 8));
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character at `pos`, moving `pos` past it; at least two bytes must be
// left. A surrogate without its partner gives one replacement character, so
// that the text built from these is always valid UTF-8.
char32_t NextUtf16LeCodePoint(std::string_view bytes, std::size_t& pos) {
    const char16_t unit = Utf16LeUnitAt(bytes, pos);
    pos += 2;
    if (IsHighSurrogate(unit) && bytes.size() - pos >= 2) {
        const char16_t next = Utf16LeUnitAt(bytes, pos);
        if (IsLowSurrogate(next)) {
            pos += 2;
            return 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00);
        }
    }
    return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Replacement : char32_t{unit};
}

// Text saved as "Unicode" by Windows editors. An odd last byte is half a
// character and is dropped.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    for (std::size_t pos = 0; bytes.size() - pos >= 2;)
        AppendUtf8(text, NextUtf16LeCodePoint(bytes, pos));
    return text;
}

// The code point at `pos`, moving `pos` past it. Text that is not UTF-8 gives
// one replacement character per byte, so that no input can stall the caller.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const std::size_t length = Utf8SequenceLength(text, pos);
    if (length == 0) {
        ++pos;
        return Replacement;
    }
    constexpr std::array<unsigned char, 5> LeadPayload = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = ByteAt(text, pos) & LeadPayload[length];
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (ByteAt(text, pos + k) & 0x3F);
    pos += length;
    return code;
}

// ---- Profile file lines ----------------------------------------------------

std::string_view Unquote(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Cuts the next line off `rest`; CR LF, LF and CR each end one line.
std::string_view TakeLine(std::string_view& rest) {
    const auto end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = rest;
        rest = {};
        return line;
    }
    const std::string_view line = rest.substr(0, end);
    const bool crLf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crLf ? 2 : 1));
    return line;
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
        return Entry{line, {}};
    return Entry{TrimProfile(line.substr(0, equals)),
                 Unquote(TrimProfile(line.substr(equals + 1)))};
}

// Hands each key line of the first section named `section` to `visit`,
// in file order, until `visit` returns false. One pass over the text, so the
// whole table can be read from a file of any size in linear time.
template <typename Visit>
void VisitSection(std::string_view text, std::string_view section, Visit visit) {
    if (text.starts_with(Utf8Bom))
        text.remove_prefix(Utf8Bom.size());
    bool inSection = false;
    while (!text.empty()) {
        const std::string_view line = TrimProfile(TakeLine(text));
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

// The value as a caller of the Windows reader sees it, whose buffer ends at
// the first NUL. This also keeps NUL bytes out of listing lines.
std::string_view UpToNul(std::string_view value) {
    return value.substr(0, value.find('\0'));
}

// The table holds single-byte text because listing lines and files do.
std::string SlotTextOf(std::string_view value) {
    std::string text;
    for (std::size_t pos = 0; pos < value.size() && text.size() < keycodes::TextWidth;) {
        const char32_t code = NextCodePoint(value, pos);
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
        return Utf16LeToUtf8(bytes.substr(Utf16LeBom.size()));
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    // As Latin-1 the mark would become three characters in front of the
    // first line, and a "[Language]" header there would be lost.
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    return Latin1ToUtf8(bytes);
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
