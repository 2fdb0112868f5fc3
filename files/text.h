#pragma once
// Small text rules shared by the file readers.

#include <string_view>

namespace files {

// Blanks, in files a person may have edited: spaces and tabs.
inline constexpr std::string_view Blanks = " \t";

// The text without the blanks around it.
std::string_view TrimBlanks(std::string_view text);

// Letter case matters only for ASCII letters in names and extensions.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace files
