/*
 * Keeps the edited program as a vector of text lines and reads step numbers, codes and shown text
 * back from fixed columns of each line. Edits that add or rewrite a step first load the key
 * model's memory with the lines just above it (recallAbove). They then ask the key model for the
 * step's shown text and build the line with MakeLine. Structural edits bracket their change with
 * observer calls. Insert, remove and renumber then rewrite the numbers of later step lines,
 * leaving other lines' characters untouched.
 */
#include "listing.h"

#include <algorithm>

namespace listing {

using keycodes::IsCode;
using keycodes::StepCapacity;

namespace {

// Writes a number over the first three characters of a line.
void SetNumber(std::string& line, long number) {
    // The min keeps replace within a line shorter than three characters, which then grows: "7"
    // becomes "042" for 42.
    line.replace(0, std::min(line.size(), NumberWidth), NumberText(number));
}

} // namespace

std::string_view ShownStart(std::string_view line) {
    return text::StartOf(line, LongestShownLine);
}

std::string NumberText(long value) {
    // For example, 7 gives "007"; a value of four or more digits comes back longer than
    // NumberWidth.
    return ZeroFill(std::to_string(value));
}

std::string ZeroFill(std::string_view text) {
    std::string filled(text);
    if (filled.size() < NumberWidth)
        filled.insert(0, NumberWidth - filled.size(), '0');
    return filled;
}

long LeadingNumber(std::string_view text) {
    long value = 0;
    for (char ch : text) {
        if (!text::IsDigit(ch))
            break;
        // The cap stops a long run of digits from overflowing long; "12a" gives 12, and text
        // starting with no digit gives 0.
        value = std::min(value * 10 + (ch - '0'), 1'000'000'000L);
    }
    return value;
}

std::string_view NumberField(std::string_view line) {
    return line.substr(0, NumberWidth);
}

long StepNumberOf(std::string_view line) {
    return LeadingNumber(NumberField(line));
}

bool IsStepLine(std::string_view line) {
    const std::size_t codeEnd = CodeColumn + keycodes::CodeWidth;
    // Since CodeColumn is past NumberWidth, the size check also makes line[NumberWidth] readable.
    // A character right after the code must be a blank, so a longer digit run there makes the line
    // no step line.
    return line.size() >= codeEnd && text::AllDigits(NumberField(line)) &&
           line[NumberWidth] == ' ' && text::AllDigits(CodeField(line)) &&
           (line.size() == codeEnd || line[codeEnd] == ' ');
}

std::string_view CodeField(std::string_view line) {
    // Empty when the line ends at or before CodeColumn; substr clips to whatever remains.
    return line.size() > CodeColumn ? line.substr(CodeColumn, keycodes::CodeWidth)
                                    : std::string_view{};
}

std::string_view ShownField(std::string_view line) {
    return line.size() > ShownColumn ? line.substr(ShownColumn, keycodes::TextWidth)
                                     : std::string_view{};
}

std::string MakeLine(std::string_view number, std::string_view code, std::string_view text) {
    std::string line;
    line.reserve(number.size() + code.size() + text.size() + 2);
    line.append(number).append(" ").append(code).append(" ").append(text);
    return line;
}

Outcome Listing::addable(std::string_view entry) const {
    if (entry.size() != keycodes::CodeWidth)
        return Outcome::Incomplete;
    if (!IsCode(entry))
        return Outcome::Refused;
    // firstStepValue() + count() is the number the new step would take: with first step 995 and
    // five lines it would be 1000, so OutOfRange.
    if (count() >= StepCapacity || firstStepValue() + count() > MaxStepNumber)
        return Outcome::OutOfRange;
    return Outcome::Done;
}

void Listing::insertWhole(int row, std::string line) {
    if (observer)
        observer->aboutToInsert(row, row);
    lines.insert(lines.begin() + row, std::move(line));
    if (observer)
        observer->inserted();
}

void Listing::changedFrom(int row) {
    // After the tail of the listing is removed, no row from `row` on may remain, and then nothing
    // is named.
    if (observer && row < count())
        observer->changed(row, count() - 1);
}

// FormatStep reads what the lines above a step hold and show: the lines as
// they stand now, whatever was deleted, inserted, cleared or opened since
// they were typed.
void Listing::recallAbove(int n) {
    // Starts at 0 near the top, so fewer than FormatDepth lines are remembered there; each is read
    // as it stands now.
    for (int p = std::max(0, n - keycodes::FormatDepth); p < n; ++p)
        keys.remember(p, CodeField(lines[p]), ShownField(lines[p]));
}

Outcome Listing::addStep(std::string_view entry) {
    if (const Outcome outcome = addable(entry); outcome != Outcome::Done)
        return outcome;
    const int n = count();
    recallAbove(n);
    const std::string& text = keys.enterStep(entry, n);
    // A typed step is numbered by its place: the first step's value plus its index.
    insertWhole(n, MakeLine(NumberText(firstStepValue() + n), entry, text));
    Modified = true;
    return Outcome::Done;
}

void Listing::clear() {
    if (observer)
        observer->aboutToReset();
    lines.clear();
    if (observer)
        observer->reset();
}

Outcome Listing::insertable(int s) const {
    if (s < 0 || s >= count())
        return Outcome::NoSuchLine;
    const bool passes999 = std::any_of(lines.begin() + s, lines.end(), [](const std::string& l) {
        // Every step line from s down moves one number, so one already at 999 makes the insertion
        // impossible; lines above s are not looked at.
        return IsStepLine(l) && StepNumberOf(l) + 1 > MaxStepNumber;
    });
    return passes999 ? Outcome::OutOfRange : Outcome::Done;
}

Outcome Listing::insertBefore(int s) {
    if (const Outcome outcome = insertable(s); outcome != Outcome::Done)
        return outcome;
    insertWhole(s, ZeroFill(NumberField(lines[s])).append(PlaceholderTail));
    shiftNumbers(s + 1, 1);
    Modified = true;
    return Outcome::Done;
}

Outcome Listing::modify(int i, std::string_view entry, std::string_view number) {
    if (i < 0 || i >= count())
        return Outcome::NoSuchLine;
    if (entry.size() != keycodes::CodeWidth)
        return Outcome::Incomplete;
    if (!IsCode(entry))
        return Outcome::Refused;
    if (i >= StepCapacity)
        return Outcome::OutOfRange;
    recallAbove(i);
    const std::string& text = keys.enterStep(entry, i);
    // The number is the one captured by the caller, not one derived from position i; " 7 " becomes
    // "007".
    lines[i] = MakeLine(ZeroFill(text::Trim(number)), entry, text);
    if (observer)
        observer->changed(i, i);
    Modified = true;
    return Outcome::Done;
}

Outcome Listing::remove(int s) {
    return removeRange(s, s);
}

Outcome Listing::removeRange(int first, int last) {
    if (first < 0 || last < first || last >= count())
        return Outcome::NoSuchLine;
    if (observer)
        observer->aboutToRemove(first, last);
    lines.erase(lines.begin() + first, lines.begin() + last + 1);
    if (observer)
        observer->removed();
    shiftNumbers(first, -(last - first + 1));
    Modified = true;
    return Outcome::Done;
}

void Listing::insertStep(int at, std::string_view code, long number) {
    recallAbove(at);
    const std::string& text = keys.enterStep(code, at);
    insertWhole(at, MakeLine(NumberText(number), code, text));
}

void Listing::shiftNumbers(int from, long by) {
    for (auto line = lines.begin() + from; line < lines.end(); ++line)
        if (IsStepLine(*line))
            SetNumber(*line, std::max(StepNumberOf(*line) + by, 0L));
    changedFrom(from);
}

std::vector<std::string> Listing::copyLines(int first, int count) const {
    return {lines.begin() + first, lines.begin() + first + count};
}

// Lines that stay in place are told as changed, the rest inserted or removed,
// so that a view keeps its place and redraws no more than it must.
void Listing::replaceLines(int first, int count, std::vector<std::string> with) {
    const int kept = std::min(count, static_cast<int>(with.size()));
    // kept rows are overwritten in place. With count 3 and five new lines, three are changed and
    // two inserted; with count 5 and two lines, two are changed and three erased.
    std::move(with.begin(), with.begin() + kept, lines.begin() + first);
    if (observer && kept > 0)
        observer->changed(first, first + kept - 1);
    if (count > kept) {
        if (observer)
            observer->aboutToRemove(first + kept, first + count - 1);
        lines.erase(lines.begin() + first + kept, lines.begin() + first + count);
        if (observer)
            observer->removed();
    } else if (static_cast<int>(with.size()) > kept) {
        const int added = static_cast<int>(with.size()) - kept;
        if (observer)
            observer->aboutToInsert(first + kept, first + kept + added - 1);
        lines.insert(lines.begin() + first + kept, std::make_move_iterator(with.begin() + kept),
                     std::make_move_iterator(with.end()));
        if (observer)
            observer->inserted();
    }
}

Outcome Listing::renumber(std::string_view entry) {
    if (entry.size() != NumberWidth)
        return Outcome::Incomplete;
    if (!text::AllDigits(entry))
        return Outcome::Refused;
    // Compared with the first line's number field, not with FirstStep.
    if (!lines.empty() && NumberField(lines.front()) == entry)
        return Outcome::Unchanged;
    const long first = LeadingNumber(entry);
    // The last line would be numbered first + count - 1: "990" with twelve lines would reach 1001.
    // An empty listing accepts any three digits.
    if (!lines.empty() && first + count() - 1 > MaxStepNumber)
        return Outcome::OutOfRange;
    FirstStep = std::string(entry);
    for (int i = 0; i < count(); ++i)
        if (IsStepLine(lines[i]))
            SetNumber(lines[i], first + i);
    changedFrom(0);
    Modified = true;
    return Outcome::Done;
}

} // namespace listing
