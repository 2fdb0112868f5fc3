#include "findline.h"

#include "core/keycodes/text.h"
#include "core/keycodes/unicode.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"

#include <algorithm>

namespace files {

namespace {

using text::IsBlank;

// Whether `text`, from `at` on and its blanks skipped, starts with `wanted`
// (already compared). Lines can be long: nothing is copied.
bool StartsAt(std::string_view text, std::size_t at, std::string_view wanted) {
    std::size_t matched = 0;
    for (; at < text.size() && matched < wanted.size(); ++at) {
        if (IsBlank(text[at]))
            continue;
        if (text::UpperAscii(text[at]) != wanted[matched])
            return false;
        ++matched;
    }
    return matched == wanted.size();
}

bool Holds(std::string_view text, std::string_view wanted) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!IsBlank(text[at]) && StartsAt(text, at, wanted))
            return true;
    return false;
}

// The line as the listing shows it, in UTF-8: as it is where it is valid
// UTF-8, from Latin-1 otherwise.
std::string_view ShownUtf8(std::string_view line, std::string& converted) {
    if (text::IsValidUtf8(line))
        return line;
    converted = text::Latin1ToUtf8(line);
    return converted;
}

// The first `count` characters of UTF-8 text.
std::string_view Characters(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    for (; count > 0 && at < utf8.size(); --count)
        at += std::max<std::size_t>(1, text::Utf8SequenceLength(utf8, at));
    return utf8.substr(0, std::min(at, utf8.size()));
}

// Digits are a step number or a code, never the start of a name: an
// operand shows its code, which the code column already holds. A name is
// the three characters the step shows.
bool StepMatches(std::string_view line, std::string_view shown, std::string_view wanted) {
    if (!text::AllDigits(wanted))
        return StartsAt(Characters(shown.substr(listing::ShownColumn), keycodes::TextWidth), 0,
                        wanted);
    return (wanted.size() <= listing::NumberWidth &&
            listing::StepNumberOf(line) == listing::LeadingNumber(wanted)) ||
           wanted == listing::CodeField(line);
}

// Characters are compared, whatever the line's encoding: `wanted` is UTF-8.
bool Matches(std::string_view line, std::string_view wanted) {
    std::string converted;
    const std::string_view shown = ShownUtf8(line, converted);
    return IsStepLine(line) ? StepMatches(line, shown, wanted) : Holds(shown, wanted);
}

} // namespace

bool LineMatches(std::string_view line, std::string_view typed) {
    const std::string wanted = text::ComparedName(typed);
    return !wanted.empty() && Matches(line, wanted);
}

int FindLine(const std::vector<std::string>& lines, int from, std::string_view typed,
             Direction direction) {
    const std::string wanted = text::ComparedName(typed);
    const int count = static_cast<int>(lines.size());
    if (wanted.empty() || count == 0)
        return -1;
    const int step = direction == Direction::Forward ? 1 : -1;
    if (from < 0 || from >= count)
        from = direction == Direction::Forward ? 0 : count - 1;
    for (int looked = 0, at = from; looked < count; ++looked, at = (at + step + count) % count)
        if (Matches(lines[at], wanted))
            return at;
    return -1;
}

int StepLine(const std::vector<std::string>& lines, long number) {
    for (std::size_t at = 0; at < lines.size(); ++at)
        if (IsStepLine(lines[at]) && listing::StepNumberOf(lines[at]) == number)
            return static_cast<int>(at);
    return -1;
}

} // namespace files
