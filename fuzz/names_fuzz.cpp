// Programs written by their key names, under any table the settings file can
// make (any slot renamed to any three bytes, the RPN names):
// - any listing the program can hold (fuzzinput.h), written as names and
//   read back under the same table, is the same listing byte for byte, or
//   the writer says which lines names do not carry; the lines above the
//   first of those come back all the same, and the writer never writes a
//   name the reader refuses;
// - the rest of the input read as names: every name taken is the name of
//   exactly one key, as the reader compares names; every two-digit token is
//   its own code; every name refused is no key's, or several keys'.
//
// The input: the table (fuzzinput.h), one byte whose bit 0 gives the RPN
// names, the operations that build the listing, then the names text.

#include "fuzzinput.h"

#include "core/keycodes/text.h"
#include "core/listing/names.h"
#include "core/settings/settings.h"

#include <string>
#include <vector>

namespace {

using fuzz::Check;

// What --from-names makes of the text, under the table.
std::vector<std::string> TypedBack(const files::NamesReader& names, std::string_view text,
                                   files::OpenReport& report) {
    keycodes::KeyModel& keys = fuzz::FreshKeys(names.table());
    listing::Listing back(keys);
    report = files::TypeNames(back, text, names, true, files::ListedAtMost);
    return back.lines;
}

void CheckRoundTrip(const files::NamesReader& names, const std::vector<std::string>& lines) {
    const files::NamesWritten written = files::WriteNames(lines, names, files::ListedAtMost);
    files::OpenReport read;
    const std::vector<std::string> back = TypedBack(names, written.text, read);
    Check(read.refusedCount == 0, "the writer writes no name the reader refuses");
    if (written.notCarried.leftOutCount == 0) {
        fuzz::CheckSameLines(lines, back, "a listing written as names comes back as it was");
        fuzz::CheckSameText(files::WriteListing(lines, false), files::WriteListing(back, false),
                            "a listing written as names comes back byte for byte");
        return;
    }
    // The first line names do not carry, and those above it come back.
    const std::size_t first = written.notCarried.leftOut.front().line - 1;
    const std::vector<std::string> above(lines.begin(), lines.begin() + long(first));
    const std::vector<std::string> backAbove(back.begin(),
                                             back.begin() + long(std::min(first, back.size())));
    fuzz::CheckSameLines(above, backAbove, "the lines above the first one not carried come back");
}

// The codes 00 to 99 whose name, as names are compared, is `name`.
std::vector<int> CodesNamed(const keycodes::MnemoTable& Mnemo, const std::string& name) {
    std::vector<int> codes;
    for (int code = 0; code < 100; ++code)
        if (!name.empty() && text::ComparedName(Mnemo[code]) == name)
            codes.push_back(code);
    return codes;
}

void CheckReading(const files::NamesReader& names, std::string_view text) {
    const keycodes::MnemoTable& Mnemo = names.table();
    const files::NamesRead read = files::ReadNames(text, names, [&](const files::NamedCode& named) {
        Check(keycodes::IsCode(named.code), "a name gives a code");
        if (!named.number.empty()) {
            const auto code = files::ListingLineCode(named.written);
            Check(code && *code == named.code, "a listing line gives its code");
        } else if (keycodes::IsCode(named.written)) {
            Check(named.written == named.code, "two digits are their own code");
        } else {
            const std::vector<int> codes = CodesNamed(Mnemo, text::ComparedName(named.written));
            Check(codes.size() == 1 && keycodes::CodeText(codes.front()) == named.code,
                  "a name taken is the name of exactly one key");
        }
    });
    for (const files::RefusedName& name : read.refused) {
        if (name.token.ends_with(text::Ellipsis))
            continue; // quoted short: the whole token is not at hand
        const std::vector<int> codes = CodesNamed(Mnemo, text::ComparedName(name.token));
        Check(codes.size() != 1 && codes == name.codes,
              "a name refused is no key's, or several keys', and says whose");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Target = "names_fuzz";
    fuzz::Input input(data, size);
    keycodes::MnemoTable Mnemo;
    fuzz::ReadTable(input, Mnemo);
    if (input.byte() & 1)
        for (const auto& [slot, name] : files::RpnMnemonics)
            Mnemo[slot] = keycodes::Pad3(name);
    keycodes::KeyModel& keys = fuzz::FreshKeys(Mnemo);
    listing::Listing program(keys);
    fuzz::Build(input, program, int(input.byte() % 24));
    const std::vector<std::string> lines = program.lines;
    const files::NamesReader names(Mnemo);
    CheckRoundTrip(names, lines);
    CheckReading(names, input.remaining());
    return 0;
}
