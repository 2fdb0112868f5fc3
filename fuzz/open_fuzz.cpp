// Opening any file into any listing: the bytes are split into entries and
// taken into a listing that already holds something, then the result is
// checked against what opening a file must never break, and saved and read
// back.
//
// The first two bytes set up the listing the file is opened into:
//   byte 0: bit 0 listing file (*.lst) or not; bits 1-3 the first step;
//           bits 4-7 how many steps are typed beforehand
//   byte 1: bits 0-1 whole text lines put in (none, one after the typed
//           steps, 990 or 2005 before them); bit 2 a placeholder inserted
//           before the first line; bits 3-7 vary the typed codes
// The rest is the file.

#include "files/listingfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "open_fuzz: broken: %s\n", what);
        std::abort();
    }
}

bool IsThreeDigits(std::string_view text) {
    return text.size() == listing::NumberWidth &&
           std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string CodeText(unsigned value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// A line addStep made for `code` at listing position `position`, the listing
// then starting at `first`.
void CheckTypedLine(const keycodes::KeyModel& keys, const std::string& line, std::string_view code,
                    long first, int position) {
    Check(line.size() == 10, "a typed line is ten characters");
    Check(listing::CodeField(line) == code, "a typed line holds its code at characters 5-6");
    Check(first + position <= listing::MaxStepNumber, "a typed step is numbered 999 at most");
    Check(listing::NumberField(line) == listing::NumberText(first + position),
          "a typed step is numbered from the first step");
    const std::string_view text = std::string_view(line).substr(7);
    Check(text == std::string(code) + " " || text == keys.mnemonicOf(code),
          "a typed step shows its code or its mnemonic");
}

struct Setup {
    bool listingFile;
    std::string firstStep;
    int typed;
    int textLines;
    bool textAfter;
    bool placeholder;
    unsigned codeSeed;
};

Setup ReadSetup(std::string_view& bytes) {
    const auto take = [&bytes]() -> unsigned {
        if (bytes.empty())
            return 0;
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        return byte;
    };
    static const char* const FirstSteps[] = {"000", "001", "098", "500",
                                             "989", "998", "999", "042"};
    static const int TextLines[] = {0, 1, 990, 2005};
    const unsigned a = take();
    const unsigned b = take();
    return Setup{
        .listingFile = (a & 1) != 0,
        .firstStep = FirstSteps[(a >> 1) & 7],
        .typed = static_cast<int>(a >> 4),
        .textLines = TextLines[b & 3],
        .textAfter = (b & 3) == 1,
        .placeholder = (b & 4) != 0,
        .codeSeed = b >> 3,
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Setup setup = ReadSetup(bytes);

    auto keys = std::make_unique<keycodes::KeyModel>();
    keycodes::InitMnemo(keys->Mnemo);
    listing::Listing program{*keys};
    program.FirstStep = setup.firstStep;

    // Which lines addStep made, kept beside the lines through every change.
    std::vector<bool> typed;
    if (!setup.textAfter) {
        program.lines.assign(setup.textLines, "text");
        typed.assign(setup.textLines, false);
    }
    for (int i = 0; i < setup.typed; ++i) {
        const std::string code = CodeText(setup.codeSeed * 7 + i * 13);
        if (program.addStep(code) == listing::Outcome::Done) {
            CheckTypedLine(*keys, program.lines.back(), code, program.firstStepValue(),
                           program.count() - 1);
            typed.push_back(true);
        }
    }
    if (setup.textAfter) {
        program.lines.emplace_back("notes");
        typed.push_back(false);
    }
    if (setup.placeholder && program.insertBefore(0) == listing::Outcome::Done)
        typed.insert(typed.begin(), false);
    Check(typed.size() == program.lines.size(), "setup kept track of every line");

    const std::vector<std::string> before = program.lines;
    const std::string firstBefore = program.FirstStep;
    const std::vector<std::string> entries = files::ReadEntries(bytes);
    for (const std::string& entry : entries) {
        Check(!files::IsBlankLine(entry), "no entry is blank");
        Check(entry.find_first_of("\r\n") == std::string::npos, "no entry holds a line end");
    }
    const files::Continuation continuation =
        files::CheckContinuation(program, bytes, setup.listingFile);

    const files::OpenReport report = files::LoadFile(program, bytes, continuation);

    Check(report.stopped == (continuation == files::Continuation::Stop),
          "the report tells when opening stopped");
    Check(report.replaced == (continuation == files::Continuation::Replace),
          "the report tells when the listing was replaced");
    if (report.stopped) {
        Check(program.lines == before, "a stopped open leaves the lines");
        Check(program.FirstStep == firstBefore, "a stopped open leaves the first step");
        Check(report.added == 0, "a stopped open adds nothing");
        return 0;
    }

    // Walk the entries as Open takes them: comments skipped, codes typed
    // (each either refused or making one line), anything else one whole line.
    std::size_t at = 0;
    if (report.replaced) {
        typed.clear();
    } else {
        Check(program.lines.size() >= before.size() &&
                  std::equal(before.begin(), before.end(), program.lines.begin()),
              "appending keeps the lines already there");
        at = before.size();
    }
    const std::size_t start = at;
    std::string first = firstBefore;
    for (const std::string& entry : entries) {
        if (files::IsCommentEntry(entry))
            continue;
        if (files::IsCodeEntry(entry)) {
            const std::string_view code = text::Trim(entry);
            const long number = listing::LeadingNumber(first) + static_cast<long>(at);
            if (keycodes::IsCode(code) && at < keycodes::StepCapacity &&
                number <= listing::MaxStepNumber) {
                Check(at < program.lines.size(), "every code taken makes a line");
                CheckTypedLine(*keys, program.lines[at], code, listing::LeadingNumber(first),
                               static_cast<int>(at));
                typed.push_back(true);
                ++at;
            }
        } else {
            Check(at < program.lines.size() && program.lines[at] == entry,
                  "any other entry becomes a line as it stands");
            typed.push_back(false);
            ++at;
        }
        // The only line of a listing, when it starts with a step number,
        // tells where the listing starts.
        if (at == 1 && IsThreeDigits(listing::NumberField(program.lines.front())))
            first = std::string(listing::NumberField(program.lines.front()));
    }
    Check(at == program.lines.size(), "the listing gains nothing but the file's entries");
    Check(report.added == static_cast<int>(at - start), "the report counts the lines added");
    Check(program.FirstStep == first, "the first step follows only a lone numbered line");
    if (IsThreeDigits(firstBefore))
        Check(IsThreeDigits(program.FirstStep), "the first step stays three digits");

    for (std::size_t i = 0; i < program.lines.size(); ++i) {
        if (!typed[i])
            continue;
        const std::string& line = program.lines[i];
        Check(line.size() == 10 && keycodes::IsCode(listing::CodeField(line)),
              "a typed line keeps its code at characters 5-6");
        Check(listing::StepNumberOf(line) <= listing::MaxStepNumber, "no typed step passes 999");
    }

    // Every line here came from ReadEntries or from the editor, so none is
    // blank or holds a line end: a listing file gives back exactly the lines.
    const std::string saved = files::WriteListing(program.lines, false);
    Check(files::ReadEntries(saved) == program.lines, "a listing file reads back line for line");

    // A listing made only of typed steps, numbered one after another, comes
    // back the same from a code file opened at its first step.
    bool allTyped = !program.lines.empty();
    for (std::size_t i = 0; i < program.lines.size() && allTyped; ++i)
        allTyped =
            typed[i] && listing::StepNumberOf(program.lines[i]) ==
                            listing::StepNumberOf(program.lines.front()) + static_cast<long>(i);
    if (allTyped) {
        auto otherKeys = std::make_unique<keycodes::KeyModel>();
        keycodes::InitMnemo(otherKeys->Mnemo);
        listing::Listing copy{*otherKeys};
        copy.FirstStep = std::string(listing::NumberField(program.lines.front()));
        const std::string codes = files::WriteListing(program.lines, true);
        files::LoadFile(copy, codes, files::Continuation::Append);
        Check(copy.lines == program.lines, "a code file gives back the typed steps");
    }
    return 0;
}
