// The command line against the window, for any file: --to-listing,
// --to-codes and --check give what the window gives when it opens the file
// into an empty listing (from a first step the First-step panel set, which
// then renumbers a listing file's steps) and saves it:
// - --to-listing the bytes of the listing file Save writes, and the lines
//   Open left out;
// - --to-codes the bytes of the code file, and the lines Open left out
//   followed by those the code file leaves out (no steps), as Save says;
// - --check the same lines as --to-codes.
//
// The input: one byte for the first step (none, or one of a few), then the
// file.

#include "fuzzinput.h"

#include "core/listing/conversion.h"

namespace {

using fuzz::Check;

// What the window made of the file: its listing, what Open left out, and
// what a code file would.
struct Window {
    std::vector<std::string> lines;
    files::OpenReport opened;
    files::OpenReport codeFile;
    bool renumbered = true;
};

Window OpenInTheWindow(std::string_view text, const std::optional<std::string>& firstStep,
                       bool listingFile) {
    keycodes::KeyModel& keys = fuzz::FreshKeys(fuzz::DefaultTable());
    listing::Listing program(keys);
    Window window;
    if (firstStep)
        program.renumber(*firstStep); // the First-step panel, on the empty listing
    window.opened = files::LoadFile(program, text,
                                    files::CheckContinuation(program, text, listingFile),
                                    files::ListedAtMost);
    if (firstStep) // and once more, to number the lines the file brought
        window.renumbered = program.renumber(*firstStep) != listing::Outcome::OutOfRange;
    window.codeFile = files::LinesNoCodeFileHolds(program.lines, files::ListedAtMost);
    window.lines = std::move(program.lines);
    return window;
}

// The lines left out, as the messages name them.
std::vector<std::string> Said(const std::vector<files::LeftOut>& lines) {
    std::vector<std::string> said;
    for (const files::LeftOut& line : lines)
        said.push_back(line.text + " (" + std::to_string(int(line.reason)) + ")");
    return said;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Target = "commandline_fuzz";
    fuzz::Input input(data, size);
    static const char* const FirstSteps[] = {"000", "100", "998", "999"};
    const unsigned choice = input.byte();
    const std::optional<std::string> firstStep =
        choice & 4 ? std::optional<std::string>(FirstSteps[choice & 3]) : std::nullopt;
    const std::string text = files::FileText(std::string(input.remaining()));
    const Window window = OpenInTheWindow(text, firstStep, choice & 8);

    const auto convert = [&](files::Conversion kind) {
        return files::Convert({kind, firstStep, false}, text, fuzz::DefaultTable(), files::ListedAtMost);
    };
    const files::Converted listing = convert(files::Conversion::ToListing);
    Check(listing.passes999 == !window.renumbered, "both refuse a first step past 999");
    if (listing.passes999)
        return 0;
    fuzz::CheckSameLines(window.lines, listing.lines, "--to-listing opens the file as Open does");
    fuzz::CheckSameText(files::WriteListing(window.lines, false), listing.bytes,
                        "--to-listing writes what Save writes");
    Check(listing.report.leftOutCount == window.opened.leftOutCount,
          "--to-listing leaves out what Open leaves out");
    fuzz::CheckSameLines(Said(window.opened.leftOut), Said(listing.report.leftOut),
                         "--to-listing names the lines Open names");

    const files::Converted codes = convert(files::Conversion::ToCodes);
    fuzz::CheckSameText(files::WriteListing(window.lines, true), codes.bytes,
                        "--to-codes writes the code file Save writes");
    Check(codes.report.leftOutCount == window.opened.leftOutCount + window.codeFile.leftOutCount,
          "--to-codes says what Open and the code file leave out");
    // The window says them in two messages, Open's and Save's; the command
    // line in the file's order. When all are named, they are the same.
    if (codes.report.leftOutCount <= files::ListedAtMost) {
        std::vector<std::string> said = Said(window.opened.leftOut);
        for (std::string& line : Said(window.codeFile.leftOut))
            said.push_back(std::move(line));
        std::vector<std::string> toCodes = Said(codes.report.leftOut);
        std::sort(said.begin(), said.end());
        std::sort(toCodes.begin(), toCodes.end());
        fuzz::CheckSameLines(said, toCodes, "--to-codes names the lines the window names");
    }

    const files::Converted check = convert(files::Conversion::Check);
    Check(check.report.leftOutCount == codes.report.leftOutCount,
          "--check counts what --to-codes leaves out");
    fuzz::CheckSameLines(Said(codes.report.leftOut), Said(check.report.leftOut),
                         "--check names what --to-codes leaves out");
    return 0;
}
