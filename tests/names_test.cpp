// Programs written by their key names: what each names text gives with the
// built-in table, a settings file's and the RPN names, and the round trip
// listing to names to listing, byte for byte or said.

#include "core/listing/listing.h"
#include "core/listing/listingfile.h"
#include "core/listing/names.h"
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct NamesCase {
    const char* name;
    std::string settings; // a settings file's bytes, or none
    std::string text;
    std::vector<std::string> codes;               // when nothing is refused
    std::vector<files::RefusedName> refused = {}; // what is refused, in order
};

void PrintTo(const NamesCase& c, std::ostream* out) {
    *out << c.name;
}

class NamesRules : public ::testing::TestWithParam<NamesCase> {};

TEST_P(NamesRules, GiveTheCodesOrRefuse) {
    const NamesCase& c = GetParam();
    keycodes::MnemoTable Mnemo;
    keycodes::InitMnemo(Mnemo);
    files::ApplySettings(Mnemo, c.settings);
    std::vector<std::string> codes;
    const files::NamesRead read = files::ReadNames(
        c.text, Mnemo, [&codes](const files::NamedCode& named) { codes.push_back(named.code); });
    ASSERT_EQ(read.refused.size(), c.refused.size());
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
        EXPECT_EQ(read.refused[i].line, c.refused[i].line);
        EXPECT_EQ(read.refused[i].column, c.refused[i].column);
        EXPECT_EQ(read.refused[i].token, c.refused[i].token);
        EXPECT_EQ(read.refused[i].codes, c.refused[i].codes);
    }
    if (c.refused.empty()) {
        EXPECT_EQ(codes, c.codes);
    }
}

const std::string Duplicate = "[Language]\nV11=STO\n";
const std::string Rpn = "[Language]\nNotation=RPN\n";
const std::string Spaced = "[Language]\nV12=A B\n";

