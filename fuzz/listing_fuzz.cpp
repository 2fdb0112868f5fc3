// Any listing the program can hold, built by the operations a user has
// (fuzzinput.h), saved and opened again into an empty listing:
// - as a listing file: the same lines, the same bytes once saved again, and
//   the same first step where the file holds it (its first line is a step
//   numbered as the first step);
// - as a code file, opened from the same first step: its steps, their codes
//   in order, numbered in turn, as far as step 999 and the last position
//   allow; what passes them is left out, and counted.

#include "fuzzinput.h"

#include "core/keycodes/text.h"

namespace {

using fuzz::Check;

void CheckListingFile(const listing::Listing& program) {
    const std::string saved = files::WriteListing(program.lines, false);
    keycodes::KeyModel& keys = fuzz::FreshKeys(fuzz::DefaultTable());
    listing::Listing reopened(keys);
    files::LoadFile(reopened, saved, files::CheckContinuation(reopened, saved, true));
    fuzz::CheckSameLines(program.lines, reopened.lines, "a listing file opens as its listing");
    fuzz::CheckSameText(saved, files::WriteListing(reopened.lines, false),
                        "a listing file saved again is the same bytes");
    if (!program.lines.empty() && listing::IsStepLine(program.lines.front()) &&
        listing::NumberField(program.lines.front()) == program.FirstStep)
        Check(reopened.FirstStep == program.FirstStep, "a listing file keeps its first step");
}

void CheckCodeFile(const listing::Listing& program) {
    std::vector<std::string> codes;
    for (const std::string& line : program.lines)
        if (listing::IsStepLine(line))
            codes.emplace_back(listing::CodeField(line));
    const std::string saved = files::WriteListing(program.lines, true);
    keycodes::KeyModel& keys = fuzz::FreshKeys(fuzz::DefaultTable());
    listing::Listing reopened(keys);
    reopened.FirstStep = program.FirstStep;
    const files::OpenReport report =
        files::LoadFile(reopened, saved, files::CheckContinuation(reopened, saved, false));
    const long first = reopened.firstStepValue();
    const std::size_t fit = static_cast<std::size_t>(std::clamp<long>(
        std::min<long>(listing::MaxStepNumber + 1 - first, keycodes::StepCapacity), 0,
        long(codes.size())));
    Check(reopened.lines.size() == fit, "a code file opens to as many steps as fit");
    Check(report.leftOutCount == codes.size() - fit, "what does not fit is counted");
    for (std::size_t i = 0; i < fit; ++i) {
        const std::string& line = reopened.lines[i];
        Check(listing::IsStepLine(line) && listing::CodeField(line) == codes[i] &&
                  listing::StepNumberOf(line) == first + long(i),
              "a code file opens to its steps, in order, numbered in turn");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Target = "listing_fuzz";
    fuzz::Input input(data, size);
    keycodes::KeyModel& keys = fuzz::FreshKeys(fuzz::DefaultTable());
    listing::Listing program(keys);
    fuzz::Build(input, program);
    CheckListingFile(program);
    CheckCodeFile(program);
    return 0;
}
