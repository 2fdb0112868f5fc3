/*
 * Reads and writes programs as key names, with the mnemonic table as the dictionary both ways.
 * NamesReader packs the names of codes 00 to 99 into a sorted table of numbers once. Its readLine
 * splits a line into a listing line's code, two-digit codes and names, counts them in a NamesRead,
 * and hands each code to a TakeCode callback. ReadNames feeds it one line at a time, and TypeNames
 * reads a text twice: first to find refused names, then, only if there are none, to type the codes
 * into the listing. WriteNames works the other way, checking each line it writes with codeOf and a
 * replayed listing so that the text reads back to the same lines.
 */
#include "names.h"

#include "core/keycodes/keymodel.h"
#include "core/keycodes/text.h"
#include "core/keycodes/unicode.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace files {

namespace {

// A comment runs from here to the end of its line, both when a text is read and when WriteNames
// keeps a line that is no step.
constexpr std::string_view CommentMark = "//";
constexpr std::string_view LineEnd = "\r\n";
constexpr int NamedCodes = 100; // 00 to 99: the slots past them have no code
// "NNN CC TTT": what typing a step makes, and what a names text carries.
constexpr std::size_t StepWidth = listing::ShownColumn + keycodes::TextWidth;

using text::IsBlank;

// The code of a line that reads as a listing line, as pasted lines are
// read: a step number of three or four digits, or of fewer when a shown
// text that is no number follows the code, as another program's listing may
// number its steps. "12 34" and "27 41 46" are codes, one after the other.
std::optional<std::string_view> ListingCode(std::string_view line) {
    const auto code = ListingLineCode(line);
    if (!code)
        return std::nullopt;
    const std::string_view trimmed = text::Trim(line);
    // The number is short when its first non-digit comes before listing::NumberWidth characters.
    const bool shortNumber = trimmed.find_first_not_of("0123456789") < listing::NumberWidth;
    const std::string_view shown =
        text::Trim(line.substr(std::size_t(code->data() - line.data()) + code->size()));
    // A short number with nothing, or only digits, after the code is not a listing line, so each
    // of its tokens is read on its own.
    if (shortNumber && (shown.empty() || text::AllDigits(shown)))
        return std::nullopt;
    return code;
}

// Expects two digit characters at the front: "42" gives 4*10+2 = 42, and anything after them is
// ignored.
int CodeValue(std::string_view code) {
    return (code[0] - '0') * 10 + (code[1] - '0');
}

// Every refusal is counted, but only the first ListedAtMost are kept, each with its place, the
// quoted token and any codes that share the name.
void Refuse(NamesRead& read, std::size_t line, std::size_t column, std::string_view token,
            std::vector<int> codes) {
    ++read.refusedCount;
    if (read.refused.size() < ListedAtMost)
        read.refused.push_back({line, column, text::Quoted(token), std::move(codes)});
}

} // namespace

namespace {

// A name as names are compared (text::ComparedName), as one number: how
// many characters, and each of them. No key's name is longer than the
// table's three characters; a longer one names no key.
constexpr std::uint32_t NoKeyName = 0xFFFFFFFF;
// Packs the upper-cased non-blank characters one byte each, above a low byte that holds their
// count: "rcl" gives 'R'<<8 | 'C'<<16 | 'L'<<24 | 3. Blanks inside a name are skipped, so "2 nd"
// and "2ND" pack alike, and a blank name packs to 0.
std::uint32_t NameKey(std::string_view name) {
    std::uint32_t key = 0;
    std::size_t length = 0;
    for (const char ch : name) {
        if (IsBlank(ch))
            continue;
        if (++length > keycodes::TextWidth)
            return NoKeyName;
        key |= std::uint32_t(static_cast<unsigned char>(text::UpperAscii(ch))) << (8 * length);
    }
    return key | static_cast<std::uint32_t>(length);
}

} // namespace

NamesReader::NamesReader(const keycodes::MnemoTable& Mnemo)
    : Mnemo(Mnemo) {
    // A code whose name is too long or all blank gets no entry, so no token can name it.
    dictionary.reserve(NamedCodes);
    for (int code = 0; code < NamedCodes; ++code)
        if (const std::uint32_t key = NameKey(Mnemo[code]); key != NoKeyName && key != 0)
            dictionary.emplace_back(key, code);
    // Sorting by key and then by code puts codes that share a name next to each other in code
    // order, which codesNamed relies on.
    std::sort(dictionary.begin(), dictionary.end());
}

