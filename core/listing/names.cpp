#include "names.h"

#include "core/keycodes/keymodel.h"
#include "core/keycodes/text.h"
#include "core/keycodes/unicode.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace files {

namespace {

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
    const bool shortNumber = trimmed.find_first_not_of("0123456789") < listing::NumberWidth;
    const std::string_view shown =
        text::Trim(line.substr(std::size_t(code->data() - line.data()) + code->size()));
    if (shortNumber && (shown.empty() || text::AllDigits(shown)))
        return std::nullopt;
    return code;
}

int CodeValue(std::string_view code) {
    return (code[0] - '0') * 10 + (code[1] - '0');
}

void Refuse(NamesRead& read, std::size_t line, std::size_t column, std::string_view token,
            std::vector<int> codes) {
    ++read.refusedCount;
    if (read.refused.size() < ListedAtMost)
        read.refused.push_back({line, column, text::Quoted(token), std::move(codes)});
}

// Reads every line of the text with `reader`.
NamesRead ReadText(const NamesReader& reader, std::string_view text, const TakeCode& take) {
    if (text.starts_with(text::Utf8Mark))
        text.remove_prefix(text::Utf8Mark.size());
    NamesRead read;
    for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber)
        reader.readLine(text::TakeLine(text), lineNumber, read, take);
    return read;
}

} // namespace

NamesReader::NamesReader(const keycodes::MnemoTable& Mnemo) {
    for (int code = 0; code < NamedCodes; ++code)
        if (std::string name = text::ComparedName(Mnemo[code]); !name.empty())
            dictionary[std::move(name)].push_back(code);
}

void NamesReader::readLine(std::string_view line, std::size_t number, NamesRead& read,
                           const TakeCode& take) const {
    line = line.substr(0, line.find(CommentMark));
    if (const auto code = ListingCode(line)) {
        const std::string_view trimmed = text::Trim(line);
        const std::size_t column = line.find_first_not_of(text::Blanks) + 1;
        ++read.numbers;
        if (take)
            take({std::string(*code), number, column, trimmed,
                  trimmed.substr(0, trimmed.find_first_not_of("0123456789"))});
        return;
    }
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
        if (keycodes::IsCode(token)) {
            ++read.numbers;
            if (take)
                take({std::string(token), number, column, token, {}});
            continue;
        }
        const auto found = dictionary.find(text::ComparedName(token));
        if (found == dictionary.end()) {
            ++read.unknown;
            Refuse(read, number, column, token, {});
            continue;
        }
        ++read.names;
        if (found->second.size() != 1)
            Refuse(read, number, column, token, found->second);
        else if (take)
            take({keycodes::CodeText(found->second.front()), number, column, token, {}});
    }
}

int NamesReader::codeOf(std::string_view token) const {
    NamesRead read;
    int code = -1;
    int codes = 0;
    readLine(token, 1, read, [&](const NamedCode& named) {
        code = CodeValue(named.code);
        ++codes;
    });
    return read.refusedCount == 0 && codes == 1 ? code : -1;
}

NamesRead ReadNames(std::string_view text, const keycodes::MnemoTable& Mnemo,
                    const TakeCode& take) {
    return ReadText(NamesReader(Mnemo), text, take);
}

std::vector<int> KeysNamed(std::string_view typed, const keycodes::MnemoTable& Mnemo) {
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
    const NamesReader reader(program.keyModel().Mnemo);
    OpenReport report;
    // A name refused anywhere takes nothing in at all.
    NamesRead read = ReadText(reader, text, {});
    if (read.refusedCount > 0) {
        report.refusedNames = std::move(read.refused);
        report.refusedCount = read.refusedCount;
        return report;
    }
    bool first = true;
    ReadText(reader, text, [&](const NamedCode& named) {
        if (std::exchange(first, false) && ownFirstStep && program.lines.empty() &&
            !named.number.empty() && named.number.size() <= listing::NumberWidth)
            program.FirstStep = listing::ZeroFill(named.number);
        ++report.codes;
        if (program.addStep(named.code) == listing::Outcome::Done) {
            ++report.added;
            return;
        }
        const LeftOutReason why = program.count() >= keycodes::StepCapacity
                                      ? LeftOutReason::ListingFull
                                      : LeftOutReason::PastStep999;
        report.leaveOut({named.line, named.column, text::Quoted(named.written), why}, listed);
    });
    return report;
}

NamesWritten WriteNames(const std::vector<std::string>& lines, const keycodes::MnemoTable& Mnemo,
                        std::size_t listed) {
    NamesWritten written;
    const NamesReader reader(Mnemo);
    // What TypeNames will make of the text, typed as it goes.
    keycodes::KeyModel keys;
    keys.Mnemo = Mnemo;
    listing::Listing replay(keys);
    bool firstStep = true;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string_view line = lines[at];
        const auto notCarried = [&](LeftOutReason why) {
            written.notCarried.leaveOut({at + 1, 0, text::Quoted(line), why}, listed);
        };
        if (!IsStepLine(line)) {
            written.text.append(CommentMark).append(" ").append(line).append(LineEnd);
            notCarried(LeftOutReason::NotAStep);
            continue;
        }
        const std::string_view code = listing::CodeField(line);
        std::string token = text::WithoutBlanks(listing::ShownField(line));
        if (reader.codeOf(token) != CodeValue(code))
            token = std::string(code);
        if (std::exchange(firstStep, false)) {
            replay.FirstStep = std::string(listing::NumberField(line));
            // Written as a listing line, it numbers the steps read back.
            if (replay.firstStepValue() != 0)
                token = replay.FirstStep + ' ' + std::string(code) +
                        (token == code ? std::string() : ' ' + token);
        }
        written.text.append(token);
        if (const std::string_view after = text::Trim(line.substr(std::min(StepWidth, line.size())));
            !after.empty())
            written.text.append(" ").append(CommentMark).append(" ").append(after);
        written.text.append(LineEnd);
        if (replay.addStep(code) != listing::Outcome::Done || replay.lines.back() != line)
            notCarried(LeftOutReason::Otherwise);
    }
    return written;
}

} // namespace files
