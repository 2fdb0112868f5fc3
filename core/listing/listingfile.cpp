#include "listingfile.h"

#include "core/keycodes/unicode.h"
#include "core/listing/names.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace files {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view Utf8Mark = text::Utf8Mark;
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";
constexpr std::string_view CommentMark = "//";
// What one step's line costs in a listing file: "NNN CC TTT" and CR LF.
constexpr std::size_t StepLineBytes = 12;

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text::EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// The step number of a line, or nothing when characters 1 to 3 do not start
// with a digit (a comment, a text line, a line read with blanks in front).
std::optional<long> StepNumberIn(std::string_view line) {
    const std::string_view field = listing::NumberField(line);
    if (field.empty() || !text::IsDigit(field.front()))
        return std::nullopt;
    return listing::LeadingNumber(field);
}

// FirstStep follows the only line of the listing, but only when that line
// starts with a real step number: a text line taken whole must never leave
// FirstStep holding something that is not a number.
void FollowOnlyLine(listing::Listing& program) {
    if (program.count() != 1)
        return;
    const std::string_view number = listing::NumberField(program.lines.front());
    if (number.size() == listing::NumberWidth && text::AllDigits(number))
        program.FirstStep = std::string(number);
}

// Why addStep refused a code.
LeftOutReason RefusalReason(const listing::Listing& program, listing::Outcome outcome) {
    if (outcome == listing::Outcome::Refused)
        return LeftOutReason::NotACode;
    return program.count() >= keycodes::StepCapacity ? LeftOutReason::ListingFull
                                                     : LeftOutReason::PastStep999;
}

void NoteLeftOut(OpenReport& report, const Entry& entry, LeftOutReason reason,
                 std::size_t named = LeftOutKept) {
    report.leaveOut({entry.line, 0, text::Quoted(text::Trim(entry.text)), reason}, named);
}

// What a line adds to the listing's file.
std::size_t FileBytesOf(std::string_view line) {
    return line.size() + LineEnd.size();
}

// Room for the lines a file brings, made once rather than each time the
// listing outgrows it; no more than a listing can hold.
void MakeRoomForLines(listing::Listing& program, std::string_view fileBytes) {
    const auto lines = std::size_t(std::count(fileBytes.begin(), fileBytes.end(), '\n')) + 1;
    program.lines.reserve(
        std::min(program.lines.size() + lines, std::size_t(keycodes::StepCapacity)));
}

// Taking a file's entries in, one after the other, within the listing's
// limits.
struct Intake {
    listing::Listing& program;
    OpenReport& report;
    std::size_t named;
    bool textLinesToo;
    std::size_t size = ListingFileSize(program.lines);

    // Adds one entry that is not a comment, `trimmed` without the blanks
    // around it. Codes go through addStep, as typed; what it refuses is left
    // out, and said.
    void take(const Entry& entry, std::string_view trimmed) {
        const bool code = trimmed.size() == keycodes::CodeWidth;
        const std::size_t cost = code ? StepLineBytes : FileBytesOf(entry.text);
        if (size + cost > MaxListingBytes) {
            NoteLeftOut(report, entry, LeftOutReason::TooLarge, named);
            return;
        }
        if (!code) {
            program.lines.emplace_back(entry.text);
            size += cost;
            ++report.added;
            if (textLinesToo && !IsStepLine(entry.text))
                NoteLeftOut(report, entry, LeftOutReason::NotAStep, named);
            return;
        }
        ++report.codes;
        const listing::Outcome outcome = program.addStep(trimmed);
        if (outcome == listing::Outcome::Done) {
            size += cost;
            ++report.added;
        } else {
            NoteLeftOut(report, entry, RefusalReason(program, outcome), named);
        }
    }
};

// How many lines may go in before line `at` before a line after it would
// pass step 999.
long RoomBefore(const listing::Listing& program, int at) {
    long highest = -1;
    for (auto line = program.lines.begin() + at; line != program.lines.end(); ++line)
        if (listing::IsStepLine(*line))
            highest = std::max(highest, listing::StepNumberOf(*line));
    return highest < 0 ? std::numeric_limits<long>::max() : listing::MaxStepNumber - highest;
}

} // namespace

std::optional<std::string_view> ListingLineCode(std::string_view line, std::size_t fewestDigits) {
    line = text::Trim(line);
    std::size_t digits = 0;
    while (digits < line.size() && text::IsDigit(line[digits]))
        ++digits;
    if (digits == 0 || digits < fewestDigits || digits > 4)
        return std::nullopt;
    const std::string_view rest = line.substr(digits);
    const std::string_view afterBlanks = text::Trim(rest);
    if (afterBlanks.size() == rest.size() || afterBlanks.size() < keycodes::CodeWidth)
        return std::nullopt;
    const std::string_view code = afterBlanks.substr(0, keycodes::CodeWidth);
    const std::string_view after = afterBlanks.substr(keycodes::CodeWidth);
    if (!text::AllDigits(code) || (!after.empty() && text::Trim(after).size() == after.size()))
        return std::nullopt;
    return code;
}

