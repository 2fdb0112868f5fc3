#include "text.h"

#include <algorithm>

namespace text {

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string ComparedName(std::string_view name) {
    std::string compared;
    for (const char ch : name)
        if (!IsBlank(ch))
            compared.push_back(UpperAscii(ch));
    return compared;
}

} // namespace text
