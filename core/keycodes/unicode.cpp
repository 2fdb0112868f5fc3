#include "unicode.h"

#include <algorithm>
#include <array>
#include <optional>

namespace text {

namespace {

constexpr char32_t LastLatin1 = 0xFF;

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

char16_t Utf16UnitAt(std::string_view bytes, std::size_t pos, ByteOrder order) {
    const unsigned first = ByteAt(bytes, pos), second = ByteAt(bytes, pos + 1);
    return static_cast<char16_t>(order == ByteOrder::LittleEndian ? first | (second << 8)
                                                                  : (first << 8) | second);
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
char32_t NextUtf16CodePoint(std::string_view bytes, std::size_t& pos, ByteOrder order) {
    const char16_t unit = Utf16UnitAt(bytes, pos, order);
    pos += 2;
    if (IsHighSurrogate(unit) && bytes.size() - pos >= 2) {
        const char16_t next = Utf16UnitAt(bytes, pos, order);
        if (IsLowSurrogate(next)) {
            pos += 2;
            return 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{next} - 0xDC00);
        }
    }
    return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? Replacement : char32_t{unit};
}

// One line of UTF-8 as the listing keeps it.
void AppendListingLine(std::string& kept, std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    bool fits = true;
    bool ascii = true;
    for (std::size_t pos = 0; pos < utf8.size() && fits;) {
        const char32_t code = NextCodePoint(utf8, pos);
        fits = code <= LastLatin1;
        ascii = ascii && code < 0x80;
        latin1.push_back(static_cast<char>(code));
    }
    // Latin-1 bytes that happen to be valid UTF-8 ("Ã©") would show as other
    // characters ("é"): such a line is kept in UTF-8 too.
    if (fits && (ascii || !IsValidUtf8(latin1)))
        kept += latin1;
    else
        kept += utf8;
}

} // namespace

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
        // ASCII runs, the most of any listing, take the short way.
        if (ByteAt(bytes, pos) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
    const std::size_t length = Utf8SequenceLength(utf8, pos);
    if (length == 0) {
        ++pos;
        return Replacement;
    }
    constexpr std::array<unsigned char, 5> LeadPayload = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = ByteAt(utf8, pos) & LeadPayload[length];
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (ByteAt(utf8, pos + k) & 0x3F);
    pos += length;
    return code;
}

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

std::string Utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    std::string text;
    text.reserve(bytes.size() * 3 / 2);
    for (std::size_t pos = 0; bytes.size() - pos >= 2;)
        AppendUtf8(text, NextUtf16CodePoint(bytes, pos, order));
    return text;
}

std::string ListingText(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto end = std::min(utf8.find_first_of("\r\n"), utf8.size());
        AppendListingLine(kept, utf8.substr(0, end));
        const auto lineEnd = utf8.find_first_not_of("\r\n", end);
        kept += utf8.substr(end, std::min(lineEnd, utf8.size()) - end);
        utf8.remove_prefix(std::min(lineEnd, utf8.size()));
    }
    return kept;
}

} // namespace text
