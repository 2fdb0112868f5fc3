/*
 * Two strings are equal when their bytes match after folding only ASCII A-Z to lowercase.
 */
#include "text.h"

#include <algorithm>

namespace text {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace text
