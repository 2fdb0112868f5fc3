// Finding a line by a key's name, a code or a step number, and the line of a
// step number.

#include "core/listing/findline.h"

#include <gtest/gtest.h>

namespace {

// Step numbers 000 to 006 sit on indices 0–3 and 5–7, while indices 4 and 8 carry no step; so from
// step 004 on, a step's number and its line index differ, e.g. step 004 is index 5.
const std::vector<std::string> Program{
    "000 76 LBL",   // 0
    "001 11 A  ",   // 1
    "002 42 STO",   // 2
    "003 01 01 ",   // 3
    "// a routine", // 4: a line taken whole
    "004 43 RCL",   // 5
    "005 42 STO",   // 6
    "006 00 0",     // 7: an insertion not yet modified
    "Total 42 here",
};

// One search: the text typed, the line index it starts from, the direction, and the line index
// expected, with -1 when nothing matches.
struct FindCase {
    const char* name;
    std::string typed;
    int from;
    files::Direction direction;
    int found;
};

// Lets gtest show a failing case by its name rather than as the bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

class FindLine : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindLine, FindsTheLineThatMatches) {
    const FindCase& c = GetParam();
    // FindLine gives an index into Program and wraps past either end, as the cases going around
    // show.
    EXPECT_EQ(files::FindLine(Program, c.from, c.typed, c.direction), c.found);
}

constexpr auto Forward = files::Direction::Forward;
constexpr auto Backward = files::Direction::Backward;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindLine,
    ::testing::Values(
        FindCase{"a name, from the top", "sto", 0, Forward, 2},
        FindCase{"a name with blanks, from a line", "S T o", 3, Forward, 6},
        FindCase{"the start of a name", "RC", 0, Forward, 5},
        FindCase{"the line looked at first is found", "STO", 2, Forward, 2},
        FindCase{"around the end", "sto", 7, Forward, 2},
        FindCase{"backward", "sto", 5, Backward, 2},
        FindCase{"backward around the start", "sto", 1, Backward, 6},
        FindCase{"a code", "42", 0, Forward, 2},
        FindCase{"digits in a line taken whole", "42", 7, Forward, 8},
        FindCase{"a step number before a code", "01", 0, Forward, 1},
        FindCase{"a step number of one digit", "5", 0, Forward, 6},
        FindCase{"a step number in full", "006", 0, Forward, 7},
        FindCase{"digits are not the start of an operand", "0", 1, Forward, 0},
        FindCase{"a word of a line taken whole", "ROU tine", 0, Forward, 4},
        FindCase{"a start outside the lines, forward", "LBL", 99, Forward, 0},
        FindCase{"a start outside the lines, backward", "STO", -1, Backward, 6},
        FindCase{"nothing matches", "xyz", 0, Forward, -1},
        FindCase{"more than three digits match no step", "0042", 0, Forward, -1},
        FindCase{"nothing typed", " ", 0, Forward, -1}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in a test name, so every other
        // character becomes '_': "a name, from the top" gives "a_name__from_the_top".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Characters are compared, whatever the encoding a line was read in; the
// text typed is UTF-8.
TEST(FindLine, ComparesCharactersInLatin1AndUtf8Lines) {
    // The second entry holds é in UTF-8 and the third in Latin-1; an é typed in UTF-8 must match
    // both.
    const std::vector<std::string> lines = {
        "000 85 +  ",
        "caf\xC3\xA9 noir", // UTF-8
        "th\xE9 vert",       // Latin-1
        "001 42 \xC9T\xC9",  // a name of the settings file, in Latin-1
    };
    // The search starts at index 0, so the UTF-8 entry is met before the Latin-1 one.
    EXPECT_EQ(files::FindLine(lines, 0, "\xC3\xA9 n", Forward), 1);
    EXPECT_EQ(files::FindLine(lines, 2, "h\xC3\xA9", Forward), 2);
    // É typed in UTF-8 matches the Latin-1 bytes of the name in the last entry.
    EXPECT_EQ(files::FindLine(lines, 0, "\xC3\x89T\xC3\x89", Forward), 3);
    EXPECT_EQ(files::FindLine(lines, 0, "\xE9", Forward), -1); // not UTF-8: no character
}

TEST(FindLine, FindsNothingInAnEmptyListing) {
    // An empty listing gives -1, though start 0 names no line.
    EXPECT_EQ(files::FindLine({}, 0, "STO", Forward), -1);
}

// Step 7 lies past the last step, 006, so it has no line and gives -1.
TEST(StepLine, IsTheLineOfTheStepNumber) {
    EXPECT_EQ(files::StepLine(Program, 0), 0);
    EXPECT_EQ(files::StepLine(Program, 5), 6);
    EXPECT_EQ(files::StepLine(Program, 6), 7);
    EXPECT_EQ(files::StepLine(Program, 7), -1);
    EXPECT_EQ(files::StepLine({"// 012 a note", "12 42"}, 12), -1); // lines taken whole
}

} // namespace
