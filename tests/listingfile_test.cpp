#include "core/listing/listingfile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using files::LoadFile;
using files::OpenReport;
using files::WriteListing;
using listing::Outcome;
using Lines = std::vector<std::string>;

namespace {

const std::string Bom = "\xEF\xBB\xBF"; // UTF-8 byte-order mark
const std::string Nul(1, '\0');

// Every entry of a file, in order, as Open walks them.
Lines ReadEntries(std::string_view bytes) {
    Lines entries;
    files::EntryReader reader(bytes);
    while (const auto entry = reader.next())
        entries.emplace_back(entry->text);
    return entries;
}

class ListingFileTest : public ::testing::Test {
protected:
    ListingFileTest() { keycodes::InitMnemo(keys.Mnemo); }

    void type(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            ASSERT_EQ(program.addStep(code), Outcome::Done) << code;
    }
    // Steps 000 to 009, the last one numbered 009.
    void tenSteps() { type({"76", "11", "42", "01", "43", "01", "85", "02", "95", "91"}); }

    OpenReport open(std::string_view bytes, bool listingFile) {
        return LoadFile(program, bytes, files::CheckContinuation(program, bytes, listingFile));
    }

    keycodes::KeyModel keys;
    listing::Listing program{keys};
};

// A listing file of `count` steps numbered from `first`, all holding code 42.
std::string ListingFileFrom(long first, int count) {
    Lines lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(listing::MakeLine(listing::NumberText(first + i), "42", "STO"));
    return WriteListing(lines, false);
}

std::string Repeated(std::string_view line, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i)
        bytes.append(line);
    return bytes;
}

// ---- Writing and reading back ----

TEST_F(ListingFileTest, ListingFileRoundTripsLinesAndBytes) {
    program.FirstStep = "098";
    type({"42", "05", "85", "91"});
    ASSERT_EQ(program.insertBefore(2), Outcome::Done); // an eight-character placeholder
    program.lines.push_back("103 85 caf\xE9");         // a Latin-1 byte, taken whole
    const std::string bytes = WriteListing(program.lines, false);
    EXPECT_EQ(bytes, "098 42 STO\r\n099 05 05 \r\n100 00 0\r\n101 85 +  \r\n102 91 R/S\r\n"
                     "103 85 caf\xE9\r\n");

    listing::Listing copy{keys};
    const OpenReport report = LoadFile(copy, bytes, files::Continuation::Append);
    EXPECT_EQ(copy.lines, program.lines);
    EXPECT_EQ(copy.FirstStep, "098");
    EXPECT_EQ(report.added, 6);
    EXPECT_EQ(WriteListing(copy.lines, false), bytes);
}

TEST_F(ListingFileTest, CodeFileHoldsOnlyCodesAndLoadsFromFirstStep) {
    type({"85", "95", "91"});
    const std::string bytes = WriteListing(program.lines, true);
    EXPECT_EQ(bytes, "85\r\n95\r\n91\r\n");
    EXPECT_EQ(bytes.size(), 12u);

    listing::Listing copy{keys};
    copy.FirstStep = "050";
    const OpenReport report = LoadFile(copy, bytes, files::Continuation::Append);
    EXPECT_EQ(copy.lines, (Lines{"050 85 +  ", "051 95 =  ", "052 91 R/S"}));
    EXPECT_EQ(copy.FirstStep, "050");
    EXPECT_EQ(report.added, 3);
    EXPECT_TRUE(copy.Modified); // typed steps mark the listing, as from the keyboard
}

TEST(WriteListing, EmptyListingGivesEmptyFileInBothFormats) {
    for (bool codeFile : {false, true})
        EXPECT_EQ(WriteListing({}, codeFile), "") << codeFile;
}

