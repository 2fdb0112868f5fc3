#pragma once
// Finding a line of the listing by what a user remembers of it: a key's
// name ("STO", "sto"), a code ("42") or a step number ("7", "007").
//
// What is typed (UTF-8) is compared with its blanks dropped and its ASCII
// letters in either case, character by character with the line as the
// listing shows it (UTF-8, or Latin-1 where its bytes are no UTF-8). A step's line is found by its step number when the text is
// one to three digits, by its code when it is two digits, and by its shown
// name when that starts with any other text. A line taken whole (a comment,
// another program's text) is found when it holds the text anywhere.

#include <string>
#include <string_view>
#include <vector>

namespace files {

bool LineMatches(std::string_view line, std::string_view typed);

enum class Direction { Forward, Backward };

// The first line that matches, looking at `from` first and then onwards in
// `direction`, around the end and back to where it began; -1 when none does
// or when nothing is typed. `from` outside the lines starts at the first
// line going forward, at the last going backward.
int FindLine(const std::vector<std::string>& lines, int from, std::string_view typed,
             Direction direction);

// The line of the step numbered `number`; -1 when the listing has none.
int StepLine(const std::vector<std::string>& lines, long number);

} // namespace files
