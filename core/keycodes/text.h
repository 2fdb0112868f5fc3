#pragma once
// The small rules about characters that key codes, listing lines, entry
// boxes and the files people edit share: what a digit is, what a blank is,
// and how names compare. One copy of each, for narrow text and for the
// window's wide text alike.

#include <string>
#include <string_view>

namespace text {

// Blanks, in entries and in files a person may have edited: spaces and tabs.
inline constexpr std::string_view Blanks = " \t";

namespace detail {

template <typename Char> constexpr bool IsOneOf(Char ch, std::string_view set) {
    for (const char member : set)
        if (ch == static_cast<Char>(member))
            return true;
    return false;
}

template <typename Char> constexpr bool IsDigit(Char ch) {
    return ch >= static_cast<Char>('0') && ch <= static_cast<Char>('9');
}

template <typename Char>
constexpr std::basic_string_view<Char> Trim(std::basic_string_view<Char> text,
                                            std::string_view blanks) {
    while (!text.empty() && IsOneOf(text.front(), blanks))
        text.remove_prefix(1);
    while (!text.empty() && IsOneOf(text.back(), blanks))
        text.remove_suffix(1);
    return text;
}

template <typename Char> constexpr bool AllDigits(std::basic_string_view<Char> text) {
    for (const Char ch : text)
        if (!IsDigit(ch))
            return false;
    return true;
}

} // namespace detail

constexpr bool IsDigit(char ch) {
    return detail::IsDigit(ch);
}

constexpr bool IsBlank(char ch) {
    return detail::IsOneOf(ch, Blanks);
}

// An ASCII letter in upper case; any other byte as it is.
constexpr char UpperAscii(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The text with its blanks dropped.
std::string WithoutBlanks(std::string_view text);

// A name as names are compared: its blanks dropped, its ASCII letters in
// upper case ("2nd" and "2 ND" are one name).
std::string ComparedName(std::string_view name);

// Cuts the next line off `rest`, without its end: CR LF is one line end, and
// so is a CR or an LF alone.
std::string_view TakeLine(std::string_view& rest);

// The text without the blanks around it.
constexpr std::string_view Trim(std::string_view text, std::string_view blanks = Blanks) {
    return detail::Trim(text, blanks);
}
constexpr std::u16string_view Trim(std::u16string_view text, std::string_view blanks = Blanks) {
    return detail::Trim(text, blanks);
}

// Every character a decimal digit (true for the empty text).
constexpr bool AllDigits(std::string_view text) {
    return detail::AllDigits(text);
}
constexpr bool AllDigits(std::u16string_view text) {
    return detail::AllDigits(text);
}

// At most `most` bytes from the start of `text`, never cutting a UTF-8
// character in two.
std::string_view StartOf(std::string_view text, std::size_t most);

// How much of an outside text (a name, a word, a line of a file) a message
// quotes: a message stays a message, whatever it quotes.
inline constexpr std::size_t QuotedBytes = 60;
inline constexpr std::string_view Ellipsis = "...";
// The text as a message quotes it: whole when it is short, else its start
// followed by "..." (plain ASCII, which reads the same in Latin-1 and UTF-8).
std::string Quoted(std::string_view text, std::size_t most = QuotedBytes);
// A file's path, or its name, as a message quotes it: whole when it is
// short, else its start and its end (where the file's own name is) around
// "...".
inline constexpr std::size_t QuotedPathBytes = 120;
std::string QuotedPath(std::string_view path, std::size_t most = QuotedPathBytes);

// Letter case matters only for ASCII letters in names and extensions.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace text