// A code file holds the steps only: characters 5 and 6 of each step's line.
// A line that is no step would give it a "code" that was never in the
// listing, so it is left out, and named with its place in the listing.
TEST(WriteListing, CodeFileHoldsTheStepsOnly) {
    const Lines lines = {
        "000 00 0",    // the placeholder of an insertion
        "001 42 STO",  // a typed step
        "002 05",      // a step whose text was cut
        "hello world", // a line of text
        "0001 12",     // another program's line
        "00a 42 STO",  // no step number
        "003 4a STO",  // no code
        "004 42STO",   // the code runs on
        "",            // nothing at all
        "005 43 RCL",
    };
    EXPECT_EQ(WriteListing(lines, true), "00\r\n42\r\n05\r\n43\r\n");
    const OpenReport notSteps = files::LinesNoCodeFileHolds(lines, 2);
    EXPECT_EQ(notSteps.leftOutCount, 6u);
    ASSERT_EQ(notSteps.leftOut.size(), 2u);
    EXPECT_EQ(notSteps.leftOut[0].line, 4u);
    EXPECT_EQ(notSteps.leftOut[0].text, "hello world");
    EXPECT_EQ(notSteps.leftOut[0].reason, files::LeftOutReason::NotAStep);
    EXPECT_EQ(notSteps.leftOut[1].line, 5u);
}

// ---- What a file holds, as the listing reads it ----

