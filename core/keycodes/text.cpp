#include "text.h"

#include <algorithm>

namespace text {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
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

std::string_view TakeLine(std::string_view& rest) {
    const auto end = std::min(rest.find_first_of("\r\n"), rest.size());
    const std::string_view line = rest.substr(0, end);
    const bool crLf = rest.substr(end).starts_with("\r\n");
    rest.remove_prefix(std::min(end + (crLf ? 2 : 1), rest.size()));
    return line;
}

} // namespace text