std::vector<int> NamesReader::codesNamed(std::string_view name) const {
    std::vector<int> codes;
    const std::uint32_t key = NameKey(name);
    if (key == NoKeyName)
        return codes;
    // The -1 sorts below every code, so lower_bound lands on the key's first entry. The loop then
    // collects the run of equal keys, which holds more than one code when codes share a name.
    for (auto entry = std::lower_bound(dictionary.begin(), dictionary.end(),
                                       std::pair<std::uint32_t, int>(key, -1));
         entry != dictionary.end() && entry->first == key; ++entry)
        codes.push_back(entry->second);
    return codes;
}

void NamesReader::readLine(std::string_view line, std::size_t number, NamesRead& read,
                           const TakeCode& take) const {
    // The line is cut at the first "//" before anything else, so a listing line or a token inside
    // a comment is never read.
    line = line.substr(0, line.find(CommentMark));
    // A listing line gives exactly one code, whatever its shown text names. Its column is that of
    // its first non-blank character, and its number is the leading digits.
    if (const auto code = ListingCode(line)) {
        const std::string_view trimmed = text::Trim(line);
        const std::size_t column = line.find_first_not_of(text::Blanks) + 1;
        ++read.numbers;
        if (take)
            take({std::string(*code), number, column, trimmed,
                  trimmed.substr(0, trimmed.find_first_not_of("0123456789"))});
        return;
    }
    // Otherwise the line is split at blanks, and each column counts bytes from 1.
    for (std::size_t at = 0; at < line.size();) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t stop = at;
        while (stop < line.size() && !IsBlank(line[stop]))
            ++stop;
        const std::string_view token = line.substr(at, stop - at);
        const std::size_t column = at + 1;
        at = stop;
        // Two digits are taken as a code before any name lookup, so "05" stays code 05 even if the
        // table names some key "05".
        if (keycodes::IsCode(token)) {
            ++read.numbers;
            if (take)
                take({std::string(token), number, column, token, {}});
            continue;
        }
        std::vector<int> codes = codesNamed(token);
        // A name with no code is refused and counted as unknown. A name shared by several codes
        // counts as a name but is still refused with those codes, and gives nothing to take. The
        // other tokens of the line are still taken, so a caller that must take nothing after a
        // refusal checks refusedCount first.
        if (codes.empty()) {
            ++read.unknown;
            Refuse(read, number, column, token, {});
            continue;
        }
        ++read.names;
        if (codes.size() != 1)
            Refuse(read, number, column, token, std::move(codes));
        else if (take)
            take({keycodes::CodeText(codes.front()), number, column, token, {}});
    }
}

int NamesReader::codeOf(std::string_view token) const {
    NamesRead read;
    int code = -1;
    int codes = 0;
    // The token is read as a whole line, so a "//" in it, an unknown or shared name, or a token
    // that gives two codes all yield -1.
    readLine(token, 1, read, [&](const NamedCode& named) {
        code = CodeValue(named.code);
        ++codes;
    });
    return read.refusedCount == 0 && codes == 1 ? code : -1;
}

NamesRead ReadNames(std::string_view text, const NamesReader& names, const TakeCode& take) {
    // Only a mark at the very start is dropped. Lines are numbered from 1 as TakeLine takes each
    // one off the front.
    if (text.starts_with(text::Utf8Mark))
        text.remove_prefix(text::Utf8Mark.size());
    NamesRead read;
    for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber)
        names.readLine(text::TakeLine(text), lineNumber, read, take);
    return read;
}

NamesRead ReadNames(std::string_view text, const keycodes::MnemoTable& Mnemo,
                    const TakeCode& take) {
    return ReadNames(text, NamesReader(Mnemo), take);
}

std::vector<int> KeysNamed(std::string_view typed, const keycodes::MnemoTable& Mnemo) {
    // When `typed` compares as empty, every name finds it at position 0, so all 100 codes are
    // listed in order.
    const std::string wanted = text::ComparedName(typed);
    std::vector<int> starting, holding, numbered;
    for (int code = 0; code < NamedCodes; ++code) {
        const std::string name = text::ComparedName(Mnemo[code]);
        const auto found = name.find(wanted);
        if (found == 0)
            starting.push_back(code);
        else if (found != std::string::npos)
            holding.push_back(code);
        else if (!wanted.empty() && text::AllDigits(wanted) &&
                 keycodes::CodeText(code).starts_with(wanted))
            numbered.push_back(code);
    }
    starting.insert(starting.end(), holding.begin(), holding.end());
    starting.insert(starting.end(), numbered.begin(), numbered.end());
    return starting;
}

