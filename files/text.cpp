/*
 * Trims spaces and tabs from both ends of a view, and compares two views with only ASCII A to Z
 * folded to lower case.
 */
#include "text.h"

#include <algorithm>

namespace files {

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank exists here, so the last one is found too: for " ab\t", first is 1, last is 2,
    // giving length 2.
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace files
