/*
 * Tests for a listing that keeps a program as text lines of a three-digit step number, a two-digit
 * code and a three-character mnemonic, and answers each edit with an Outcome. The fixture pairs a
 * KeyModel, whose mnemonic table InitMnemo fills, with a Listing bound to it. Each edit either
 * changes the lines and sets Modified or leaves everything as it was. The table-driven tests run
 * each case under SCOPED_TRACE, so a failure names the case it came from.
 */
#include "core/listing/listing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using listing::Listing;
using listing::Outcome;
using Lines = std::vector<std::string>;

namespace {} // namespace

namespace listing {

// Outcomes by name in failure messages.
void PrintTo(Outcome outcome, std::ostream* out) {
    // The value is used as an index into this array, so the names must stay in the enum's
    // declaration order, Incomplete as 0 through Done as 5.
    static const char* const names[] = {"Incomplete", "NoSuchLine", "Refused",
                                        "OutOfRange", "Unchanged",  "Done"};
    *out << names[static_cast<int>(outcome)];
}

} // namespace listing

namespace {

class ListingTest : public ::testing::Test {
protected:
    // This runs after both members are built, so the mnemonics are in place before any test body
    // types a step.
    ListingTest() { keycodes::InitMnemo(keys.Mnemo); }

    // ASSERT_EQ in a void helper returns from the helper only: a refused code skips the remaining
    // codes, but the test goes on.
    void type(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            ASSERT_EQ(program.addStep(code), Outcome::Done) << code;
    }
    // Lines 000 to 004 holding the codes 85, 42, 05, 85, 91.
    void fiveSteps() { type({"85", "42", "05", "85", "91"}); }

