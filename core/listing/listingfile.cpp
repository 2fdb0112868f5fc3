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
    if (report.leftOut.size() < named)
        report.leftOut.push_back({entry.line, std::string(text::Trim(entry.text)), reason});
    ++report.leftOutCount;
}

// What a line adds to the listing's file.
std::size_t FileBytesOf(std::string_view line) {
    return line.size() + LineEnd.size();
}

// Taking a file's entries in, one after the other, within the listing's
// limits.
struct Intake {
    listing::Listing& program;
    OpenReport& report;
    std::size_t named;
    bool textLinesToo;
    std::size_t size = ListingFileSize(program.lines);

    // Adds one entry that is not a comment. Codes go through addStep, as
    // typed; what it refuses is left out, and said.
    void take(const Entry& entry) {
        const bool code = IsCodeEntry(entry.text);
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
        const listing::Outcome outcome = program.addStep(text::Trim(entry.text));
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

bool IsStepLine(std::string_view line) {
    const std::size_t codeEnd = listing::CodeColumn + keycodes::CodeWidth;
    return line.size() >= codeEnd && text::AllDigits(listing::NumberField(line)) &&
           line[listing::NumberWidth] == ' ' && text::AllDigits(listing::CodeField(line)) &&
           (line.size() == codeEnd || line[codeEnd] == ' ');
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
    Intake intake{program, report, named, textLinesToo};
    EntryReader reader(fileBytes);
    while (const auto entry = reader.next()) {
        if (IsCommentEntry(entry->text))
            continue;
        intake.take(*entry);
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

// One piece of pasted text: a step to take, or a line to take whole.
struct Piece {
    std::optional<std::string_view> code;
    Entry entry; // what it was written as, and where
};

// Takes the pieces in before line `at`, each within the listing's limits.
OpenReport Paste(listing::Listing& program, int at, const std::vector<Piece>& pieces) {
    OpenReport report;
    const bool atEnd = at >= program.count();
    const long first = atEnd ? program.firstStepValue() + program.count()
                             : listing::StepNumberOf(program.lines[at]);
    const long room = RoomBefore(program, at);
    std::size_t size = ListingFileSize(program.lines);
    int taken = 0;
    for (const auto& [code, entry] : pieces) {
        const int position = at + taken;
        const std::size_t cost = code ? StepLineBytes : FileBytesOf(entry.text);
        if (code && !keycodes::IsCode(*code)) {
            NoteLeftOut(report, entry, LeftOutReason::NotACode);
        } else if (size + cost > MaxListingBytes) {
            NoteLeftOut(report, entry, LeftOutReason::TooLarge);
        } else if (taken >= room || (code && first + taken > listing::MaxStepNumber)) {
            NoteLeftOut(report, entry, LeftOutReason::PastStep999);
        } else if (code && position >= keycodes::StepCapacity) {
            NoteLeftOut(report, entry, LeftOutReason::ListingFull);
        } else {
            if (code) {
                program.insertStep(position, *code, first + taken);
                ++report.codes;
            } else {
                program.insertWhole(position, std::string(entry.text));
            }
            size += cost;
            ++taken;
        }
    }
    if (taken > 0) {
        program.shiftNumbers(at + taken, taken);
        program.Modified = true;
    }
    report.added = taken;
    return report;
}

} // namespace

// A line made of names is read as names; any other as Open reads a file's.
// A name refused anywhere takes nothing in at all.
OpenReport PasteText(listing::Listing& program, int at, std::string_view text) {
    const NamesReader names(program.keyModel().Mnemo);
    std::vector<std::pair<std::size_t, NamesRead>> lines; // by line; the pieces point into them
    std::vector<Piece> pieces;
    std::vector<RefusedName> refused;
    EntryReader reader(text);
    while (const auto entry = reader.next()) {
        if (IsCommentEntry(entry->text))
            continue;
        NamesRead read;
        names.readLine(entry->text, entry->line, read);
        if (!read.madeOfNames()) {
            pieces.push_back(
                {IsCodeEntry(entry->text) ? text::Trim(entry->text) : ListingLineCode(entry->text),
                 *entry});
            continue;
        }
        refused.insert(refused.end(), read.refused.begin(), read.refused.end());
        lines.emplace_back(entry->line, std::move(read));
    }
    if (!refused.empty()) {
        OpenReport report;
        report.refusedNames = std::move(refused);
        return report;
    }
    // In the order of the text: a names line's codes where the line stood.
    std::vector<Piece> ordered;
    std::size_t nextNames = 0;
    const auto takeNamesBefore = [&](std::size_t line) {
        for (; nextNames < lines.size() && lines[nextNames].first < line; ++nextNames)
            for (const NamedCode& named : lines[nextNames].second.codes)
                ordered.push_back({named.code, Entry{named.line, named.written}});
    };
    for (const Piece& piece : pieces) {
        takeNamesBefore(piece.entry.line);
        ordered.push_back(piece);
    }
    takeNamesBefore(std::numeric_limits<std::size_t>::max());
    return Paste(program, at, ordered);
}

} // namespace files
