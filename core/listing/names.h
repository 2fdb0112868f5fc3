#pragma once
// Programs written by their key names, as people think of them: "LBL A STO
// 01 RCL 01 R/S" rather than "76 11 42 01 43 01 91". The mnemonic table as
// configured (its built-in texts, the settings file's, the RPN names) is the
// one dictionary, both ways.
//
// Names text is tokens between blanks, tabs and line breaks; "//" starts a
// comment that runs to the end of its line. A line that reads as a listing
// line ("NNN CC TXT": three digits, blanks, the two-digit code, then nothing
// or a blank) gives its code. A token of exactly two digits is that code (an
// operand, as the listing shows it: "05"). Any other token is a key name:
// the table's text of one of the codes 00 to 99, its blanks dropped, ASCII
// letter case ignored ("2nd", "2ND"). A name that no code has, or that two
// codes share, is never guessed: it is refused, and so is the whole text.

#include "core/keycodes/mnemo.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A code as read, and where it stands in the text.
struct NamedCode {
    std::string code;    // two digits
    std::size_t line;    // from 1
    std::size_t column;  // from 1, counted in bytes
    std::string written; // the token or the listing line it came from
};

// A token that names no key, or names several.
struct RefusedName {
    std::size_t line;
    std::size_t column;
    std::string token;
    std::vector<int> codes; // the codes that share the name; empty when none has it
};

struct NamesRead {
    std::vector<NamedCode> codes;
    std::vector<RefusedName> refused; // when there is any, no code counts
    std::size_t names = 0;            // tokens that are keys' names (one key's or several's)
    std::size_t numbers = 0;          // two-digit tokens and listing lines
    std::size_t unknown = 0;          // tokens that are no key's name

    // Text that reads as names, mostly: a key's name in it, and more names
    // and codes than words that are none ("a routine" is text, though "a"
    // names a key).
    bool madeOfNames() const { return names > 0 && names + numbers > unknown; }
};

NamesRead ReadNames(std::string_view text, const keycodes::MnemoTable& Mnemo);

// The same, a line at a time, for text in which names are only some of the
// lines: the table's names are looked up once.
class NamesReader {
public:
    explicit NamesReader(const keycodes::MnemoTable& Mnemo);
    // Reads one line (without its end), numbered `number`, into `read`.
    void readLine(std::string_view line, std::size_t number, NamesRead& read) const;

private:
    std::map<std::string, std::vector<int>> dictionary; // compared name: its codes
};

// The codes 00 to 99 whose names hold `typed` (blanks dropped, letter case
// ignored): those whose name starts with it first, then the others, each
// group in the order of the codes; when `typed` is digits, the codes that
// start with them after those.
std::vector<int> KeysNamed(std::string_view typed, const keycodes::MnemoTable& Mnemo);

// The names of a listing's steps, one a line, as the listing shows each step
// (an operand by its code), blanks dropped; a line that is no step is kept
// as a comment.
std::string WriteNames(const std::vector<std::string>& lines);

} // namespace files
