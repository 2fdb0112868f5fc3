#include "names.h"

#include "core/keycodes/keymodel.h"
#include "core/keycodes/text.h"
#include "core/listing/listing.h"
#include "core/listing/listingfile.h"

#include <map>
#include <optional>

namespace files {

namespace {

constexpr std::string_view CommentMark = "//";
constexpr int NamedCodes = 100; // 00 to 99: the slots past them have no code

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

} // namespace

NamesReader::NamesReader(const keycodes::MnemoTable& Mnemo) {
    for (int code = 0; code < NamedCodes; ++code)
        if (std::string name = text::ComparedName(Mnemo[code]); !name.empty())
            dictionary[std::move(name)].push_back(code);
}

void NamesReader::readLine(std::string_view line, std::size_t number, NamesRead& read) const {
    line = line.substr(0, line.find(CommentMark));
    if (const auto code = ListingCode(line)) {
        const std::size_t column = line.find_first_not_of(text::Blanks) + 1;
        read.codes.push_back({std::string(*code), number, column, std::string(text::Trim(line))});
        ++read.numbers;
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
        const std::string token(line.substr(at, stop - at));
        const std::size_t column = at + 1;
        at = stop;
        if (keycodes::IsCode(token)) {
            read.codes.push_back({token, number, column, token});
            ++read.numbers;
            continue;
        }
        const auto found = dictionary.find(text::ComparedName(token));
        ++(found == dictionary.end() ? read.unknown : read.names);
        if (found == dictionary.end() || found->second.size() != 1) {
            read.refused.push_back(
                {number, column, token,
                 found == dictionary.end() ? std::vector<int>{} : found->second});
            continue;
        }
        read.codes.push_back({keycodes::CodeText(found->second.front()), number, column, token});
    }
}

NamesRead ReadNames(std::string_view text, const keycodes::MnemoTable& Mnemo) {
    const NamesReader reader(Mnemo);
    NamesRead read;
    for (std::size_t lineNumber = 1; !text.empty(); ++lineNumber)
        reader.readLine(text::TakeLine(text), lineNumber, read);
    return read;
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

std::string WriteNames(const std::vector<std::string>& lines) {
    std::string names;
    for (const std::string& line : lines) {
        if (IsStepLine(line)) {
            const std::string shown = text::WithoutBlanks(listing::ShownField(line));
            names += shown.empty() ? std::string(listing::CodeField(line)) : shown;
        } else {
            names += std::string(CommentMark) + ' ' + line;
        }
        names += "\r\n";
    }
    return names;
}

} // namespace files