bool IsCodeFilePath(std::string_view path) {
    return EndsWithIgnoringCase(path, "txt");
}

bool IsListingFilePath(std::string_view path) {
    return EndsWithIgnoringCase(path, "lst");
}

// Reading drops one byte-order mark at the start of a file, so a first line
// that itself starts with one gets another in front: it then comes back
// whole.
std::size_t ListingFileSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += FileBytesOf(line);
    if (!lines.empty() && lines.front().starts_with(Utf8Mark))
        size += Utf8Mark.size();
    return size;
}

std::string WriteListing(const std::vector<std::string>& lines, bool codeFile) {
    std::string bytes;
    if (codeFile) {
        bytes.reserve(lines.size() * (keycodes::CodeWidth + LineEnd.size()));
        for (const std::string& line : lines)
            if (IsStepLine(line))
                bytes.append(listing::CodeField(line)).append(LineEnd);
        return bytes;
    }
    bytes.reserve(ListingFileSize(lines));
    if (!lines.empty() && lines.front().starts_with(Utf8Mark))
        bytes.append(Utf8Mark);
    for (const std::string& line : lines)
        bytes.append(line).append(LineEnd);
    return bytes;
}

std::string FileText(std::string bytes) {
    const std::string_view view(bytes);
    if (view.starts_with(Utf16LeMark))
        return text::ListingText(
            text::Utf16ToUtf8(view.substr(Utf16LeMark.size()), text::ByteOrder::LittleEndian));
    if (view.starts_with(Utf16BeMark))
        return text::ListingText(
            text::Utf16ToUtf8(view.substr(Utf16BeMark.size()), text::ByteOrder::BigEndian));
    return bytes;
}

EntryReader::EntryReader(std::string_view bytes)
    : rest(bytes) {
    if (rest.starts_with(Utf8Mark))
        rest.remove_prefix(Utf8Mark.size());
}

std::optional<Entry> EntryReader::next() {
    while (!rest.empty()) {
        const std::string_view text = text::TakeLine(rest);
        ++line;
        if (!IsBlankLine(text))
            return Entry{line, text};
    }
    return std::nullopt;
}

bool IsBlankLine(std::string_view line) {
    return text::Trim(line).empty();
}

// Save never writes blanks in front of "//", but a file edited by hand may
// indent its comments; reading them as comments keeps such a line from
// landing in the listing as a step.
bool IsCommentEntry(std::string_view entry) {
    return text::Trim(entry).starts_with(CommentMark);
}

// "//" alone is two characters too, but a comment wins.
bool IsCodeEntry(std::string_view entry) {
    return !IsCommentEntry(entry) && text::Trim(entry).size() == keycodes::CodeWidth;
}

Continuation CheckContinuation(const listing::Listing& program, std::string_view fileBytes,
                               bool listingFile) {
    if (!listingFile || program.lines.empty())
        return Continuation::Append;
    const auto first = EntryReader(fileBytes).next();
    if (!first)
        return Continuation::Append;
    const auto next = StepNumberIn(first->text);
    if (!next)
        return Continuation::NoFirstStep;
    const auto last = StepNumberIn(program.lines.back());
    if (!last)
        return Continuation::NoLastStep;
    return *next == *last + 1 ? Continuation::Append : Continuation::Replace;
}

OpenReport LoadFile(listing::Listing& program, std::string_view fileBytes, Continuation how,
                    std::size_t named, bool textLinesToo) {
    OpenReport report;
    switch (how) {
    case Continuation::NoFirstStep:
    case Continuation::NoLastStep:
        report.stopped = true;
        return report;
    case Continuation::Replace:
        program.clear();
        report.replaced = true;
        break;
    case Continuation::Append:
        break;
    }
    MakeRoomForLines(program, fileBytes);
    Intake intake{program, report, named, textLinesToo};
    EntryReader reader(fileBytes);
    while (const auto entry = reader.next()) {
        // Trimmed once: a file may hold a great many lines.
        const std::string_view trimmed = text::Trim(entry->text);
        if (trimmed.starts_with(CommentMark))
            continue;
        intake.take(*entry, trimmed);
        FollowOnlyLine(program);
    }
    return report;
}

OpenReport LinesNoCodeFileHolds(const std::vector<std::string>& lines, std::size_t named) {
    OpenReport report;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsStepLine(lines[i]))
            NoteLeftOut(report, Entry{i + 1, lines[i]}, LeftOutReason::NotAStep, named);
    return report;
}

namespace {

// The number of the first step pasted before line `at`: the number of the
// step it goes before (past lines that have none), or at the end, the
// number a typed step would take.
long FirstNumberAt(const listing::Listing& program, int at) {
    for (auto line = program.lines.begin() + at; line < program.lines.end(); ++line)
        if (listing::IsStepLine(*line))
            return listing::StepNumberOf(*line);
    return program.firstStepValue() + at;
}

// Pasted lines, taken in one after the other before line `at`, each within
// the listing's limits; the lines after them move down once all are in.
class PasteIntake {
public:
    PasteIntake(listing::Listing& program, int at)
        : program(program)
        , at(at)
        , first(FirstNumberAt(program, at))
        , room(RoomBefore(program, at))
        , size(ListingFileSize(program.lines)) {}

