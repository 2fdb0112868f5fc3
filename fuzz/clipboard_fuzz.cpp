// Lines of any listing the program can hold (fuzzinput.h), copied and
// pasted at any place, as the window's clipboard does (its bytes are those
// of a listing file), then undone as the edit history undoes a paste:
// - the pasted lines are the copied ones, byte for byte, but for the number
//   of a step's line, which follows on from the step they go before (at the
//   end, or before lines with no step, from the first step and the place);
// - the lines after them are as they were, a step's number grown by as many
//   lines;
// - undone, the listing and its first step are as they were, byte for byte.
// A paste that would pass step 999 or the size Open takes leaves lines
// out; then the lines it took and those it left out make all the copied
// ones.
//
// The input: the operations that build the listing (fuzzinput.h), then the
// first line copied, how many, and where they go.

#include "fuzzinput.h"

namespace {

using fuzz::Check;

// The number the first pasted step takes: the number of the step the lines
// go before, else the one a step typed there would take.
long FirstNumber(const listing::Listing& program, int at) {
    for (int line = at; line < program.count(); ++line)
        if (listing::IsStepLine(program.lines[std::size_t(line)]))
            return listing::StepNumberOf(program.lines[std::size_t(line)]);
    return program.firstStepValue() + at;
}

// A step's line with another number.
std::string Numbered(std::string line, long number) {
    if (listing::IsStepLine(line))
        line.replace(0, listing::NumberWidth, listing::NumberText(number));
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Target = "clipboard_fuzz";
    fuzz::Input input(data, size);
    keycodes::KeyModel& keys = fuzz::FreshKeys(fuzz::DefaultTable());
    listing::Listing program(keys);
    fuzz::Build(input, program, int(input.byte() % 24));
    if (program.count() == 0)
        return 0;
    const int first = int(input.byte()) % program.count();
    const int count = std::min(program.count() - first, 1 + int(input.byte() % 16));
    const int at = int(input.byte()) % (program.count() + 1);

    const std::vector<std::string> copied = program.copyLines(first, count);
    const std::string clipboard = files::WriteListing(copied, false);
    const std::vector<std::string> before = program.lines;
    const std::string firstStepBefore = program.FirstStep;

    const long number = FirstNumber(program, at);
    // As the edit history records a paste: every line from `at` on.
    const std::vector<std::string> stretch = program.copyLines(at, program.count() - at);
    const files::OpenReport report = files::PasteListing(program, at, clipboard);
    const int added = report.added;
    Check(std::size_t(added) + report.leftOutCount == copied.size(),
          "every copied line is pasted or left out");

    if (report.leftOutCount == 0) {
        std::vector<std::string> wanted(before.begin(), before.begin() + at);
        for (int i = 0; i < count; ++i)
            wanted.push_back(Numbered(copied[std::size_t(i)], number + i));
        for (auto line = before.begin() + at; line != before.end(); ++line)
            wanted.push_back(listing::IsStepLine(*line)
                                 ? Numbered(*line, listing::StepNumberOf(*line) + count)
                                 : *line);
        fuzz::CheckSameLines(wanted, program.lines, "pasted lines are the copied ones, renumbered");
    } else {
        for (int i = 0; i < at; ++i)
            Check(program.lines[std::size_t(i)] == before[std::size_t(i)],
                  "the lines above a paste stay");
    }
    Check(program.FirstStep == firstStepBefore, "a paste keeps the first step");

    // Undone as the edit history undoes it.
    program.replaceLines(at, program.count() - at, stretch);
    program.FirstStep = firstStepBefore;
    fuzz::CheckSameLines(before, program.lines, "an undone paste leaves the listing as it was");
    return 0;
}