    // Declared before program because members are built in declaration order, and the Listing is
    // bound to this model.
    keycodes::KeyModel keys;
    Listing program{keys};
};

TEST(NumberText, ZeroFillsToThreeDigits) {
    EXPECT_EQ(listing::NumberText(0), "000");
    EXPECT_EQ(listing::NumberText(7), "007");
    EXPECT_EQ(listing::NumberText(42), "042");
    EXPECT_EQ(listing::NumberText(999), "999");
}

TEST(LeadingNumber, ReadsLeadingDigitsOrZero) {
    EXPECT_EQ(listing::LeadingNumber("050"), 50);
    EXPECT_EQ(listing::LeadingNumber("12a"), 12);
    EXPECT_EQ(listing::LeadingNumber("ab"), 0);
    EXPECT_EQ(listing::LeadingNumber(""), 0);
    // Digits that overflow are capped, so twenty nines read as 1'000'000'000.
    EXPECT_EQ(listing::LeadingNumber("99999999999999999999"), 1'000'000'000L);
}

TEST_F(ListingTest, TypedStepsMakeTenCharacterLines) {
    type({"42", "05", "85"});
    // Each line has ten characters, 3+1+2+1+3. 05 shows as "05 " because it is the operand of the
    // STO above it.
    EXPECT_EQ(program.lines, (Lines{"000 42 STO", "001 05 05 ", "002 85 +  "}));
    EXPECT_TRUE(program.Modified);
}

// The new number is FirstStep plus the count of lines already held: 200 plus four lines gives 204,
// whatever "x" to "w" say.
TEST_F(ListingTest, StepsAreNumberedFromFirstStepWhateverTheLinesCarry) {
    program.FirstStep = "098";
    type({"42", "05"});
    EXPECT_EQ(program.lines, (Lines{"098 42 STO", "099 05 05 "}));
    program.FirstStep = "200";
    program.lines = {"x", "y", "z", "w"};
    type({"85"});
    EXPECT_EQ(program.lines.back(), "204 85 +  ");
}

TEST_F(ListingTest, EntriesThatAreNotCodes) {
    // A single digit is only half a code, so it is Incomplete rather than Refused; either way no
    // line is added and Modified stays false.
    EXPECT_EQ(program.addStep("4"), Outcome::Incomplete);
    EXPECT_EQ(program.addStep("4a"), Outcome::Refused);
    EXPECT_EQ(program.addStep(" 4"), Outcome::Refused);
    EXPECT_EQ(program.addStep("-1"), Outcome::Refused);
    EXPECT_TRUE(program.lines.empty());
    EXPECT_FALSE(program.Modified);
}

// Past step 999, or past the last position a step can be formatted at, an
// edit is refused and nothing changes, Modified included; just within, it is
// done.
struct LimitCase {
    const char* name;
    const char* firstStep;
    int steps;      // typed from FirstStep, all code 85
    int wholeLines; // lines put in whole after them
    // Run once after the setup; the Outcome it returns is checked against outcome.
    std::function<Outcome(Listing&)> edit;
    Outcome outcome;
};

TEST_F(ListingTest, EditsPastTheLimitsAreRefused) {
    const int last = keycodes::StepCapacity;
    // Worked limits: FirstStep 998 with two steps holds 998 and 999, so a third step would be
    // 1000. Inserting before 998 and 999 would push the last to 1000, but 997 and 998 end at 999.
    // Three lines renumbered from 998 would end at 1000.
    const LimitCase cases[] = {
        {"typing step 1000", "998", 2, 0, [](Listing& l) { return l.addStep("85"); },
         Outcome::OutOfRange},
        {"typing step 999", "998", 1, 0, [](Listing& l) { return l.addStep("85"); }, Outcome::Done},
        {"typing at the position past the last", "000", 0, last,
         [](Listing& l) { return l.addStep("85"); }, Outcome::OutOfRange},
        {"inserting before 999", "998", 2, 0, [](Listing& l) { return l.insertBefore(0); },
         Outcome::OutOfRange},
        {"inserting before 998", "997", 2, 0, [](Listing& l) { return l.insertBefore(0); },
         Outcome::Done},
        {"renumbering to end past 999", "000", 3, 0, [](Listing& l) { return l.renumber("998"); },
         Outcome::OutOfRange},
        {"renumbering to end at 999", "000", 3, 0, [](Listing& l) { return l.renumber("997"); },
         Outcome::Done},
        {"modifying at the position past the last", "000", 0, last + 1,
         [last](Listing& l) { return l.modify(last, "42", "999"); }, Outcome::OutOfRange},
        {"modifying at the last position", "000", 0, last,
         [last](Listing& l) { return l.modify(last - 1, "42", "999"); }, Outcome::Done},
        {"no such line", "000", 2, 0, [](Listing& l) { return l.insertBefore(2); },
         Outcome::NoSuchLine},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.clear();
        program.FirstStep = c.firstStep;
        for (int n = 0; n < c.steps; ++n)
            ASSERT_EQ(program.addStep("85"), Outcome::Done);
        // Whole lines bypass addStep, so the listing can be filled to the position limit without
        // typing each step.
        program.lines.insert(program.lines.end(), c.wholeLines, "000 85 +  ");
        // Reset here so the check on Modified sees only the edit's effect, not the setup's.
        program.Modified = false;
        const Lines before = program.lines;
        EXPECT_EQ(c.edit(program), c.outcome);
        // A Done edit must change the lines; every other outcome must leave them identical.
        EXPECT_EQ(program.lines == before, c.outcome != Outcome::Done);
        EXPECT_EQ(program.Modified, c.outcome == Outcome::Done);
        // A refused renumber must not store its new first step either.
        if (c.outcome != Outcome::Done) {
            EXPECT_EQ(program.FirstStep, c.firstStep);
        }
    }
}

// A step is formatted from what the lines above it show now, whatever was
// deleted, inserted, cleared or taken in whole since they were typed.
struct StandingCase {
    const char* name;
    std::function<void(Listing&)> edit;
    const char* typed;
    const char* line; // the line the typed step makes
};

TEST_F(ListingTest, ATypedStepReadsTheLinesAsTheyStand) {
    // Unlike type(), this ignores each Outcome, since the setup only has to leave lines behind.
    const auto typeCodes = [](Listing& l, std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            l.addStep(code);
    };
    const StandingCase cases[] = {
        {"after a deletion",
         [&](Listing& l) {
             typeCodes(l, {"85", "42", "05"});
             l.remove(1);
         },
         "43", "002 43 RCL"},
        {"after an insertion",
         [&](Listing& l) {
             typeCodes(l, {"85", "85", "42"});
             // The placeholder shifts 85, 85 and 42 down to 001 to 003, so 05 typed at 004 sits
             // under the STO and shows "05 ".
             l.insertBefore(0);
         },
         "05", "004 05 05 "},
        {"after a line taken whole", [](Listing& l) { l.lines = {"000 42 STO"}; }, "05",
         "001 05 05 "},
        {"after clearing",
         [&](Listing& l) {
             typeCodes(l, {"42"});
             l.clear();
             // The STO typed before the clear no longer counts, so 05 under the 85 shows as "5  ".
             l.lines = {"000 85 +  "};
         },
         "05", "001 05 5  "},
    };
    // Each case gets its own KeyModel and Listing, so nothing typed in one case carries into the
    // next.
    for (const StandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        keycodes::KeyModel freshKeys;
        keycodes::InitMnemo(freshKeys.Mnemo);
        Listing fresh{freshKeys};
        c.edit(fresh);
        ASSERT_EQ(fresh.addStep(c.typed), Outcome::Done);
        EXPECT_EQ(fresh.lines.back(), c.line);
    }
}

TEST_F(ListingTest, MalformedFirstStepReadsAsItsLeadingDigits) {
    program.FirstStep = "7x ";
    type({"85"});
    program.FirstStep = "abc";
    type({"85"});
    // "7x " reads as 7. "abc" reads as 0, and the one line already held makes the second step 001.
    EXPECT_EQ(program.lines, (Lines{"007 85 +  ", "001 85 +  "}));
}

TEST_F(ListingTest, ClearKeepsFirstStepAndModified) {
    program.FirstStep = "050";
    type({"85"});
    program.clear();
    EXPECT_TRUE(program.lines.empty());
    EXPECT_TRUE(program.Modified);
    type({"42"});
    EXPECT_EQ(program.lines, (Lines{"050 42 STO"}));
}

TEST_F(ListingTest, InsertPutsAPlaceholderAndRenumbersTheRest) {
    fiveSteps();
    program.Modified = false;
    ASSERT_EQ(program.insertBefore(2), Outcome::Done);
    // The placeholder line is only eight characters, with the code 00 and the text 0.
    EXPECT_EQ(program.lines, (Lines{"000 85 +  ", "001 42 STO", "002 00 0", "003 05 05 ",
                                    "004 85 +  ", "005 91 R/S"}));
    EXPECT_TRUE(program.Modified);
    // The placeholder is formatted from the lines that stand above it now.
    ASSERT_EQ(program.modify(2, "43", "002"), Outcome::Done);
    EXPECT_EQ(program.lines[2], "002 43 43 "); // the operand of the STO above
    ASSERT_EQ(program.modify(3, "43", "003"), Outcome::Done);
    EXPECT_EQ(program.lines[3], "003 43 RCL"); // below the new step, no longer the STO
}

// A line taken whole that has no step number keeps every character.
TEST_F(ListingTest, InsertOnTheFirstLineAndOnOddLines) {
    program.lines = {"010 85 +  ", "7", "abc def", "12 34", "100 bottles"};
    ASSERT_EQ(program.insertBefore(0), Outcome::Done);
    // Only the line after the placeholder gets a new number; "7", "abc def", "12 34" and "100
    // bottles" are kept as they were.
    EXPECT_EQ(program.lines,
              (Lines{"010 00 0", "011 85 +  ", "7", "abc def", "12 34", "100 bottles"}));
    ASSERT_EQ(program.insertBefore(2), Outcome::Done);
    // The placeholder takes the number that the displaced line "7" reads as.
    EXPECT_EQ(program.lines[2], "007 00 0");
}

TEST_F(ListingTest, ModifyKeepsTheCapturedNumber) {
    fiveSteps();
    program.Modified = false;
    EXPECT_EQ(program.modify(1, "4", "001"), Outcome::Incomplete);
    EXPECT_EQ(program.modify(1, "4x", "001"), Outcome::Refused);
    EXPECT_FALSE(program.Modified);
    // The number text " 1 " comes out as 001 in the new line.
    ASSERT_EQ(program.modify(1, "43", " 1 "), Outcome::Done);
    EXPECT_EQ(program.lines[1], "001 43 RCL");
    EXPECT_TRUE(program.Modified);
    // The step after it is not reformatted: it keeps what it showed.
    EXPECT_EQ(program.lines[2], "002 05 05 ");
    // Index 5 is one past the five lines.
    EXPECT_EQ(program.modify(5, "43", "005"), Outcome::NoSuchLine);
}

TEST_F(ListingTest, DeleteRenumbersTheFollowingLines) {
    fiveSteps();
    program.Modified = false;
    ASSERT_EQ(program.remove(2), Outcome::Done);
    EXPECT_EQ(program.lines, (Lines{"000 85 +  ", "001 42 STO", "002 85 +  ", "003 91 R/S"}));
    EXPECT_TRUE(program.Modified);
    ASSERT_EQ(program.remove(3), Outcome::Done);
    EXPECT_EQ(program.lines.back(), "002 85 +  ");
}

TEST_F(ListingTest, DeleteNeverWritesANegativeNumber) {
    // Both of the first two lines carry 000.
    program.lines = {"000 85 +  ", "000 42 STO", "x"};
    ASSERT_EQ(program.remove(0), Outcome::Done);
    // The line that moved up keeps 000 instead of dropping to a negative number.
    EXPECT_EQ(program.lines, (Lines{"000 42 STO", "x"}));
    ASSERT_EQ(program.remove(0), Outcome::Done);
    ASSERT_EQ(program.remove(0), Outcome::Done);
    EXPECT_TRUE(program.lines.empty());
    // Removing from an empty listing reports NoSuchLine.
    EXPECT_EQ(program.remove(0), Outcome::NoSuchLine);
}

TEST_F(ListingTest, RenumberFromANewFirstStep) {
    type({"42", "05", "85"});
    program.Modified = false;
    EXPECT_EQ(program.renumber("10"), Outcome::Incomplete);
    EXPECT_EQ(program.renumber("1a0"), Outcome::Refused);
    // The lines already start at 000, so renumbering there reports Unchanged and leaves Modified
    // false.
    EXPECT_EQ(program.renumber("000"), Outcome::Unchanged);
    EXPECT_FALSE(program.Modified);
    ASSERT_EQ(program.renumber("100"), Outcome::Done);
    EXPECT_EQ(program.lines, (Lines{"100 42 STO", "101 05 05 ", "102 85 +  "}));
    EXPECT_EQ(program.FirstStep, "100");
    EXPECT_TRUE(program.Modified);
}

TEST_F(ListingTest, RenumberMakesNumbersConsecutive) {
    program.lines = {"009 85 +  ", "my routine", "040 42 STO"};
    ASSERT_EQ(program.renumber("012"), Outcome::Done);
    // Numbers come from each line's position: 012 plus index 2 gives 014, and the text line in
    // between keeps its text.
    EXPECT_EQ(program.lines, (Lines{"012 85 +  ", "my routine", "014 42 STO"}));
}

TEST_F(ListingTest, RenumberAnEmptyListingStoresFirstStep) {
    // With no lines, the new number is only stored as FirstStep, and it numbers the next typed
    // step.
    ASSERT_EQ(program.renumber("050"), Outcome::Done);
    EXPECT_TRUE(program.Modified);
    type({"85"});
    EXPECT_EQ(program.lines, (Lines{"050 85 +  "}));
}

} // namespace
