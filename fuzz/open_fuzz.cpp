// Opening any file into any listing, checked against what a reader of the
// file can state on its own, without the program's reading rules:
// - every line the listing gains is a line of the file, taken as it stands,
//   or a step typed from a two-character line of the file: ten characters,
//   its code, numbered in turn from the first step, never past 999;
// - the gained lines keep the file's order, and the lines already there stay
//   unless the listing was replaced;
// - every line of the file is gained, skipped as a comment or blank, or left
//   out and reported at its own line number;
// - the listing, saved and opened again into an empty listing, is itself;
// - a UTF-16 file comes in with every line showing again as its characters.
//
// The first two bytes set up the listing the file is opened into:
//   byte 0: bit 0 listing file (*.lst) or not; bits 1-3 the first step;
//           bits 4-7 how many steps are typed beforehand
//   byte 1: bits 0-1 whole text lines put in (none, one after the typed
//           steps, 990 or 2005 before them: a long listing, only when bits
//           3-7 are all set too, so that most inputs stay cheap); bit 2 a
//           placeholder inserted before the first line; bits 3-7 vary the
//           typed codes
// The rest is the file.

#include "core/keycodes/unicode.h"
#include "core/listing/listingfile.h"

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

// The file as a person reads it: lines cut at CR LF, LF or CR, numbered from
// 1; a UTF-8 byte-order mark in front is no part of the first line.
std::vector<std::string_view> FileLines(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' && bytes[at] != '\n')
            continue;
        lines.push_back(bytes.substr(start, at - start));
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string_view Stripped(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

bool IsCommentOrBlank(std::string_view line) {
    const std::string_view stripped = Stripped(line);
    return stripped.empty() || stripped.substr(0, 2) == "//";
}

bool IsTwoDigits(std::string_view text) {
    return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

long NumberOf(std::string_view text) {
    long value = 0;
    for (const char ch : text.substr(0, 3))
        value = ch >= '0' && ch <= '9' ? value * 10 + (ch - '0') : value;
    return value;
}

std::string CodeText(unsigned value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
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
        .textLines = (b & 3) < 2 || (b >> 3) == 31 ? TextLines[b & 3] : 0,
        .textAfter = (b & 3) == 1,
        .placeholder = (b & 4) != 0,
        .codeSeed = b >> 3,
    };
}

void Prepare(listing::Listing& program, const Setup& setup) {
    program.FirstStep = setup.firstStep;
    if (!setup.textAfter)
        program.lines.assign(setup.textLines, "text");
    for (int i = 0; i < setup.typed; ++i)
        program.addStep(CodeText(setup.codeSeed * 7 + i * 13));
    if (setup.textAfter)
        program.lines.emplace_back("notes");
    if (setup.placeholder)
        program.insertBefore(0);
}

// A line as the window shows it, in UTF-8: its bytes when they are UTF-8,
// else each byte as its Latin-1 character.
std::string Shown(std::string_view line) {
    return text::IsValidUtf8(line) ? std::string(line) : text::Latin1ToUtf8(line);
}

void CheckUtf16File(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
    if (!little && !big)
        return;
    const std::string characters = text::Utf16ToUtf8(
        bytes.substr(2), little ? text::ByteOrder::LittleEndian : text::ByteOrder::BigEndian);
    const std::string kept = files::FileText(std::string(bytes));
    const std::vector<std::string_view> wanted = FileLines(characters), got = FileLines(kept);
    Check(wanted.size() == got.size(), "a UTF-16 file keeps its lines");
    for (std::size_t i = 0; i < got.size(); ++i)
        Check(Shown(got[i]) == wanted[i], "a line of a UTF-16 file shows as its characters");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Setup setup = ReadSetup(bytes);
    CheckUtf16File(bytes);

    // One key model for every input: the table stays, the memory of steps
    // is emptied.
    static keycodes::KeyModel model = [] {
        keycodes::KeyModel made;
        keycodes::InitMnemo(made.Mnemo);
        return made;
    }();
    keycodes::KeyModel* const keys = &model;
    keys->StepCode.clear();
    keys->StepText.clear();
    listing::Listing program{*keys};
    Prepare(program, setup);
    const std::vector<std::string> before = program.lines;
    const std::string firstBefore = program.FirstStep;

    const auto how = files::CheckContinuation(program, bytes, setup.listingFile);
    const files::OpenReport report = files::LoadFile(program, bytes, how);

    if (report.stopped) {
        Check(program.lines == before && program.FirstStep == firstBefore,
              "an open that stops changes nothing");
        return 0;
    }
    Check(!report.replaced || setup.listingFile, "only a listing file replaces the listing");
    const std::size_t kept = report.replaced ? 0 : before.size();
    Check(program.lines.size() >= kept &&
              std::equal(before.begin(), before.begin() + static_cast<long>(kept),
                         program.lines.begin()),
          "the lines already there stay, unless the listing was replaced");

    // Walk the file's lines and the gained lines side by side. A code is
    // typed when its step number stays within 999 and its position within
    // the last one a step can be formatted at; whenever the listing holds a
    // single line, the first step follows it if it starts with three digits.
    const std::vector<std::string_view> file = FileLines(bytes);
    std::size_t gained = kept;
    std::string firstStep = firstBefore;
    std::size_t leftOut = 0;
    const files::LeftOut* nextReported = report.leftOut.data();
    const files::LeftOut* const reportedEnd = nextReported + report.leftOut.size();
    for (std::size_t n = 0; n < file.size(); ++n) {
        const std::string_view line = file[n];
        if (IsCommentOrBlank(line))
            continue;
        const std::string_view stripped = Stripped(line);
        const long number = NumberOf(firstStep) + static_cast<long>(gained);
        if (stripped.size() != 2) {
            Check(gained < program.lines.size() && program.lines[gained] == line,
                  "a line of the file is taken as it stands, in its order");
            ++gained;
        } else if (IsTwoDigits(stripped) && number <= 999 && gained < keycodes::StepCapacity) {
            Check(gained < program.lines.size(), "a code that fits is typed");
            const std::string_view step = program.lines[gained];
            const std::string code(stripped);
            Check(step.size() == 10 && step.substr(0, 3) == listing::NumberText(number) &&
                      step.substr(3, 4) == " " + code + " ",
                  "a typed step is its code, numbered from the first step by its position");
            Check(step.substr(7) == code + " " || step.substr(7) == keys->mnemonicOf(code),
                  "a typed step shows its code or its key's name");
            ++gained;
        } else {
            // Left out: reported at its own line, in order, the first few by
            // name.
            if (nextReported != reportedEnd) {
                Check(nextReported->line == n + 1 && nextReported->text == stripped,
                      "a line left out is reported at its line number");
                ++nextReported;
            }
            ++leftOut;
        }
        const std::string_view only = gained == 1 ? program.lines[0] : std::string_view();
        if (only.size() >= 3 && IsTwoDigits(only.substr(0, 2)) && IsTwoDigits(only.substr(1, 2)))
            firstStep = only.substr(0, 3);
    }
    Check(gained == program.lines.size(), "the listing gains nothing but the file's lines");
    Check(program.FirstStep == firstStep, "the first step follows a listing's only line");
    Check(leftOut == report.leftOutCount && nextReported == reportedEnd,
          "every line left out is counted, and only those");

    // Saved and opened again into an empty listing, the listing is itself.
    keys->StepCode.clear();
    keys->StepText.clear();
    listing::Listing reopened{*keys};
    const std::string saved = files::WriteListing(program.lines, false);
    files::LoadFile(reopened, saved, files::Continuation::Append);
    Check(reopened.lines == program.lines, "a saved listing opens as itself");
    return 0;
}