OpenReport TypeNames(listing::Listing& program, std::string_view text, bool ownFirstStep,
                     std::size_t listed) {
    // The reader is built from the listing's own table on each call; the other overload lets a
    // caller reuse one reader.
    return TypeNames(program, text, NamesReader(program.keyModel().Mnemo), ownFirstStep, listed);
}

OpenReport TypeNames(listing::Listing& program, std::string_view text, const NamesReader& names,
                     bool ownFirstStep, std::size_t listed) {
    OpenReport report;
    // A name refused anywhere takes nothing in at all.
    NamesRead read = ReadNames(text, names);
    if (read.refusedCount > 0) {
        report.refusedNames = std::move(read.refused);
        report.refusedCount = read.refusedCount;
        return report;
    }
    bool first = true;
    // This second pass does the typing. Only the very first code may set FirstStep, and only when
    // it came from a listing line whose number has at most listing::NumberWidth digits and the
    // listing is empty; ZeroFill pads that number.
    ReadNames(text, names, [&](const NamedCode& named) {
        if (std::exchange(first, false) && ownFirstStep && program.lines.empty() &&
            !named.number.empty() && named.number.size() <= listing::NumberWidth)
            program.FirstStep = listing::ZeroFill(named.number);
        ++report.codes;
        if (program.addStep(named.code) == listing::Outcome::Done) {
            ++report.added;
            return;
        }
        // A step that is not added counts as the listing being full when the listing holds
        // keycodes::StepCapacity steps, and otherwise as passing step 999. It is reported with the
        // token's column, so it counts among leftOutNames.
        const LeftOutReason why = program.count() >= keycodes::StepCapacity
                                      ? LeftOutReason::ListingFull
                                      : LeftOutReason::PastStep999;
        report.leaveOut({named.line, named.column, text::Quoted(named.written), why}, listed);
    });
    return report;
}

NamesWritten WriteNames(const std::vector<std::string>& lines, const keycodes::MnemoTable& Mnemo,
                        std::size_t listed) {
    return WriteNames(lines, NamesReader(Mnemo), listed);
}

NamesWritten WriteNames(const std::vector<std::string>& lines, const NamesReader& reader,
                        std::size_t listed) {
    NamesWritten written;
    // What TypeNames will make of the text, typed as it goes.
    keycodes::KeyModel keys;
    // The replay listing types with the same table the reader uses, so its lines are what reading
    // the text back would give.
    keys.Mnemo = reader.table();
    listing::Listing replay(keys);
    bool firstStep = true;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string_view line = lines[at];
        const auto notCarried = [&](LeftOutReason why) {
            written.notCarried.leaveOut({at + 1, 0, text::Quoted(line), why}, listed);
        };
        // A line that is no step is written as a comment, which reading skips, and is reported
        // with column 0 as a whole line.
        if (!IsStepLine(line)) {
            written.text.append(CommentMark).append(" ").append(line).append(LineEnd);
            notCarried(LeftOutReason::NotAStep);
            continue;
        }
        const std::string_view code = listing::CodeField(line);
        std::string token = text::WithoutBlanks(listing::ShownField(line));
        // Reading drops a byte-order mark at the start of the text.
        const bool dropped = written.text.empty() && token.starts_with(text::Utf8Mark);
        // The shown name is written only when it reads back as this very code; otherwise the
        // two-digit code is written, since it reads as itself. A byte-order mark at the start of
        // the text would be dropped when read, so such a token also falls back to the code.
        if (dropped || reader.codeOf(token) != CodeValue(code))
            token = std::string(code);
        // For the first step only, a number such as 100 is written as "100 CC", followed by the
        // name when it differs from the code. TypeNames reads that listing line and takes its
        // number as the first step, while a number of 000 is not written.
        if (std::exchange(firstStep, false)) {
            replay.FirstStep = std::string(listing::NumberField(line));
            // Written as a listing line, it numbers the steps read back.
            if (replay.firstStepValue() != 0)
                token = replay.FirstStep + ' ' + std::string(code) +
                        (token == code ? std::string() : ' ' + token);
        }
        written.text.append(token);
        // Whatever stands past the step's code and shown text is kept as a comment after it.
        if (const std::string_view after = text::Trim(line.substr(std::min(StepWidth, line.size())));
            !after.empty())
            written.text.append(" ").append(CommentMark).append(" ").append(after);
        written.text.append(LineEnd);
        // Replaying the code shows what typing it gives back. A step that is not added, or a line
        // that comes back numbered or shown otherwise, is reported.
        if (replay.addStep(code) != listing::Outcome::Done || replay.lines.back() != line)
            notCarried(LeftOutReason::Otherwise);
    }
    return written;
}

} // namespace files
