/*
 * Tests the settings reader in three layers: ProfileString finds one key in INI-style text,
 * DecodeSettings turns a file's raw bytes into UTF-8 text, and ApplySettings writes the Language
 * section into a fresh mnemonic table. Each table of cases feeds a parameterized suite whose tests
 * are named after the cases, and PrintTo keeps gtest's messages to that name instead of the raw
 * bytes. The last tests build seeded random files, either from every byte value or from pieces the
 * reader reacts to, and check that each slot keeps its fixed width however those pieces fall.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;

namespace {

enum class ByteOrder { Little, Big };

// The file a Windows editor saves as "Unicode": the byte order mark, then each
// UTF-16 unit in the given order.
std::string Utf16File(ByteOrder order, std::u16string_view text) {
    std::string bytes = order == ByteOrder::Little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        // Each unit splits into its low and high byte; little-endian puts the low byte first, so
        // 0x0041 becomes 41 00, and big-endian gives 00 41.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += order == ByteOrder::Little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

// ---- Reading key values ----------------------------------------------------

struct ReaderCase {
    const char* name;
    std::string text;
    std::optional<std::string> value; // of key V05 in `section`
    // Only BracketInsideSectionName overrides it, to look up a section whose name holds a bracket.
    const char* section = "Language";
};

// gtest names each case after it rather than dumping its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileStringRules : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ProfileStringRules, FindsTheValue) {
    // A nullopt value expects the key to be reported missing, while an empty string expects it
    // present with no value, as in EmptyValue and LineWithoutEqualsNamesKeyWithoutValue.
    EXPECT_EQ(files::ProfileString(GetParam().text, GetParam().section, "V05"), GetParam().value);
}

// The cases pin down which characters count as blanks around names and values (space, tab,
// vertical tab, form feed, Ctrl-Z), that quotes are stripped only as a matching pair, and that the
// first matching key in the first matching section wins, with a later section of the same name
// never read.
const ReaderCase ReaderCases[] = {
    {"Plain", "[Language]\nV05=ABC\n", "ABC"},
    {"SectionCase", "[lAnGuAgE]\nV05=ABC\n", "ABC"},
    {"KeyCase", "[Language]\nv05=ABC\n", "ABC"},
    {"BlanksAroundNamesAndValue", " \t[ Language\t]\t\n \tV05 \t= \tA B\t \n", "A B"},
    {"VerticalTabsAroundNamesAndValue", "\v[\vLanguage\v]\v\n\v;V05=X\n\vV05\v=\vA\vB\v\n", "A\vB"},
    {"VerticalTabsInsideQuotesKept", "[Language]\nV05=\v\"\vA\v\"\v\n", "\vA\v"},
    {"FormFeedsAndCtrlZAroundNamesAndValue",
     "\f[\x1ALanguage\f]\x1A\n\x1A;V05=X\n\fV05\x1A=\fA\x1A"
     "B\f\x1A\n",
     "A\x1A"
     "B"},
    {"FormFeedsAndCtrlZInsideQuotesKept", "[Language]\nV05=\x1A\"\fA\x1A\"\f\n", "\fA\x1A"},
    {"DoubleQuotesKeepInnerBlanks", "[Language]\nV05= \" A \" \n", " A "},
    {"SingleQuotes", "[Language]\nV05='ABC'\n", "ABC"},
    {"MismatchedQuotesStay", "[Language]\nV05=\"ABC'\n", "\"ABC'"},
    {"LoneQuoteStays", "[Language]\nV05=\"\n", "\""},
    {"EmptyQuotes", "[Language]\nV05=\"\"\n", ""},
    {"EmptyValue", "[Language]\nV05=  \n", ""},
    {"CommentLines", "[Language]\n;V05=X\n \t; V05=Y\nV05=ABC\n", "ABC"},
    {"CommentedSectionHeader", ";[Language]\nV05=X\n", std::nullopt},
    {"CommasKept", "[Language]\nV05=A,B,C\n", "A,B,C"},
    {"LaterEqualsSignsKept", "[Language]\nV05==A=B\n", "=A=B"},
    {"FirstKeyWins", "[Language]\nV05=ABC\nv05=XYZ\n", "ABC"},
    {"FirstSectionWins", "[Language]\nV05=ABC\n[Language]\nV05=XYZ\n", "ABC"},
    {"LaterSectionOfSameNameNeverRead", "[Language]\nV06=X\n[LANGUAGE]\nV05=XYZ\n", std::nullopt},
    {"KeyInOtherSection", "[Other]\nV05=X\n[Language]\nV06=Y\n", std::nullopt},
    {"SectionEndsAtNextHeader", "[Language]\n[Other]\nV05=X\n", std::nullopt},
    {"KeyBeforeAnySection", "V05=X\n[Language]\n", std::nullopt},
    {"MissingSection", "[Languages]\nV05=X\n", std::nullopt},
    {"TextAfterHeaderIgnored", "[Language] ; mnemonics\nV05=ABC\n", "ABC"},
    {"HeaderWithoutBracketStartsNoSection", "[Other]\n[ Language \nV05=X\n", std::nullopt},
    {"HeaderWithoutBracketKeepsSection", "[Language]\nV04=X\n[Other\nV05=X\n", "X"},
    {"HeaderWithoutBracketButEqualsKeepsSection", "[Language]\n[Other=V05\nV05=X\n", "X"},
    {"SectionNameRunsToLastBracket", "[Language]]\nV05=X\n[Language]\nV05=Y\n", "Y"},
    {"BracketInsideSectionName", "[ Lang]uage ]\t; notes\nV05=X\n", "X", "Lang]uage"},
    {"LineWithoutEqualsNamesKeyWithoutValue", "[Language]\n v05 \nV05=ABC\n", ""},
    {"BlankInsideKeyNameDiffers", "[Language]\nV 05=X\n", std::nullopt},
    {"CrOnlyLineEnds", "[Language]\rV04=X\rV05=ABC\r", "ABC"},
    {"CrLfLineEnds", "[Language]\r\nV04=X\r\nV05=ABC\r\n", "ABC"},
    {"NoFinalLineEnd", "[Language]\nV05=ABC", "ABC"},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBF[Language]\nV05=ABC\n", "ABC"},
    {"EmptyText", "", std::nullopt},
};

// The name generator uses each case's name, so names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ini, ProfileStringRules, ::testing::ValuesIn(ReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Decoding the file's bytes ---------------------------------------------

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
};
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeSettingsBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeSettingsBytes, GivesUtf8Text) {
    // In these cases, a UTF-16LE mark makes the decoder convert units to UTF-8, dropping an odd
    // last byte and turning each unpaired surrogate into one fixed three-byte sequence. Otherwise
    // the bytes are kept as they are when all of them are valid UTF-8, and every byte is read as
    // Latin-1 when any is not. A leading UTF-8 mark is kept in the first case and dropped in the
    // second.
    EXPECT_EQ(files::DecodeSettings(GetParam().bytes), GetParam().text);
}

// Each invalid sequence sits next to a valid "é", which then reads as Latin-1
// too: the whole file is decoded one way.
const DecodeCase DecodeCases[] = {
    {"Ascii", "V05=ABC", "V05=ABC"},
    {"ValidUtf8Kept", "\x01\x7F\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
     "\x01\x7F\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"},
    {"Latin1Byte", "\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
    {"HighestLatin1Byte", "\xFF", "\xC3\xBF"},
    {"Overlong", "\xC3\xA9\xC0\xAF", "\xC3\x83\xC2\xA9\xC3\x80\xC2\xAF"},
    {"OverlongThreeBytes", "\xC3\xA9\xE0\x80\xAF", "\xC3\x83\xC2\xA9\xC3\xA0\xC2\x80\xC2\xAF"},
    {"Surrogate", "\xC3\xA9\xED\xA0\x80", "\xC3\x83\xC2\xA9\xC3\xAD\xC2\xA0\xC2\x80"},
    {"BeyondUnicode", "\xC3\xA9\xF4\x90\x80\x80",
     "\xC3\x83\xC2\xA9\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
    {"CutSequence", "\xC3\xA9\xE6\x97", "\xC3\x83\xC2\xA9\xC3\xA6\xC2\x97"},
    {"LoneContinuation", "\xC3\xA9\x80", "\xC3\x83\xC2\xA9\xC2\x80"},
    {"NulKept", "A\0B"s, "A\0B"s},
    {"Utf8MarkKeptOnUtf8", "\xEF\xBB\xBFV\xC3\xA9", "\xEF\xBB\xBFV\xC3\xA9"},
    {"Utf8MarkDroppedBeforeLatin1", "\xEF\xBB\xBF[\xE9", "[\xC3\xA9"},
    {"Utf16LeMarkOnly", "\xFF\xFE", ""},
    {"Utf16Le", "\xFF\xFEV\0=\0\xE9\0\xE5\x65\0\0\n\0"s, "V=\xC3\xA9\xE6\x97\xA5\0\n"s},
    {"Utf16LeSurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
    {"Utf16LeLoneHighSurrogate", "\xFF\xFE\x3D\xD8\x41\x00"s,
     "\xEF\xBF\xBD"
     "A"},
    {"Utf16LeHighSurrogateLast", "\xFF\xFE\x41\x00\x3D\xD8"s, "A\xEF\xBF\xBD"},
    {"Utf16LeLowSurrogateFirst", "\xFF\xFE\x00\xDE\x3D\xD8\x00\xDE"s,
     "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    {"Utf16LeOddLastByteDropped", "\xFF\xFE\x41\x00\x42"s, "A"},
    {"Utf16LeHighSurrogateThenOddByte", "\xFF\xFE\x3D\xD8\x00"s, "\xEF\xBF\xBD"},
};

INSTANTIATE_TEST_SUITE_P(Ini, DecodeSettingsBytes, ::testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Applying the file to the mnemonic table -------------------------------

keycodes::MnemoTable FreshTable() {
    keycodes::MnemoTable table{};
    keycodes::InitMnemo(table);
    return table;
}

struct SlotChange {
    int slot;
    std::string text;
};

// Every slot must be the built-in one except those listed.
void ExpectDefaultsExcept(const keycodes::MnemoTable& table,
                          const std::vector<SlotChange>& changes) {
    // Both the table under test and this expected table start from InitMnemo, so every slot that a
    // case does not list must match the built-in text.
    keycodes::MnemoTable expected = FreshTable();
    for (const auto& [slot, text] : changes)
        expected[slot] = text;
    // Checks every slot, not just the listed ones, to catch a file that changes a slot it should
    // not; the slot number is streamed so a failure names it.
    for (int slot = 0; slot < keycodes::MnemoSlots; ++slot)
        EXPECT_EQ(table[slot], expected[slot]) << "slot " << slot;
}

struct ApplyCase {
    const char* name;
    std::string file;
    std::vector<SlotChange> changes;
};

void PrintTo(const ApplyCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplySettingsFile : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplySettingsFile, ChangesOnlyTheNamedSlots) {
    keycodes::MnemoTable table = FreshTable();
    files::ApplySettings(table, GetParam().file);
    ExpectDefaultsExcept(table, GetParam().changes);
}

// The seven slots that Notation=RPN sets. RpnNotationAfterVKeys shows they override V keys
// wherever those appear, while slot 33 keeps its V key.
const std::vector<SlotChange> RpnChanges = {
    {24, "CLX"}, {32, "X/Y"}, {53, "DWN"}, {54, "LTX"}, {67, "X=Y"}, {77, "X>Y"}, {95, "[E]"},
};

// A value is cut or padded with blanks to three characters, counted per character and not per
// byte, and a character beyond Latin-1 becomes '?'. Slots hold one byte per character. Keys V00 to
// V99 and V100 to V125 reach a slot, while V5, V005, V099 and V126 are never read. A NUL ends a
// value, or a key name, with the rest of that line ignored.
const ApplyCase ApplyCases[] = {
    {"EmptyFile", "", {}},
    {"LongValueCut", "[Language]\nV05=ABCD\n", {{5, "ABC"}}},
    {"OneCharacterPadded", "[Language]\nV07=X\n", {{7, "X  "}}},
    {"TwoCharactersPadded", "[Language]\nV07=XY\n", {{7, "XY "}}},
    {"FirstAndLastSlot", "[Language]\nV00=ZER\nV125=END\n", {{0, "ZER"}, {125, "END"}}},
    {"SlotWithoutDefault", "[Language]\nV117=NEW\n", {{117, "NEW"}}},
    {"FirstKeyWins", "[Language]\nV05=ABC\nv05=XYZ\n", {{5, "ABC"}}},
    {"OtherDigitCountsNeverRead", "[Language]\nV5=Q\nV005=Q\nV099=Q\nV126=Q\n", {}},
    {"LowercaseKeyAndQuotes", "[Language]\nv24=\"CLX\"\n", {{24, "CLX"}}},
    {"EmptyValueLeavesSlot", "[Language]\nV24=\n", {}},
    {"ValueEndsAtNul", "[Language]\nV24=\0CLX\nV25=A\0B\n"s, {{25, "A  "}}},
    {"KeyNameEndsAtNul", "[Language]\nV05\0x=AB\nV07 \0=CD\n"s, {{5, "AB "}, {7, "CD "}}},
    {"OtherSectionIgnored", "[Other]\nV05=ABC\n", {}},
    {"RpnNotationAfterVKeys",
     "[Language]\nV24=ABC\nNotation=RPN\nV32=ABC\nV33=ABC\n",
     {{24, "CLX"},
      {32, "X/Y"},
      {33, "ABC"},
      {53, "DWN"},
      {54, "LTX"},
      {67, "X=Y"},
      {77, "X>Y"},
      {95, "[E]"}}},
    {"RpnNotationAnyCase", "[Language]\n notation = 'rpn' \n", RpnChanges},
    {"FirstNotationWins", "[Language]\nNotation=RPN\nNotation=ALG\n", RpnChanges},
    {"OtherNotation", "[Language]\nNotation=RPN2\n", {}},
    {"Latin1File", "[Language]\nV05=\xE9t\xE9\n", {{5, "\xE9t\xE9"}}},
    {"Utf8File", "[Language]\nV05=\xC3\xA9t\xC3\xA9\n", {{5, "\xE9t\xE9"}}},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF[Language]\nV05=\xC3\xA9\n", {{5, "\xE9  "}}},
    // One stray Latin-1 byte anywhere makes the whole file Latin-1.
    {"MixedFileReadAsLatin1", "; caf\xE9\n[Language]\nV05=\xC3\xA9\n", {{5, "\xC3\xA9 "}}},
    {"BeyondLatin1", "[Language]\nV05=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", {{5, "???"}}},
    {"CharactersNotBytes",
     "[Language]\nV05=\xF0\x9F\x98\x80"
     "AB\n",
     {{5, "?AB"}}},
    {"HeaderWithoutBracketIgnored", "[Language\nV05=ABC\n", {}},
    // A key's first line, even without '=', is the one that counts.
    {"LineWithoutEqualsLeavesSlot", "[Language]\nV05\nV05=ABC\nNotation\nNotation=RPN\n", {}},
    {"VerticalTabs", "[Language]\n\vV05\v=\vABC\v\n", {{5, "ABC"}}},
    {"Utf8MarkOnLatin1File", "\xEF\xBB\xBF[Language]\nV05=\xE9t\xE9\n", {{5, "\xE9t\xE9"}}},
    {"Utf16LeFile",
     Utf16File(ByteOrder::Little,
               u"[Language]\r\nV05=\u00E9\u65E5\r\nV06=\U0001F600XY\r\nV07=A\r\n"),
     {{5, "\xE9? "}, {6, "?XY"}, {7, "A  "}}},
    {"Utf16BeFileIgnored", Utf16File(ByteOrder::Big, u"[Language]\r\nV05=ABC\r\n"), {}},
};

INSTANTIATE_TEST_SUITE_P(Ini, ApplySettingsFile, ::testing::ValuesIn(ApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A string of `count` pieces picked at random, the same for the same seed.
template <typename Text>
Text RandomText(std::size_t count, const std::vector<Text>& pieces, unsigned seed) {
    std::mt19937 engine(seed);
    // mt19937's sequence is fixed by the standard, so a seed repeats its text with the same
    // standard library. pieces must not be empty, or size() - 1 wraps around.
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    Text text;
    for (std::size_t n = 0; n < count; ++n)
        text += pieces[pick(engine)];
    return text;
}

std::vector<std::string> AllBytes() {
    std::vector<std::string> bytes;
    // One single-byte string for each value from 0 to 255, NUL included, so the random text can
    // hold any byte.
    for (int byte = 0; byte < 256; ++byte)
        bytes.emplace_back(1, static_cast<char>(byte));
    return bytes;
}

TEST(ApplySettingsFile, ReadsTheSectionAfterBinaryGarbage) {
    keycodes::MnemoTable table = FreshTable();
    // 64 KiB of bytes from seed 7 come first; the newline puts the header at the start of a line,
    // and only V05 may change the table.
    files::ApplySettings(table, RandomText(64 * 1024, AllBytes(), 7) + "\n[Language]\nV05=ABC\n");
    ExpectDefaultsExcept(table, {{5, "ABC"}});
}

// Every slot that has a text keeps exactly three bytes and no NUL.
::testing::AssertionResult SlotsThreeBytesWide(const keycodes::MnemoTable& table) {
    for (int slot = 0; slot < keycodes::MnemoSlots; ++slot) {
        const std::string& text = table[slot];
        // Slots below DefaultSlots always have a built-in text, so they must stay exactly
        // TextWidth bytes; later slots may also stay empty when no file sets them.
        const bool hasText = slot < keycodes::DefaultSlots || !text.empty();
        if (hasText && text.size() != keycodes::TextWidth)
            return ::testing::AssertionFailure() << "slot " << slot << " is " << text.size();
        if (text.find('\0') != std::string::npos)
            return ::testing::AssertionFailure() << "slot " << slot << " holds a NUL";
    }
    return ::testing::AssertionSuccess();
}

// Files made of the pieces that matter to the reader, whatever they hold.
TEST(ApplySettingsFile, KeepsSlotsThreeBytesWide) {
    // clang-format off
    const std::vector<std::string> pieces = {
        "\n[Language]\n", "\n[Other]\n", "\nV05=", "\r v117 = ", "\r\nV125=", "\nNotation=",
        "RPN", "=", "\"", "'", " ", "\t", "\n", ";", "[", "]", "A", "ABCD", "\xE9", "\xC3\xA9",
        "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xFF", "\x80", "\xEF\xBB\xBF", "\0"s,
    };
    // clang-format on
    for (unsigned seed = 0; seed < 2000; ++seed) {
        keycodes::MnemoTable table = FreshTable();
        // seed % 41 gives files of 0 to 40 pieces, all after a Language header; the ASSERT stops
        // at the first seed that breaks the rule and names it.
        files::ApplySettings(table, "[Language]" + RandomText(seed % 41, pieces, seed));
        ASSERT_TRUE(SlotsThreeBytesWide(table)) << "seed " << seed;
    }
}

// The same for UTF-16LE files, with surrogates in any order and an odd last
// byte in every other file.
TEST(ApplySettingsFile, KeepsSlotsThreeBytesWideInUtf16Files) {
    // clang-format off
    const std::vector<std::u16string> pieces = {
        u"\n[Language]\n", u"\r\nV05=", u"\nv117 = ", u"\nV125=", u"\nNotation=", u"RPN",
        u"=", u"\"", u" ", u"\v", u"[", u"]", u"A", u"ABCD", u"\u00E9", u"\u65E5", u"\uFEFF",
        std::u16string(1, u'\xD83D'), std::u16string(1, u'\xDE00'), std::u16string(1, u'\0'),
    };
    // clang-format on
    for (unsigned seed = 0; seed < 2000; ++seed) {
        const std::u16string text = u"[Language]" + RandomText(seed % 41, pieces, seed);
        // Odd seeds append one stray byte after the UTF-16 units; the surrogate pieces may pair,
        // stand alone or come reversed.
        const std::string oddByte = seed % 2 ? "\x3D" : "";
        keycodes::MnemoTable table = FreshTable();
        files::ApplySettings(table, Utf16File(ByteOrder::Little, text) + oddByte);
        ASSERT_TRUE(SlotsThreeBytesWide(table)) << "seed " << seed;
    }
}

// A value far longer than a slot, a stray byte that makes the file Latin-1,
// and many lines after it: the key past them is still found.
TEST(ApplySettingsFile, ReadsPastALongValueAndManyLines) {
    // The 0xFF after 300 Z's makes the whole file Latin-1, and slot 5 keeps only the first three
    // characters.
    std::string file = "[Language]\nV05=" + std::string(300, 'Z') + "\xFF\n";
    for (int line = 0; line < 50; ++line)
        file += "; filler\r\n";
    file += "V06=DEF\n";

    keycodes::MnemoTable table = FreshTable();
    files::ApplySettings(table, file);
    ExpectDefaultsExcept(table, {{5, "ZZZ"}, {6, "DEF"}});
}

} // namespace
