#include "core/keycodes/keymodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using keycodes::KeyModel;

namespace {

struct Fresh : KeyModel {
    Fresh() { keycodes::InitMnemo(Mnemo); }

    // Enters the codes one after another from position 0, as the entry box
    // does, and returns the shown texts without their padding.
    std::vector<std::string> enter(const std::vector<std::string>& codes) {
        std::vector<std::string> shown;
        for (std::size_t n = 0; n < codes.size(); ++n) {
            std::string text = enterStep(codes[n], static_cast<int>(n));
            text.erase(text.find_last_not_of(' ') + 1);
            shown.push_back(text);
        }
        return shown;
    }
};

struct Example {
    std::vector<std::string> codes;
    std::vector<std::string> shown;
};

// gtest names each example after its codes.
void PrintTo(const Example& example, std::ostream* out) {
    for (const std::string& code : example.codes)
        *out << code << ' ';
}

class FormatExamples : public ::testing::TestWithParam<Example> {};

TEST_P(FormatExamples, ShowsTheExpectedTexts) {
    Fresh model;
    EXPECT_EQ(model.enter(GetParam().codes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, FormatExamples,
    ::testing::Values(Example{{"76", "11", "42", "01", "43", "01", "61", "11"},
                              {"LBL", "A", "STO", "01", "RCL", "01", "GTO", "A"}},
                      Example{{"61", "01", "23", "85"}, {"GTO", "01", "23", "+"}},
                      Example{{"61", "11", "85"}, {"GTO", "A", "+"}},
                      Example{{"87", "03", "11", "85"}, {"IFF", "03", "A", "+"}},
                      Example{{"87", "03", "00", "12", "85"}, {"IFF", "03", "00", "12", "+"}},
                      Example{{"87", "40", "12", "11", "85"}, {"IFF", "IND", "12", "11", "+"}},
                      Example{{"87", "40", "12", "00", "12", "85"},
                              {"IFF", "IND", "12", "0", "12", "+"}},
                      Example{{"71", "40", "05", "85"}, {"SBR", "IND", "05", "+"}},
                      Example{{"85", "71", "40", "05", "85"}, {"+", "SBR", "IND", "05", "+"}},
                      Example{{"61", "40", "05", "85"}, {"GTO", "IND", "05", "+"}},
                      Example{{"85", "61", "40", "05", "85"}, {"+", "GTO", "IND", "5", "+"}},
                      Example{{"42", "40", "85"}, {"STO", "40", "+"}},
                      Example{{"87", "40"}, {"IFF", "IND"}},
                      Example{{"58", "02", "85"}, {"FIX", "2", "+"}},
                      Example{{"05", "85", "03"}, {"05", "+", "3"}},
                      Example{{"85", "76", "77", "05", "85"}, {"+", "LBL", "GE", "5", "85"}},
                      // Deeper rules reach only as far as the position allows.
                      Example{{"97", "05", "12"}, {"DSZ", "05", "B"}},
                      Example{{"85", "97", "05", "12"}, {"+", "DSZ", "05", "B"}},
                      Example{{"42", "42", "42"}, {"STO", "42", "STO"}},
                      Example{{"36", "12", "11"}, {"PGM", "12", "A"}},
                      Example{{"83", "00", "85"}, {"GT*", "00", "+"}}));

TEST(FormatStep, ModifyingToIndMatchesEnteringItAfresh) {
    Fresh model;
    model.enter({"87", "03", "11"});
    EXPECT_EQ(model.enterStep("40", 1), "IND");
    Fresh afresh;
    EXPECT_EQ(afresh.enter({"87", "40"}).back(), "IND");
}

TEST(FormatStep, PositionZeroAndNegativePositions) {
    Fresh model;
    EXPECT_EQ(model.FormatStep("07", 0), "07");
    EXPECT_EQ(model.FormatStep("42", 0), "STO");
    EXPECT_EQ(model.FormatStep("07", -1), "7  ");
}

TEST(FormatStep, NeverWrittenSlotsAreNoTextNoNumberAndNotLow) {
    Fresh model;
    // Position 2 with nothing above: no rule can hold.
    EXPECT_EQ(model.FormatStep("05", 2), "5  ");
    // GE two lines up with a never-written line between: that line's code
    // is not low, so the step shows its mnemonic rather than its code.
    model.remember(1, "77", model.Mnemo[77]);
    EXPECT_EQ(model.FormatStep("05", 3), "5  ");
}

TEST(FormatStep, ComparesWithRenamedMnemonics) {
    Fresh model;
    model.Mnemo[42] = keycodes::Pad3("STR");
    EXPECT_EQ(model.enter({"42", "05"}), (std::vector<std::string>{"STR", "05"}));
    // An extended text given to a two-digit code takes effect.
    Fresh extended;
    extended.Mnemo[20] = extended.Mnemo[113]; // code 20 now shows "CAS"
    EXPECT_EQ(extended.enter({"85", "20", "05", "03"}),
              (std::vector<std::string>{"+", "CAS", "05", "03"}));
    EXPECT_EQ(Fresh().enter({"85", "20", "05", "03"}),
              (std::vector<std::string>{"+", "PCT", "5", "3"}));
}

// A renamed key whose text reads as a number once every blank is gone counts
// as a number: after DSZ and that key, a key that is not low shows its name.
TEST(FormatStep, BlanksInsideANumberDoNotCount) {
    Fresh spaced;
    spaced.Mnemo[40] = keycodes::Pad3("4 0");
    EXPECT_EQ(spaced.enter({"97", "40", "85"}), (std::vector<std::string>{"DSZ", "4 0", "+"}));
    Fresh lettered;
    lettered.Mnemo[40] = keycodes::Pad3("4 X");
    EXPECT_EQ(lettered.enter({"97", "40", "85"}), (std::vector<std::string>{"DSZ", "4 X", "85"}));
}

TEST(Mnemo, EasilyMistakenSlots) {
    Fresh model;
    EXPECT_EQ(model.mnemonicOf("10"), "E' ");
    EXPECT_EQ(model.mnemonicOf("11"), "A  ");
    EXPECT_EQ(model.mnemonicOf("16"), "A' ");
    EXPECT_EQ(model.mnemonicOf("21"), "2nd");
    for (const char* own : {"27", "41", "46", "51", "56"})
        EXPECT_EQ(model.mnemonicOf(own), std::string(own) + " ") << own;
    EXPECT_EQ(model.mnemonicOf("65"), "*  ");
    EXPECT_EQ(model.mnemonicOf("93"), ".  ");
    EXPECT_EQ(model.mnemonicOf("05"), "5  ");
    EXPECT_EQ(model.Mnemo[116], "LP*");
    EXPECT_EQ(model.Mnemo[117], "");
    EXPECT_EQ(model.Mnemo[125], "");
}

TEST(Mnemo, Pad3PadsAndCuts) {
    EXPECT_EQ(keycodes::Pad3("X"), "X  ");
    EXPECT_EQ(keycodes::Pad3("XY"), "XY ");
    EXPECT_EQ(keycodes::Pad3("ABCDE"), "ABC");
    EXPECT_EQ(keycodes::Pad3(""), "   ");
}

} // namespace
