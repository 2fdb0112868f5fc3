/*
 * Compares names regardless of ASCII case, drops blanks, puts names in compared form, shortens
 * text for messages without splitting a UTF-8 character, and splits lines.
 */
#include "text.h"

#include <algorithm>

namespace text {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // A range comparison with sizes known gives false when the lengths differ, so "STO" and "sto "
    // do not match.
    return std::ranges::equal(a, b, [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (const char ch : text)
        if (!IsBlank(ch))
            kept.push_back(ch);
    return kept;
}

std::string ComparedName(std::string_view name) {
    std::string compared = WithoutBlanks(name);
    for (char& ch : compared)
        ch = UpperAscii(ch);
    return compared;
}

std::string_view StartOf(std::string_view text, std::size_t most) {
    std::size_t end = std::min(text.size(), most);
    const auto continues = [&text](std::size_t at) {
        // A byte of the form 10xxxxxx continues a character, so a cut in front of one splits it.
        // With "é" (C3 A9) and most 1, end moves back to 0 and nothing is kept.
        return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    // A UTF-8 character is at most four bytes.
    for (int back = 0; back < 3 && end > 0 && continues(end); ++back)
        --end;
    return text.substr(0, end);
}

std::string Quoted(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return std::string(text);
    return std::string(StartOf(text, most)).append(Ellipsis);
}

std::string QuotedPath(std::string_view path, std::size_t most) {
    if (path.size() <= most)
        return std::string(path);
    const std::string_view start = StartOf(path, most / 3);
    // The end keeps what remains of `most` after the start. With most 120 and a longer path, the
    // start takes up to 40 bytes and the end the rest, plus the three ellipsis bytes.
    std::size_t tail = path.size() - (most - start.size());
    // Not from the middle of a UTF-8 character either.
    while (tail < path.size() && (static_cast<unsigned char>(path[tail]) & 0xC0) == 0x80)
        ++tail;
    return std::string(start).append(Ellipsis).append(path.substr(tail));
}

std::string_view TakeLine(std::string_view& rest) {
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n')
        ++end;
    const std::string_view line = rest.substr(0, end);
    const bool crLf = rest.substr(end).starts_with("\r\n");
    rest.remove_prefix(std::min(end + (crLf ? 2 : 1), rest.size()));
    return line;
}

} // namespace text