const NamesCase NamesCases[] = {
    {"KeyNamesAndOperands",
     "",
     "LBL A STO 01 RCL 01 R/S",
     {"76", "11", "42", "01", "43", "01", "91"}},
    {"LetterCaseIgnored", "", "2nd 2ND lbl Lbl", {"21", "21", "76", "76"}},
    {"TabsAndLineBreaks", "", "STO\t01\r\nRCL\r01\n", {"42", "01", "43", "01"}},
    {"DigitKeyAndOperand", "", "5 05", {"05", "05"}},
    {"TwoDigitTextsAreCodes", "", "27 41 46", {"27", "41", "46"}},
    {"PrimeKeys", "", "E' A' d'", {"10", "16", "19"}},
    {"Comments", "", "// the sum\nSTO // then\n01 //RCL", {"42", "01"}},
    {"ListingLines", "", "000 42 STO\r\n001 05 05 \r\n002 00 0\r\n", {"42", "05", "00"}},
    {"AnotherProgramsListing", "", "  12  76  LBL\n  13  11  A\n", {"76", "11"}},
    {"TwoCodesAreNoListingLine", "", "12 34\n", {"12", "34"}},
    {"UnknownName", "", "STO 01\nRCL foo 01 bar", {}, {{2, 5, "foo", {}}, {2, 12, "bar", {}}}},
    {"NoCodePastNinetyNine", "", "KEY LIB", {}, {{1, 1, "KEY", {}}, {1, 5, "LIB", {}}}},
    {"NameTwoCodesShare", Duplicate, "LBL STO", {}, {{1, 5, "STO", {11, 42}}}},
    {"RpnNames", Rpn, "CLX X/Y [E]", {"24", "32", "95"}},
    {"RenamedKeyNoLongerAnswers", Rpn, "CE", {}, {{1, 1, "CE", {}}}},
    {"BlanksOfTheTableDropped", Spaced, "AB ab", {"12", "12"}},
    {"ByteOrderMarkDropped", "", "\xEF\xBB\xBFLBL A", {"76", "11"}},
    {"MarkOnlyAtTheStart", "", "LBL\n\xEF\xBB\xBF" "A", {}, {{2, 1, "\xEF\xBB\xBF" "A", {}}}},
    {"TwoDigitsAreACodeWhateverKeyIsNamedSo", "[Language]\nV24=05\n", "05 CE", {"05"},
     {{1, 4, "CE", {}}}},
    {"ALongWordIsQuotedShort", "", "STO " + std::string(100'000, 'x'), {},
     {{1, 5, std::string(60, 'x') + "...", {}}}},
};

INSTANTIATE_TEST_SUITE_P(Names, NamesRules, ::testing::ValuesIn(NamesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pasted text is read as names only when it is made of them, mostly.
TEST(ReadNames, TellsTextMadeOfNames) {
    keycodes::MnemoTable Mnemo;
    keycodes::InitMnemo(Mnemo);
    const std::pair<const char*, bool> texts[] = {
        {"42 STO", true},
        {"STO foo 01", true}, // with a name to refuse
        {"42\n05\n000 42 STO\n// x\n", false},
        {"a routine", false},
        {"a loop to add", false},
        {"notes café", false},
    };
    for (const auto& [text, names] : texts)
        EXPECT_EQ(files::ReadNames(text, Mnemo).madeOfNames(), names) << text;
}

// ---- The round trip listing, names, listing --------------------------------

// A table with the settings file's bytes applied.
keycodes::MnemoTable TableOf(std::string_view settings) {
    keycodes::MnemoTable Mnemo;
    keycodes::InitMnemo(Mnemo);
    files::ApplySettings(Mnemo, settings);
    return Mnemo;
}

// The codes typed into a fresh listing under the table, from `first`.
std::vector<std::string> Typed(const keycodes::MnemoTable& Mnemo,
                               std::initializer_list<const char*> codes,
                               std::string first = "000") {
    keycodes::KeyModel keys;
    keys.Mnemo = Mnemo;
    listing::Listing typed(keys);
    typed.FirstStep = std::move(first);
    for (const char* code : codes)
        EXPECT_EQ(typed.addStep(code), listing::Outcome::Done) << code;
    return typed.lines;
}

// What --from-names makes of a names text under the table.
struct ReadBack {
    std::vector<std::string> lines;
    files::OpenReport report;
};
ReadBack TypedBack(const keycodes::MnemoTable& Mnemo, std::string_view names) {
    keycodes::KeyModel keys;
    keys.Mnemo = Mnemo;
    listing::Listing back(keys);
    files::OpenReport report = files::TypeNames(back, names, true, files::ListedAtMost);
    return {back.lines, std::move(report)};
}

struct RoundTripCase {
    const char* name;
    std::string settings;
    std::vector<std::string> lines;
    std::string names;                      // what --to-names writes
    std::vector<std::size_t> notCarried = {}; // the lines said, from 1
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class NamesRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Written as names and read back under the same table, a listing comes back
// byte for byte, or the lines that would not are said.
TEST_P(NamesRoundTrip, ComesBackByteForByteOrSays) {
    const RoundTripCase& c = GetParam();
    const keycodes::MnemoTable Mnemo = TableOf(c.settings);
    const files::NamesWritten written = files::WriteNames(c.lines, Mnemo, files::ListedAtMost);
    EXPECT_EQ(written.text, c.names);
    std::vector<std::size_t> said;
    for (const files::LeftOut& line : written.notCarried.leftOut)
        said.push_back(line.line);
    EXPECT_EQ(said, c.notCarried);
    const ReadBack back = TypedBack(Mnemo, written.text);
    EXPECT_EQ(back.report.refusedCount, 0u);
    if (c.notCarried.empty()) {
        EXPECT_EQ(files::WriteListing(back.lines, false), files::WriteListing(c.lines, false));
    } else {
        EXPECT_NE(back.lines, c.lines);
    }
}

// Made when the tests run: the listings are typed by the program's own
// formatter, whose tables are ready only then.
std::vector<RoundTripCase> RoundTripCases() {
    const keycodes::MnemoTable Default = TableOf("");
    const keycodes::MnemoTable TwoDigitName = TableOf("[Language]\nV24=05\n");
    const keycodes::MnemoTable CommentName = TableOf("[Language]\nV24=//X\n");
    const keycodes::MnemoTable DigitName = TableOf("[Language]\nV24=1\n");
    const keycodes::MnemoTable SharedName = TableOf("[Language]\nV11=STO\n");
    const keycodes::MnemoTable BlankName = TableOf("[Language]\nV12=A B\n");
    // A file in Latin-1 (its last line is no UTF-8) names key 78 by the
    // three bytes of a UTF-8 byte-order mark.
    const std::string MarkSettings = "[Language]\nV78=\xEF\xBB\xBF\n;\xE9\n";
    const keycodes::MnemoTable MarkName = TableOf(MarkSettings);
    return {
    {"KeysAndOperands", "", Typed(Default, {"76", "11", "42", "01", "43", "01", "91"}),
     "LBL\r\nA\r\nSTO\r\n01\r\nRCL\r\n01\r\nR/S\r\n"},
    {"FirstStepWrittenAsAListingLine", "", Typed(Default, {"76", "11", "91"}, "100"),
     "100 76 LBL\r\nA\r\nR/S\r\n"},
    {"ANameThatReadsAsAnotherCode", "[Language]\nV24=05\n", Typed(TwoDigitName, {"24", "85"}),
     "24\r\n+\r\n"},
    {"ANameThatReadsAsAComment", "[Language]\nV24=//X\n", Typed(CommentName, {"24", "85"}),
     "24\r\n+\r\n"},
    {"ANameTwoKeysShare", "[Language]\nV24=1\n", Typed(DigitName, {"24", "01", "85"}),
     "24\r\n01\r\n+\r\n"},
    {"ANameGivenToTwoKeys", "[Language]\nV11=STO\n", Typed(SharedName, {"11", "42", "01"}),
     "11\r\n42\r\n1\r\n"},
    {"ANameWithABlank", "[Language]\nV12=A B\n", Typed(BlankName, {"12", "85"}),
     "AB\r\n+\r\n"},
    {"ATextLine", "", {"000 76 LBL", "my routine // note", "001 11 A  "},
     "LBL\r\n// my routine // note\r\nA\r\n", {2}},
    {"TextAfterAStep", "", {"000 76 LBL  start here", "001 11 A  "},
     "LBL // start here\r\nA\r\n", {1}},
    {"TheInsertPlaceholder", "", {"000 85 +  ", "001 00 0", "002 85 +  "},
     "+\r\n0\r\n+\r\n", {2}},
    {"AStepNumberedOtherwise", "", {"000 85 +  ", "005 85 +  "}, "+\r\n+\r\n", {2}},
    {"ATableSavedUnderAnother", "", {"000 24 CLX"}, "24\r\n", {1}},
    // Found by the names fuzzer: the name first in the text was dropped as
    // the text's byte-order mark.
    {"ANameThatIsAByteOrderMarkFirst", MarkSettings, Typed(MarkName, {"78", "78"}),
     "78\r\n\xEF\xBB\xBF\r\n"},
    };
}

INSTANTIATE_TEST_SUITE_P(Names, NamesRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Any program typed under any table comes back byte for byte; once lines
// that typing never makes are among it, every line that would not is said,
// and all those above the first of them come back.
TEST(Names, RandomProgramsUnderRandomTablesComeBack) {
    std::mt19937 random(20261213);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution(from, to)(random);
    };
    const std::string alphabet = "0123456789ABCDEF/ *'\xE9";
    for (int program = 0; program < 300; ++program) {
        std::string settings = "[Language]\n";
        for (int renamed = pick(0, 12); renamed > 0; --renamed) {
            std::string name;
            for (int length = pick(1, 3); length > 0; --length)
                name += alphabet[std::size_t(pick(0, int(alphabet.size()) - 1))];
            settings += "V" + keycodes::CodeText(pick(0, 99)) + "=" + name + "\n";
        }
        const keycodes::MnemoTable Mnemo = TableOf(settings);
        keycodes::KeyModel keys;
        keys.Mnemo = Mnemo;
        listing::Listing typed(keys);
        typed.FirstStep = listing::NumberText(pick(0, 1) * pick(0, 500));
        for (int step = pick(1, 200); step > 0; --step)
            ASSERT_EQ(typed.addStep(keycodes::CodeText(pick(0, 99))), listing::Outcome::Done);
        SCOPED_TRACE("program " + std::to_string(program) + ", settings " + settings);

        files::NamesWritten written = files::WriteNames(typed.lines, Mnemo, files::ListedAtMost);
        EXPECT_EQ(written.notCarried.leftOutCount, 0u);
        EXPECT_EQ(TypedBack(Mnemo, written.text).lines, typed.lines);

        std::vector<std::string> changed = typed.lines;
        const std::size_t at = std::size_t(pick(0, int(changed.size()) - 1));
        changed.insert(changed.begin() + long(at), pick(0, 1) ? "a note" : "999 00 0");
        written = files::WriteNames(changed, Mnemo, files::ListedAtMost);
        ASSERT_GT(written.notCarried.leftOutCount, 0u);
        EXPECT_EQ(written.notCarried.leftOut.front().line, at + 1);
        const std::vector<std::string> back = TypedBack(Mnemo, written.text).lines;
        ASSERT_GE(back.size(), at);
        EXPECT_EQ(std::vector(back.begin(), back.begin() + long(at)),
                  std::vector(changed.begin(), changed.begin() + long(at)));
    }
}

} // namespace