// Each UTF-16 unit after the byte-order mark of the given order.
std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct TextCase {
    const char* name;
    std::string file;
    std::string text; // as the listing reads it
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class FileTextRules : public ::testing::TestWithParam<TextCase> {};

TEST_P(FileTextRules, GiveTheListingItsBytes) {
    EXPECT_EQ(files::FileText(GetParam().file), GetParam().text);
}

// A line comes back as it was: in Latin-1 where it has a place there and
// cannot be taken for UTF-8, in UTF-8 otherwise.
const TextCase TextCases[] = {
    {"BytesStayBytes", "000 42 STO\r\ncaf\xE9\r\n\xFF\xFF", "000 42 STO\r\ncaf\xE9\r\n\xFF\xFF"},
    {"Utf16LittleEndian", Utf16(u"000 42 STO\r\n42\n", false), "000 42 STO\r\n42\n"},
    {"Utf16BigEndian", Utf16(u"000 42 STO\r\n42\n", true), "000 42 STO\r\n42\n"},
    {"AccentsInLatin1", Utf16(u"caf\u00E9\r\n", false), "caf\xE9\r\n"},
    {"BeyondLatin1InUtf8", Utf16(u"\u2192 x\r\ncaf\u00E9", false), "\xE2\x86\x92 x\r\ncaf\xE9"},
    {"Latin1ThatReadsAsUtf8StaysUtf8", Utf16(u"\u00C3\u00A9", false), "\xC3\x83\xC2\xA9"},
    {"SurrogatePairs", Utf16(u"\U0001F600", false), "\xF0\x9F\x98\x80"},
    {"LoneSurrogate",
     Utf16(u"a\xD800"
           u"b",
           false),
     "a\xEF\xBF\xBD"
     "b"},
    {"OddLastByteDropped", Utf16(u"42", false) + "\x34", "42"},
    {"NulsKept",
     Utf16(std::u16string_view(u"4\0"
                               "2",
                               3),
           false),
     std::string("4\0"
                 "2",
                 3)},
};

INSTANTIATE_TEST_SUITE_P(Utf16AndBytes, FileTextRules, ::testing::ValuesIn(TextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Which format a name gets ----

struct PathCase {
    const char* path;
    bool codeFile;
    bool listingFile;
};

TEST(FilePath, LastThreeCharactersDecideIgnoringCase) {
    const PathCase cases[] = {
        {"PROG.TXT", true, false},
        {"prog.Txt", true, false},
        {"mytxt", true, false},
        {"prog.lst", false, true},
        {"dir.txt/PROG.LsT", false, true},
        {"prog.dat", false, false},
        {"prog", false, false},
        {"tx", false, false},
        {"", false, false},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(files::IsCodeFilePath(c.path), c.codeFile) << c.path;
        EXPECT_EQ(files::IsListingFilePath(c.path), c.listingFile) << c.path;
    }
}

// ---- Entry kinds ----

struct EntryCase {
    std::string entry;
    bool comment;
    bool code;
};

TEST(FileEntries, CommentsCodesAndListingLines) {
    const EntryCase cases[] = {
        {"// note", true, false}, {"//", true, false},          {"  // indented", true, false},
        {"\t//tab", true, false}, {" // ", true, false},        {"/ /", false, false},
        {"x//", false, false},    {"42", false, true},          {" 42 ", false, true},
        {"\t42\t", false, true},  {"ab", false, true},          {"4", false, false},
        {"420", false, false},    {"000 42 STO", false, false}, {"4 2", false, false},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(files::IsCommentEntry(c.entry), c.comment) << '[' << c.entry << ']';
        EXPECT_EQ(files::IsCodeEntry(c.entry), c.code) << '[' << c.entry << ']';
    }
}

// ---- Continuing or replacing the listing ----

struct ContinuationCase {
    long fileFirst;
    bool replaced;
};

TEST_F(ListingFileTest, ListingFileAppendsOnlyWhenItStartsAfterTheLastStep) {
    const ContinuationCase cases[] = {{10, false}, {0, true}, {11, true}, {9, true}, {500, true}};
    for (const ContinuationCase& c : cases) {
        SCOPED_TRACE(c.fileFirst);
        program.clear();
        program.FirstStep = "000";
        tenSteps();
        const Lines before = program.lines;
        const std::string file = ListingFileFrom(c.fileFirst, 3);

        const OpenReport report = open(file, true);

        EXPECT_EQ(report.replaced, c.replaced);
        EXPECT_FALSE(report.stopped);
        EXPECT_EQ(report.added, 3);
        Lines expected = c.replaced ? Lines{} : before;
        for (const std::string& line : ReadEntries(file))
            expected.push_back(line);
        EXPECT_EQ(program.lines, expected);
        EXPECT_EQ(program.FirstStep, c.replaced ? listing::NumberText(c.fileFirst) : "000");
    }
}

TEST_F(ListingFileTest, OpeningTheSameFileTwiceLeavesOneCopy) {
    tenSteps();
    const std::string file = WriteListing(program.lines, false);
    const Lines saved = program.lines;
    for (int i = 0; i < 2; ++i) {
        const OpenReport report = open(file, true);
        EXPECT_TRUE(report.replaced);
        EXPECT_EQ(program.lines, saved);
    }
}

struct StopCase {
    const char* name;
    std::string lastLine; // the listing's last line
    std::string file;
    files::Continuation why;
};

TEST_F(ListingFileTest, NoStepNumberToCompareStopsWithNothingChanged) {
    const StopCase cases[] = {
        {"comment first", "009 91 R/S", "// saved by hand\r\n010 42 STO\r\n",
         files::Continuation::NoFirstStep},
        {"indented comment first", "009 91 R/S", "  // x\r\n010 42 STO\r\n",
         files::Continuation::NoFirstStep},
        {"text first", "009 91 R/S", "abc\r\n010 42 STO\r\n", files::Continuation::NoFirstStep},
        {"blank before the number", "009 91 R/S", " 010 42 STO\r\n",
         files::Continuation::NoFirstStep},
        {"listing ends in text", "notes", "010 42 STO\r\n", files::Continuation::NoLastStep},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.FirstStep = "000";
        program.lines = {"008 42 STO", c.lastLine};
        EXPECT_EQ(files::CheckContinuation(program, c.file, true), c.why);
        const OpenReport report = open(c.file, true);
        EXPECT_TRUE(report.stopped);
        EXPECT_FALSE(report.replaced);
        EXPECT_EQ(report.added, 0);
        EXPECT_EQ(program.lines, (Lines{"008 42 STO", c.lastLine}));
        EXPECT_EQ(program.FirstStep, "000");
    }
}

TEST_F(ListingFileTest, CommentFirstLoadsIntoAnEmptyListing) {
    const OpenReport report = open("// header\r\n020 42 STO\r\n021 05 05 \r\n", true);
    EXPECT_FALSE(report.stopped);
    EXPECT_EQ(program.lines, (Lines{"020 42 STO", "021 05 05 "}));
    EXPECT_EQ(program.FirstStep, "020");
}

TEST_F(ListingFileTest, FileNotEndingInLstIsAlwaysAppended) {
    tenSteps();
    const OpenReport codes = open("42\r\n05\r\n", false);
    EXPECT_FALSE(codes.replaced);
    EXPECT_EQ(codes.added, 2);
    EXPECT_EQ(program.lines[10], "010 42 STO");
    EXPECT_EQ(program.lines[11], "011 05 05 ");

    // Listing lines in such a file are appended too, even out of sequence,
    // and a comment in front stops nothing.
    const OpenReport text = open("// x\r\n000 85 +  \r\n", false);
    EXPECT_FALSE(text.replaced);
    EXPECT_FALSE(text.stopped);
    EXPECT_EQ(program.count(), 13);
    EXPECT_EQ(program.lines.back(), "000 85 +  ");
    EXPECT_EQ(program.FirstStep, "000");
}

TEST_F(ListingFileTest, CommentsNeverChangeFirstStep) {
    program.FirstStep = "007";
    open("// 123\r\n//456 comment\r\n42\r\n// 999\r\n05\r\n", true);
    EXPECT_EQ(program.lines, (Lines{"007 42 STO", "008 05 05 "}));
    EXPECT_EQ(program.FirstStep, "007");
}

TEST_F(ListingFileTest, TwoLettersAddNothingAndAreReported) {
    const OpenReport report = open("ab\r\n\r\n  4x \r\n", false);
    EXPECT_EQ(report.added, 0);
    ASSERT_EQ(report.leftOutCount, 2u);
    EXPECT_EQ(report.leftOut[1].line, 3u);
    EXPECT_EQ(report.leftOut[1].text, "4x");
    EXPECT_EQ(report.leftOut[1].reason, files::LeftOutReason::NotACode);
    EXPECT_TRUE(program.lines.empty());
    EXPECT_FALSE(program.Modified);
    EXPECT_EQ(program.FirstStep, "000");
}

struct OnlyLineCase {
    const char* name;
    std::string entry;
    const char* firstStep; // FirstStep after loading into an empty listing at "005"
};

TEST_F(ListingFileTest, OnlyLineSetsFirstStepOnlyWhenItStartsWithThreeDigits) {
    const OnlyLineCase cases[] = {
        {"listing line", "123 42 STO", "123"},
        {"placeholder", "040 00 0", "040"},
        {"text", "abc", "005"},
        {"two digits then text", "12x 42 STO", "005"},
        {"blank in front", " 123 42", "005"},
        {"too short", "1 2", "005"},
        {"NUL byte", "0" + Nul + "1 42 STO", "005"},
    };
    for (const OnlyLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.clear();
        program.FirstStep = "005";
        open(c.entry, true);
        EXPECT_EQ(program.lines, Lines{c.entry});
        EXPECT_EQ(program.FirstStep, c.firstStep);
    }
}

// ---- Foreign files ----

struct ForeignCase {
    const char* name;
    std::string bytes;
    Lines entries;
};

TEST(EntryReader, ForeignFilesSplitIntoWholeLines) {
    const ForeignCase cases[] = {
        {"CR LF", "000 42 STO\r\n001 05 05 \r\n", {"000 42 STO", "001 05 05 "}},
        {"LF alone", "000 42 STO\n001 05 05 \n", {"000 42 STO", "001 05 05 "}},
        {"CR alone", "000 42 STO\r001 05 05 \r", {"000 42 STO", "001 05 05 "}},
        {"mixed, no final end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"byte-order mark", Bom + "000 42 STO\r\n", {"000 42 STO"}},
        {"mark after the start", "a\r\n" + Bom + "b", {"a", Bom + "b"}},
        {"blank lines", "\r\n  \r\n\t \r\n42\r\n\r\n\n\r\r", {"42"}},
        {"commas and quotes", "000 42 \"S\",T\r\n1,2\r\n", {"000 42 \"S\",T", "1,2"}},
        {"NUL bytes", "0" + Nul + "0 42\r\n" + Nul + "\r\n", {"0" + Nul + "0 42", Nul}},
        {"nothing", "", {}},
        {"only a mark", Bom, {}},
    };
    for (const ForeignCase& c : cases)
        EXPECT_EQ(ReadEntries(c.bytes), c.entries) << c.name;
}

TEST_F(ListingFileTest, ALineLongerThanAnyListingLineIsTakenWhole) {
    const std::string line(300, 'x');
    const OpenReport report = open(line + "\r\n42\r\n", true);
    EXPECT_EQ(report.added, 2);
    ASSERT_EQ(program.count(), 2);
    EXPECT_EQ(program.lines[0], line);
    EXPECT_EQ(program.lines[1], "001 42 STO");
    EXPECT_EQ(program.FirstStep, "000");
}

struct RefusalCase {
    const char* name;
    const char* firstStep;
    int wholeLines; // lines already in the listing
    int codes;      // code entries in the file
    int added;
    const char* lastLine;
    files::LeftOutReason reason;
};

TEST_F(ListingFileTest, CodesPastStep999OrPosition2004AreLeftOutAndReported) {
    const RefusalCase cases[] = {
        {"1500 codes from 000", "000", 0, 1500, 1000, "999 85 +  ",
         files::LeftOutReason::PastStep999},
        {"20 codes from 990", "990", 0, 20, 10, "999 85 +  ", files::LeftOutReason::PastStep999},
        {"listing already at 2005 positions", "000", 2005, 3, 0, "text",
         files::LeftOutReason::ListingFull},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.clear();
        program.FirstStep = c.firstStep;
        program.lines.assign(c.wholeLines, "text");
        const OpenReport report = open("// codes\r\n" + Repeated("85\r\n", c.codes), false);
        EXPECT_EQ(report.added, c.added);
        EXPECT_EQ(report.codes, c.codes);
        EXPECT_EQ(program.count(), c.wholeLines + c.added);
        EXPECT_EQ(program.lines.back(), c.lastLine);
        // The first ones left out, by their line in the file (after the comment).
        const std::size_t leftOut = c.codes - c.added;
        EXPECT_EQ(report.leftOutCount, leftOut);
        ASSERT_EQ(report.leftOut.size(), std::min(leftOut, files::LeftOutKept));
        for (std::size_t k = 0; k < report.leftOut.size(); ++k) {
            EXPECT_EQ(report.leftOut[k].line, static_cast<std::size_t>(c.added) + 2 + k);
            EXPECT_EQ(report.leftOut[k].text, "85");
            EXPECT_EQ(report.leftOut[k].reason, c.reason);
        }
    }
}

// Whole lines are not limited: every one of them arrives, past the last
// position a step can be formatted at as well. (How long a large file takes
// is measured in the benchmarks.)
TEST_F(ListingFileTest, WholeLinesPastTheLastPositionAllArrive) {
    const OpenReport report = open(ListingFileFrom(0, keycodes::StepCapacity + 3), true);
    EXPECT_EQ(report.added, keycodes::StepCapacity + 3);
    EXPECT_EQ(report.leftOutCount, 0u);
    EXPECT_EQ(program.count(), keycodes::StepCapacity + 3);
}

// Open and paste take in no more than a listing file Open takes again: what
// would pass it is left out and reported, the listing is filled up to it.
TEST_F(ListingFileTest, NothingTakenInMakesAListingLargerThanOpenTakes) {
    const std::string line = std::string(99, 'x');
    const std::string text = Repeated(line + "\n", 170'000); // 101 bytes a line, saved
    const std::size_t fit = (files::MaxListingBytes - 12) / 101;
    for (const bool pasting : {false, true}) {
        SCOPED_TRACE(pasting ? "paste" : "open");
        program.clear();
        type({"85"});
        const OpenReport report = pasting ? files::PasteText(program, 1, text)
                                          : LoadFile(program, text, files::Continuation::Append);
        EXPECT_EQ(program.lines.size(), 1 + fit);
        EXPECT_LE(files::ListingFileSize(program.lines), files::MaxOpenBytes);
        EXPECT_EQ(report.leftOutCount, 170'000 - fit);
        ASSERT_FALSE(report.leftOut.empty());
        EXPECT_EQ(report.leftOut[0].line, fit + 1);
        EXPECT_EQ(report.leftOut[0].reason, files::LeftOutReason::TooLarge);
    }
}

// The bound itself: lines that make the listing's file exactly as large as
// it may be are all taken in, and one byte more is left out; for Open, for
// a paste of text and for a paste of lines copied from a listing.
TEST_F(ListingFileTest, TheLastByteTheListingHoldsIsTakenAndNoMore) {
    constexpr int Lines100 = 164'000; // 100 bytes and CR LF each
    const std::size_t rest = files::MaxListingBytes - Lines100 * std::size_t(102) - 2;
    for (const std::size_t lastLine : {rest, rest + 1}) {
        const std::string text =
            Repeated(std::string(100, 'x') + "\r\n", Lines100) + std::string(lastLine, 'y') + "\r\n";
        const bool fits = lastLine == rest;
        for (const char* how : {"open", "paste", "paste lines"}) {
            SCOPED_TRACE(std::string(how) + (fits ? ", to the byte" : ", one byte more"));
            program.clear();
            const std::string_view kind = how;
            const OpenReport report = kind == "open"    ? LoadFile(program, text, files::Continuation::Append)
                                      : kind == "paste" ? files::PasteText(program, 0, text)
                                                        : files::PasteListing(program, 0, text);
            EXPECT_EQ(report.leftOutCount, fits ? 0u : 1u);
            EXPECT_EQ(program.count(), Lines100 + (fits ? 1 : 0));
            EXPECT_EQ(files::ListingFileSize(program.lines),
                      fits ? files::MaxListingBytes : Lines100 * std::size_t(102));
        }
    }
}

// For a code file to be written from it, the lines that are no steps are
// reported as well, with their lines in the file, and taken all the same.
TEST_F(ListingFileTest, TextLinesAreReportedForACodeFile) {
    const OpenReport report = LoadFile(program, "// x\r\nnotes\r\n42\r\n000 05 05 \r\n0001 12\r\n",
                                       files::Continuation::Append, files::LeftOutKept, true);
    EXPECT_EQ(program.lines, (Lines{"notes", "001 42 STO", "000 05 05 ", "0001 12"}));
    ASSERT_EQ(report.leftOutCount, 2u);
    EXPECT_EQ(report.leftOut[0].line, 2u);
    EXPECT_EQ(report.leftOut[0].reason, files::LeftOutReason::NotAStep);
    EXPECT_EQ(report.leftOut[1].line, 5u);
    EXPECT_EQ(report.leftOut[1].text, "0001 12");
}

// ---- Pasting ----

struct PasteCase {
    const char* name;
    int at; // in the listing 010 85, 011 42, 012 05 (or at its end)
    std::string text;
    Lines lines;
    std::size_t leftOut;
};

TEST_F(ListingFileTest, PastedTextIsTakenInAsOpenTakesAFile) {
    const PasteCase cases[] = {
        {"codes at the end",
         3,
         "43\r\n01\r\n",
         {"010 85 +  ", "011 42 STO", "012 05 05 ", "013 43 RCL", "014 01 01 "},
         0},
        {"codes before a line, formatted in place and the rest renumbered",
         1,
         "// recall\n43\n",
         {"010 85 +  ", "011 43 RCL", "012 42 STO", "013 05 05 "},
         0},
        {"a listing from another program, numbers and all",
         0,
         "  1  76 LBL\n  2  11 A\n",
         {"010 76 LBL", "011 11 A  ", "012 85 +  ", "013 42 STO", "014 05 05 "},
         0},
        {"lines of text taken whole, blanks and letters not",
         3,
         "\r\nnote\r\nab\r\n",
         {"010 85 +  ", "011 42 STO", "012 05 05 ", "note"},
         1},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        program.clear();
        program.FirstStep = "010";
        type({"85", "42", "05"});
        program.Modified = false;
        const OpenReport report = files::PasteText(program, c.at, c.text);
        EXPECT_EQ(program.lines, c.lines);
        EXPECT_EQ(report.leftOutCount, c.leftOut);
        EXPECT_TRUE(program.Modified);
    }
}

// Text that comes from a listing (a step's line among it) is never read as
// key names: its other lines are taken whole, as Open takes them.
TEST_F(ListingFileTest, TextFromAListingIsNoNames) {
    type({"85"});
    const OpenReport report =
        files::PasteText(program, 1, "001 42 STO\r\nSTO 01 RCL 02\r\nLoop: RCL 01 x 2\r\n");
    EXPECT_EQ(report.refusedCount, 0u);
    EXPECT_EQ(program.lines,
              (Lines{"000 85 +  ", "001 42 STO", "STO 01 RCL 02", "Loop: RCL 01 x 2"}));
    // Without the step's line, the same names are steps, and the refused
    // ones are said: nothing is taken then.
    const OpenReport names = files::PasteText(program, 4, "STO 01 RCL 02\r\n");
    EXPECT_EQ(names.added, 4);
    const OpenReport refused = files::PasteText(program, 8, "Loop: RCL 01 x 2\r\n");
    EXPECT_EQ(refused.added, 0);
    EXPECT_EQ(refused.refusedCount, 2u);
}

// Lines copied from a listing, of every kind, paste back as they were: only
// a step's number follows from where it lands, and the lines after them
// move down as far. Lines without a step number are never renumbered.
TEST_F(ListingFileTest, LinesCopiedFromAListingPasteBackAsTheyWere) {
    const Lines copied = {
        "000 42 STO",            // a step
        "001 05 05 ",            // an operand, shown as it was, wherever it lands
        "002 00 0",              // Insert's placeholder
        "STO 01 RCL 02",         // a line of names, taken whole
        "Loop: RCL 01 x 2",      // text with names that are no key's
        "my routine // note",    // text with a comment in it
        "006 76 LBL  start here", // a step with text after it
        "12 34",                 // another program's line
        "caf\xE9 noir",           // Latin-1
        "caf\xC3\xA9 noir",        // UTF-8
        "\xEF\xBB\xBFmarked",       // a byte-order mark of its own
    };
    type({"85", "91"});
    // Before a line that has no number, they take the number of the next
    // step after it.
    program.lines.insert(program.lines.begin() + 1, "a note");
    const OpenReport report = files::PasteListing(program, 1, WriteListing(copied, false));
    EXPECT_EQ(report.added, int(copied.size()));
    EXPECT_EQ(report.leftOutCount, 0u);
    Lines expected = {"000 85 +  ", "001 42 STO", "002 05 05 ", "003 00 0",
                      "STO 01 RCL 02", "Loop: RCL 01 x 2", "my routine // note",
                      "007 76 LBL  start here", "12 34", "caf\xE9 noir", "caf\xC3\xA9 noir",
                      "\xEF\xBB\xBFmarked", "a note", "012 91 R/S"};
    EXPECT_EQ(program.lines, expected);
    // A listing that holds only them: the very same bytes again.
    program.clear();
    files::PasteListing(program, 0, WriteListing(copied, false));
    EXPECT_EQ(WriteListing(program.lines, false), WriteListing(copied, false));
}

// Offered as a listing's lines by another program, lines no listing holds
// are read as Open reads them: what the listing then holds, Save and Open
// give back.
TEST_F(ListingFileTest, LinesNoListingHoldsAreReadAsOpenReadsThem) {
    files::PasteListing(program, 0, "// a comment\r\n\r\n   \r\n 42 \r\nnotes\r\n");
    EXPECT_EQ(program.lines, (Lines{"000 42 STO", "notes"}));
}

TEST_F(ListingFileTest, PastingNeverPassesStep999) {
    program.FirstStep = "995";
    type({"85", "85", "85"}); // 995 to 997
    const OpenReport report = files::PasteText(program, 1, "42\n43\n44\n45\n");
    EXPECT_EQ(program.lines,
              (Lines{"995 85 +  ", "996 42 STO", "997 43 43 ", "998 85 +  ", "999 85 +  "}));
    EXPECT_EQ(report.added, 2);
    ASSERT_EQ(report.leftOutCount, 2u);
    EXPECT_EQ(report.leftOut[0].line, 3u);
    EXPECT_EQ(report.leftOut[0].reason, files::LeftOutReason::PastStep999);
}

} // namespace