    // A step for `code`, formatted where it lands; `column` is where a name
    // stood in its line, 0 for a line of its own.
    void step(std::string_view code, const Entry& written, std::size_t column = 0) {
        if (!keycodes::IsCode(code))
            return leaveOut(written, column, LeftOutReason::NotACode);
        if (!fits(StepLineBytes, written, column, true))
            return;
        if (position() >= keycodes::StepCapacity)
            return leaveOut(written, column, LeftOutReason::ListingFull);
        program.insertStep(position(), code, number());
        ++report.codes;
        took(StepLineBytes);
    }

    // A line taken as it stands; a step's line renumbered where it lands.
    void whole(std::string_view line, const Entry& written, bool renumbered) {
        if (!fits(FileBytesOf(line), written, 0, renumbered))
            return;
        std::string kept(line);
        if (renumbered)
            kept.replace(0, listing::NumberWidth, listing::NumberText(number()));
        program.insertWhole(position(), std::move(kept));
        took(FileBytesOf(line));
    }

    OpenReport finish() {
        if (taken > 0) {
            program.shiftNumbers(at + taken, taken);
            program.Modified = true;
        }
        report.added = taken;
        return std::move(report);
    }

private:
    int position() const { return at + taken; }
    long number() const { return first + taken; }

    bool fits(std::size_t cost, const Entry& written, std::size_t column, bool numbered) {
        if (size + cost > MaxListingBytes)
            leaveOut(written, column, LeftOutReason::TooLarge);
        else if (taken >= room || (numbered && number() > listing::MaxStepNumber))
            leaveOut(written, column, LeftOutReason::PastStep999);
        else
            return true;
        return false;
    }
    void took(std::size_t cost) {
        size += cost;
        ++taken;
    }
    void leaveOut(const Entry& written, std::size_t column, LeftOutReason reason) {
        report.leaveOut({written.line, column, text::Quoted(text::Trim(written.text)), reason},
                        LeftOutKept);
    }

    listing::Listing& program;
    const int at;
    const long first;
    const long room;
    std::size_t size;
    int taken = 0;
    OpenReport report;
};

} // namespace

// A line made of names is read as names; any other as Open reads a file's.
// A name refused anywhere takes nothing in at all. Two passes, so that
// nothing of a large text is kept but the answer for each line.
OpenReport PasteText(listing::Listing& program, int at, std::string_view text) {
    bool fromListing = false;
    for (EntryReader reader(text); const auto entry = reader.next();)
        fromListing = fromListing || IsStepLine(entry->text);

    const NamesReader names(program.keyModel().Mnemo);
    std::vector<bool> namesLine; // for each entry that is no comment
    NamesRead refused;
    for (EntryReader reader(text); const auto entry = reader.next();) {
        if (IsCommentEntry(entry->text))
            continue;
        NamesRead read;
        if (!fromListing)
            names.readLine(entry->text, entry->line, read);
        namesLine.push_back(read.madeOfNames());
        if (!namesLine.back() || read.refusedCount == 0)
            continue;
        refused.refusedCount += read.refusedCount;
        for (RefusedName& name : read.refused)
            if (refused.refused.size() < ListedAtMost)
                refused.refused.push_back(std::move(name));
    }
    OpenReport report;
    if (refused.refusedCount > 0) {
        report.refusedNames = std::move(refused.refused);
        report.refusedCount = refused.refusedCount;
        return report;
    }

    PasteIntake intake(program, at);
    std::size_t index = 0;
    for (EntryReader reader(text); const auto entry = reader.next();) {
        if (IsCommentEntry(entry->text))
            continue;
        if (namesLine[index++]) {
            NamesRead read;
            names.readLine(entry->text, entry->line, read, [&](const NamedCode& named) {
                intake.step(named.code, Entry{named.line, named.written}, named.column);
            });
        } else if (const auto code = IsCodeEntry(entry->text) ? text::Trim(entry->text)
                                                              : ListingLineCode(entry->text)) {
            intake.step(*code, *entry);
        } else {
            intake.whole(entry->text, *entry, false);
        }
    }
    return intake.finish();
}

OpenReport PasteListing(listing::Listing& program, int at, std::string_view bytes) {
    if (bytes.starts_with(Utf8Mark))
        bytes.remove_prefix(Utf8Mark.size());
    PasteIntake intake(program, at);
    for (std::size_t line = 1; !bytes.empty(); ++line) {
        const std::string_view text = text::TakeLine(bytes);
        const Entry entry{line, text};
        if (IsStepLine(text))
            intake.whole(text, entry, true);
        else if (IsCodeEntry(text))
            intake.step(text::Trim(text), entry);
        else if (!IsBlankLine(text) && !IsCommentEntry(text))
            intake.whole(text, entry, false);
    }
    return intake.finish();
}

} // namespace files
