// Programs written by their key names: what each names text gives with the
// built-in table, a settings file's and the RPN names, and the round trip
// codes to listing to names to codes.

#include "core/listing/listing.h"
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
    const files::NamesRead read = files::ReadNames(c.text, Mnemo);
    std::vector<std::string> codes;
    for (const files::NamedCode& named : read.codes)
        codes.push_back(named.code);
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

// Any program, typed as codes, written as names and read back, gives its
// codes again; lines that are no step come back as comments, and are
// skipped.
TEST(Names, RoundTripCodesListingNamesCodes) {
    std::mt19937 random(20261213);
    for (int program = 0; program < 200; ++program) {
        keycodes::KeyModel keys;
        keycodes::InitMnemo(keys.Mnemo);
        listing::Listing listing(keys);
        std::vector<std::string> typed;
        const int length = std::uniform_int_distribution(1, 300)(random);
        for (int step = 0; step < length; ++step) {
            const int code = std::uniform_int_distribution(0, 99)(random);
            typed.push_back({char('0' + code / 10), char('0' + code % 10)});
            ASSERT_EQ(listing.addStep(typed.back()), listing::Outcome::Done);
        }
        listing.lines.insert(listing.lines.begin() + length / 2, "notes STO 01");
        const files::NamesRead read =
            files::ReadNames(files::WriteNames(listing.lines), keys.Mnemo);
        ASSERT_TRUE(read.refused.empty());
        std::vector<std::string> codes;
        for (const files::NamedCode& named : read.codes)
            codes.push_back(named.code);
        EXPECT_EQ(codes, typed) << "program " << program;
    }
}

} // namespace
