/*
 * Tests the recovery file format: a versioned text layout with named fields in a fixed order,
 * texts prefixed by their byte length, and a closing line that holds a 64-bit FNV-1a checksum of
 * everything before it. Hand-picked and seeded random states are written with WriteRecovery and
 * must read back equal through ReadRecovery, with FitsRecovery and the size bounds checked at
 * their exact edges. Damaged files are made from one valid sample by replacing, cutting or
 * resealing its bytes, and each must be refused with the expected RecoveryDamage and an empty
 * state. The PrintTo overloads in namespace files let gtest print damage names and escaped,
 * shortened states in failure messages.
 */
#include "core/state/recovery.h"

#include "core/disk/hash.h"
#include "core/listing/listingfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using files::RecoveryDamage;
using files::RecoveryState;
using namespace std::string_literals;

namespace files {

// Failures name the damage, and show a state's texts escaped and cut short
// rather than dump megabytes of raw bytes.
void PrintTo(RecoveryDamage damage, std::ostream* out) {
    // Indexed by the enumerator's integer value, so the names must stay in the same order as the
    // enumerators of RecoveryDamage.
    static const char* const Names[] = {"None",      "Empty",     "NotRecovery", "WrongVersion",
                                        "Truncated", "Malformed", "BadChecksum", "TooLarge"};
    *out << Names[static_cast<int>(damage)];
}

// Shows each text as at most its first 40 bytes, with the full size added when it is longer, and
// at most the first four lines. For example, "a\nb" prints as "a\x0ab".
void PrintTo(const RecoveryState& state, std::ostream* out) {
    const auto shown = [out](std::string_view text) {
        *out << '"';
        // substr(0, 40) on a shorter view keeps the whole text, so short texts are printed in
        // full.
        for (const char ch : text.substr(0, 40)) {
            const auto byte = static_cast<unsigned char>(ch);
            // Quote and backslash are escaped as well, so a printed text cannot be mistaken for
            // its own closing quote or for an escape.
            if (byte >= 0x20 && byte < 0x7F && ch != '"' && ch != '\\')
                *out << ch;
            else
                *out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(byte)
                     << std::dec;
        }
        *out << (text.size() > 40 ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"");
    };
    *out << "{first step ";
    shown(state.firstStep);
    *out << ", name ";
    shown(state.fileName);
    *out << ", modified " << state.modified << ", changed at " << state.changedAt << ", "
         << state.lines.size() << " lines";
    // Stops at four lines, so a state with thousands of lines still prints as one short line.
    for (std::size_t n = 0; n < state.lines.size() && n < 4; ++n) {
        *out << (n == 0 ? ": " : ", ");
        shown(state.lines[n]);
    }
    *out << (state.lines.size() > 4 ? ", ...}" : "}");
}

} // namespace files

namespace {

// The two extremes of a signed 64-bit time. Earliest has the longest decimal form, 20 characters
// with its minus sign.
constexpr std::int64_t Earliest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Latest = std::numeric_limits<std::int64_t>::max();

// Arguments are given in the order of the aggregate's fields: lines, first step, file name,
// modified flag, time.
RecoveryState State(std::vector<std::string> lines, std::string firstStep, std::string fileName,
                    bool modified, std::int64_t changedAt) {
    return RecoveryState{std::move(lines), std::move(firstStep), std::move(fileName), modified,
                         changedAt};
}

// A short listing saved under a name and changed since.
RecoveryState Sample() {
    // Two lines: "000 76 Cx " is 10 bytes and "note" is 4. The layout test and every damage row
    // are built from this state.
    return State({"000 76 Cx ", "note"}, "000", "/home/ana/sum.lst", true, 1700000000);
}

// The longest first step and name a file takes, and the longest time.
RecoveryState FieldsAtTheirBounds(std::vector<std::string> lines = {}) {
    // Pairs the longest first step and name with Earliest, the time with the most digits, so the
    // frame around the lines is as large as it can be.
    return State(std::move(lines), std::string(files::MaxRecoveryFirstStepBytes, '9'),
                 std::string(files::MaxRecoveryNameBytes, '/'), true, Earliest);
}

// Sixteen lowercase hex digits with zeros in front: the same form the closing line uses, which
// Sealed relies on.
std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << value;
    return out.str();
}

// ---- The fingerprint -------------------------------------------------------

static_assert(files::ContentHash("a") == 0xaf63dc4c8601ec8cu, "usable where a constant is needed");

// Compares hex strings rather than numbers, so a failure prints both hashes in the form they take
// in a file.
TEST(ContentHash, IsSixtyFourBitFnv1a) {
    const struct {
        std::string_view bytes;
        std::uint64_t hash;
    } known[] = {
        {"", 0xcbf29ce484222325u},
        {"a", 0xaf63dc4c8601ec8cu},
        {"foobar", 0x85944171f73967e8u},
    };
    for (const auto& row : known)
        EXPECT_EQ(Hex(files::ContentHash(row.bytes)), Hex(row.hash)) << '"' << row.bytes << '"';
}

// The fixed seed makes every run try the same 200 strings.
TEST(ContentHash, AnyChangedByteChangesIt) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 1 to 64 and are never 0, so the modulo by bytes.size() below never
        // divides by zero.
        std::string bytes(1 + round % 64, '\0');
        for (char& ch : bytes)
            ch = static_cast<char>(byte(random));
        const std::uint64_t before = files::ContentHash(bytes);
        std::string changed = bytes;
        const std::size_t at = random() % bytes.size();
        // XOR with a value from 1 to 255 is never 0, so the chosen byte always ends up different.
        changed[at] = static_cast<char>(changed[at] ^ (1 + byte(random) % 255));
        EXPECT_NE(files::ContentHash(changed), before) << "round " << round << ", byte " << at;
    }
}

// ---- The layout ------------------------------------------------------------

// Other versions of the program read these bytes: a change to them is a new
// version.
TEST(RecoveryFormat, NamesEachFieldAndPutsLengthsBeforeTexts) {
    // Each text is written as its byte length, a colon and the bytes themselves: "000" becomes
    // "3:000" and the line "000 76 Cx " becomes "10:000 76 Cx ". A newline follows every field.
    EXPECT_EQ(files::WriteRecovery(Sample()), "VARNIC-RECOVERY 1\n"
                                              "first-step 3:000\n"
                                              "file-name 17:/home/ana/sum.lst\n"
                                              "modified 1\n"
                                              "changed-at 1700000000\n"
                                              "lines 2\n"
                                              "10:000 76 Cx \n"
                                              "4:note\n"
                                              "end daa3ca6e0d95b343\n");
}

// ---- Writing and reading back ----------------------------------------------

struct RoundTripCase {
    const char* name;
    RecoveryState state;
};
// Lets gtest name the case in failure messages instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class RecoveryRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// FitsRecovery is checked first, so a case that lies outside the bounds fails on its own line
// rather than as a failed round trip.
TEST_P(RecoveryRoundTrip, ReadsBackTheState) {
    const RecoveryState& state = GetParam().state;
    EXPECT_TRUE(files::FitsRecovery(state));
    const files::RecoveryRead read = files::ReadRecovery(files::WriteRecovery(state));
    EXPECT_EQ(read.damage, RecoveryDamage::None);
    EXPECT_EQ(read.state, state);
}

// All 256 byte values from 0 to 255 in ascending order, NUL and the bytes above 0x7F included.
std::string EveryByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

// The cases that use the s suffix keep their embedded NULs; a plain literal would end the
// std::string at its first NUL. LinesLookingLikeFields checks that length prefixes keep texts from
// being read as field lines.
const RoundTripCase RoundTripCases[] = {
    {"EmptyListing", State({}, "000", "", true, 0)},
    {"Untitled", State({"000 76 Cx ", "001 11 +  "}, "000", "", true, 1700000000)},
    {"SavedAndUnchanged", State({"000 76 Cx "}, "000", "/home/ana/sum.lst", false, 1700000000)},
    {"NameNotUtf8", State({"x"}, "000", "/home/ana/\xE9t\xE9\xFF\xC3.lst", true, 1)},
    {"NameWithLfAndNul", State({"x"}, "000", "/tmp/a\nb\0c.lst"s, true, 1)},
    {"NulBytes", State({"\0"s, "a\0b"s, "\0\0\0"s}, "000", "a.lst", true, 1)},
    {"CrAndLf", State({"\r", "\n", "\r\n", "a\rb\nc", "\n\n"}, "000", "a.lst", true, 1)},
    {"EmptyLines", State({"", "", ""}, "000", "a.lst", true, 1)},
    {"EveryByteValue", State({EveryByte()}, "000", EveryByte(), true, 1)},
    {"LinesLookingLikeFields",
     State({"end 0000000000000000", "VARNIC-RECOVERY 1", "lines 5", "3:abc", "-1"}, "000", "", true,
           1)},
    {"VeryLongLine", State({std::string(1 << 20, 'x') + "\r\n\0"s, "y"}, "000", "", true, 1)},
    {"FirstStepNotANumber", State({"x"}, "1A\n\0 "s, "", true, 1)},
    {"FirstStepEmpty", State({"x"}, "", "", true, 1)},
    {"FieldsAtTheirBounds", FieldsAtTheirBounds({"000 76 Cx "})},
    {"EarliestTime", State({}, "000", "", true, Earliest)},
    {"LatestTime", State({}, "000", "", false, Latest)},
    {"BeforeTheEpoch", State({}, "000", "", true, -1)},
};

// The case name becomes the test's suffix, so each name must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryRoundTrip, ::testing::ValuesIn(RoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Random states, their texts drawn mostly from the bytes the format gives a
// meaning to: digits, colons, LF, and CR and NUL besides.
class StateMaker {
public:
    // Seeded, so a given seed yields the same states on every run.
    explicit StateMaker(std::uint64_t seed)
        : random(seed) {}

    // Length runs from 0 to longest inclusive. A quarter of the bytes are any value, a quarter are
    // drawn from CR, LF, NUL, colon and minus, and half are digits.
    std::string bytes(std::size_t longest) {
        std::string text(random() % (longest + 1), '\0');
        for (char& ch : text) {
            switch (random() % 4) {
            case 0:
                ch = static_cast<char>(random() % 256);
                break;
            case 1:
                // The literal holds five characters with NUL in the middle, and the index is taken
                // modulo 5, so NUL can be picked like the others.
                ch = "\r\n\0:-"[random() % 5];
                break;
            default:
                ch = static_cast<char>('0' + random() % 10);
                break;
            }
        }
        return text;
    }

    RecoveryState state() {
        RecoveryState made;
        // Up to 39 lines. One line in eight runs up to 300 bytes, so some length prefixes have
        // three digits.
        made.lines.resize(random() % 40);
        for (std::string& line : made.lines)
            line = bytes(random() % 8 == 0 ? 300 : 12);
        made.firstStep = bytes(random() % 8 == 0 ? files::MaxRecoveryFirstStepBytes : 4);
        // bytes(0) always yields an empty string, so one name in four is empty.
        made.fileName = bytes(random() % 4 == 0 ? 0 : 100);
        made.modified = random() % 2 == 0;
        // random() cast to a signed value may come out negative, so ordinary negative times are
        // drawn as well as the listed edges.
        const std::int64_t times[] = {0, -1, Earliest, Latest, static_cast<std::int64_t>(random())};
        made.changedAt = times[random() % 5];
        return made;
    }

    // Small enough that every change of every byte can be tried.
    RecoveryState smallState() {
        // At most 5 lines of 12 bytes, a 4-byte first step and a 20-byte name, which keeps the
        // byte-by-byte damage tests, with 255 reads per byte, quick.
        RecoveryState made;
        made.lines.resize(random() % 6);
        for (std::string& line : made.lines)
            line = bytes(12);
        made.firstStep = bytes(4);
        made.fileName = bytes(20);
        made.modified = random() % 2 == 0;
        made.changedAt = static_cast<std::int64_t>(random());
        return made;
    }

private:
    std::mt19937_64 random;
};

// ASSERT stops at the first failing round and reports its number; with the fixed seed that round
// can be reproduced.
TEST(RecoveryRoundTripProperty, RandomStatesReadBack) {
    StateMaker maker(11);
    for (int round = 0; round < 300; ++round) {
        const RecoveryState state = maker.state();
        ASSERT_TRUE(files::FitsRecovery(state)) << "round " << round;
        const files::RecoveryRead read = files::ReadRecovery(files::WriteRecovery(state));
        ASSERT_EQ(read.damage, RecoveryDamage::None) << "round " << round;
        ASSERT_EQ(read.state, state) << "round " << round;
    }
}

// ---- What fits -------------------------------------------------------------

// The bound on a recovery file rests on this: its lines take at most 3/2 of
// what the listing takes saved, whatever their lengths, and everything else
// fits in the frame. Enough empty and one-byte lines that a single byte more
// for each would pass the frame's slack.
struct ShapeCase {
    const char* name;
    // Byte length of every line in the listing.
    std::size_t lineBytes;
    // How many such lines the listing holds.
    std::size_t count;
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class RecoverySize : public ::testing::TestWithParam<ShapeCase> {};

// saved is the size of the same lines written as a listing. The recovery file may take the largest
// frame plus half again that size.
TEST_P(RecoverySize, StaysWithinHalfAgainTheSavedListing) {
    const ShapeCase& shape = GetParam();
    const RecoveryState state = FieldsAtTheirBounds(
        std::vector<std::string>(shape.count, std::string(shape.lineBytes, 'x')));
    const std::size_t saved = files::WriteListing(state.lines, false).size();
    EXPECT_LE(files::WriteRecovery(state).size(), files::MaxRecoveryFrameBytes + saved * 3 / 2);
}

// 9 against 10 and 99 against 100 are where a length prefix gains a digit. Empty and one-byte
// lines, 100000 of each, make the per-line overhead dominate the size.
const ShapeCase ShapeCases[] = {
    {"EmptyLines", 0, 100000},     {"OneByteLines", 1, 100000},
    {"NineByteLines", 9, 50000},   {"TenByteLines", 10, 50000},
    {"LongestOneDigit", 99, 5000}, {"HundredByteLines", 100, 5000},
    {"OneLongLine", 1 << 20, 1},   {"NoLines", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Recovery, RecoverySize, ::testing::ValuesIn(ShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecoverySizeProperty, RandomListingsStayWithinHalfAgainTheSavedListing) {
    StateMaker maker(13);
    for (int round = 0; round < 300; ++round) {
        const RecoveryState state = maker.state();
        const std::size_t saved = files::WriteListing(state.lines, false).size();
        ASSERT_LE(files::WriteRecovery(state).size(), files::MaxRecoveryFrameBytes + saved * 3 / 2)
            << "round " << round;
    }
}

// A file of exactly the largest size is read; one byte more is refused
// before it is looked at.
TEST(RecoveryLimit, TakesTheLargestFileAndRefusesOneByteMore) {
    // Starts from a single empty line, written as "0:" plus a newline. Subtracting one leaves the
    // frame without that one length digit.
    RecoveryState state = FieldsAtTheirBounds({""});
    // Without its line's bytes and the digits of their length.
    const std::size_t frame = files::WriteRecovery(state).size() - 1;
    // room must hold the line's length digits and its bytes. With room 5000, lineBytes is 4996,
    // whose 4 digits bring the total back to 5000; the ASSERT below checks the sum.
    const std::size_t room = files::MaxRecoveryBytes - frame;
    const std::size_t lineBytes = room - std::to_string(room).size();
    state.lines.front().assign(lineBytes, 'x');
    {
        const std::string written = files::WriteRecovery(state);
        ASSERT_EQ(written.size(), files::MaxRecoveryBytes);
        EXPECT_TRUE(files::FitsRecovery(state));
        const files::RecoveryRead read = files::ReadRecovery(written);
        EXPECT_EQ(read.damage, RecoveryDamage::None);
        EXPECT_TRUE(read.state == state);
    }
    // One byte more: FitsRecovery refuses it, yet WriteRecovery still writes it, and reading those
    // bytes reports TooLarge.
    state.lines.front() += 'x';
    EXPECT_FALSE(files::FitsRecovery(state));
    EXPECT_EQ(files::ReadRecovery(files::WriteRecovery(state)).damage, RecoveryDamage::TooLarge);
}

// A single byte past either field's bound is enough for the state not to fit.
TEST(RecoveryLimit, FieldsPastTheirBoundsDoNotFit) {
    RecoveryState longFirstStep = Sample();
    longFirstStep.firstStep.assign(files::MaxRecoveryFirstStepBytes + 1, '9');
    RecoveryState longName = Sample();
    longName.fileName.assign(files::MaxRecoveryNameBytes + 1, '/');
    EXPECT_FALSE(files::FitsRecovery(longFirstStep));
    EXPECT_FALSE(files::FitsRecovery(longName));
}

// ---- Damaged files ---------------------------------------------------------

const std::string Valid = files::WriteRecovery(Sample());

// The sample file up to its closing line.
std::string Content() {
    // rfind picks the last "end ", the closing line, so everything the checksum covers is kept.
    return Valid.substr(0, Valid.rfind("end "));
}

// Content with a closing line that matches it, so that only the damage under
// test can have the file refused.
std::string Sealed(std::string_view content) {
    return std::string(content) + "end " + Hex(files::ContentHash(content)) + "\n";
}

// The checksum of the sample in closing-line form, which the checksum rows trim, lengthen or
// alter.
std::string SampleChecksum() {
    return Hex(files::ContentHash(Content()));
}

// The sample content with a closing line of the given digits.
std::string Closed(std::string_view digits) {
    return Content() + "end " + std::string(digits) + "\n";
}

// The first `from` in the text replaced; throws when there is none, so that
// a row can never quietly test the undamaged file.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The damage rows call this while namespace-scope arrays are being initialized, so a throw
    // there ends the program before any test runs.
    return text.replace(text.find(from), from.size(), to);
}

// The text cut `extra` bytes after the start of `marker`.
std::string CutAt(std::string_view marker, std::size_t extra) {
    // For example, CutAt("3:000", 3) keeps the file up to "3:0", which cuts inside the first step.
    return Valid.substr(0, Valid.find(marker) + extra);
}

std::string WithChecksumInCapitals() {
    std::string file = Valid;
    // The last 17 bytes are the 16 hex digits and the final newline. Only the letters a to f
    // change, since toupper leaves digits as they are.
    for (std::size_t at = file.size() - 17; at < file.size() - 1; ++at)
        file[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(file[at])));
    return file;
}

std::string WithChecksumDigitChanged() {
    std::string file = Valid;
    char& digit = file[file.size() - 2];
    // Swapping between '0' and '1' always changes the last hex digit while keeping it valid hex,
    // so only the checksum comparison can fail.
    digit = digit == '0' ? '1' : '0';
    return file;
}

// Lets WriteRecovery itself produce a file with an over-long field, so the checksum matches and
// only the bound can be at fault.
RecoveryState WithFirstStep(std::string firstStep) {
    RecoveryState state = Sample();
    state.firstStep = std::move(firstStep);
    return state;
}

RecoveryState WithName(std::string name) {
    RecoveryState state = Sample();
    state.fileName = std::move(name);
    return state;
}

struct DamageCase {
    const char* name;
    std::string bytes;
    RecoveryDamage damage;
};
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedRecovery : public ::testing::TestWithParam<DamageCase> {};

// A refused read converts to false, names the expected damage and holds a default-constructed
// state.
TEST_P(DamagedRecovery, IsRefusedAndHandsOverNothing) {
    const files::RecoveryRead read = files::ReadRecovery(GetParam().bytes);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.damage, GetParam().damage);
    EXPECT_EQ(read.state, RecoveryState{});
}

using enum RecoveryDamage;

// Sealed rows recompute the checksum, so the reader reports the format damage they carry rather
// than BadChecksum. Version digits that are valid but different give WrongVersion, while a zero in
// front or a non-number is Malformed. A count or length that runs past the end of the bytes is
// expected as Truncated, but an absurd one is expected as Malformed. OverTheLimit is padded to one
// byte past MaxRecoveryBytes and must give TooLarge.
const DamageCase DamageCases[] = {
    {"Empty", "", Empty},
    {"PlainText", "Hello, world\n", NotRecovery},
    {"BinaryGarbage", "\0\xFF\x01VARNIC-RECOVERY 1\n"s, NotRecovery},
    {"ListingFile", "000 76 Cx \r\n001 11 +  \r\n", NotRecovery},
    {"MagicInSmallLetters", Replaced(Valid, "VARNIC-RECOVERY", "varnic-recovery"), NotRecovery},
    {"MagicRunningIntoVersion", Replaced(Valid, "RECOVERY 1", "RECOVERY1"), NotRecovery},
    {"ByteOrderMarkInFront", "\xEF\xBB\xBF" + Valid, NotRecovery},

    {"NextVersion", Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY 2\n")), WrongVersion},
    {"VersionZero", Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY 0\n")), WrongVersion},
    {"VersionOfManyDigits",
     Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY 123456789012345678901234567890\n")),
     WrongVersion},
    {"VersionWithZeroInFront", Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY 01\n")),
     Malformed},
    {"VersionNotANumber", Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY one\n")), Malformed},
    {"VersionWithFraction", Sealed(Replaced(Content(), "RECOVERY 1\n", "RECOVERY 1.0\n")),
     Malformed},

    {"CutInsideMagic", "VARNIC-RECO", Truncated},
    {"CutAfterMagic", "VARNIC-RECOVERY ", Truncated},
    {"CutBeforeFirstLineEnds", "VARNIC-RECOVERY 1", Truncated},
    {"CutAfterFirstLine", CutAt("first-step", 0), Truncated},
    {"CutInsideFieldName", CutAt("first-step", 5), Truncated},
    {"CutInsideLength", CutAt("17:/home", 1), Truncated},
    {"CutInsideFirstStep", CutAt("3:000", 3), Truncated},
    {"CutInsideName", CutAt("/home/ana", 5), Truncated},
    {"CutBeforeFlag", CutAt("modified 1", 9), Truncated},
    {"CutInsideTime", CutAt("1700000000", 4), Truncated},
    {"CutBeforeLineCount", CutAt("lines 2", 6), Truncated},
    {"CutBetweenLines", CutAt("4:note", 0), Truncated},
    {"CutInsideLine", CutAt("4:note", 4), Truncated},
    {"CutBeforeClosingLine", CutAt("end ", 0), Truncated},
    {"CutInsideChecksum", CutAt("end ", 10), Truncated},
    {"CutBeforeLastLf", Valid.substr(0, Valid.size() - 1), Truncated},

    {"CrLfLineEnd", Sealed(Replaced(Content(), "modified 1\n", "modified 1\r\n")), Malformed},
    {"FieldsOutOfOrder",
     Sealed(Replaced(Replaced(Content(), "first-step 3:000\n", ""), "modified",
                     "first-step 3:000\nmodified")),
     Malformed},
    {"FieldMissing", Sealed(Replaced(Content(), "modified 1\n", "")), Malformed},
    {"UnknownField", Sealed(Replaced(Content(), "modified 1\n", "modified 1\ncolour 3:red\n")),
     Malformed},
    {"TwoBlanksAfterFieldName", Sealed(Replaced(Content(), "first-step ", "first-step  ")),
     Malformed},
    {"LengthWithZeroInFront", Sealed(Replaced(Content(), "3:000", "03:000")), Malformed},
    {"LengthShorterThanText", Sealed(Replaced(Content(), "3:000", "2:000")), Malformed},
    {"LengthLongerThanText", Sealed(Replaced(Content(), "3:000", "4:000")), Malformed},
    {"ColonMissing", Sealed(Replaced(Content(), "3:000", "3 000")), Malformed},
    {"FirstStepPastItsBound",
     files::WriteRecovery(WithFirstStep(std::string(files::MaxRecoveryFirstStepBytes + 1, '9'))),
     Malformed},
    {"NamePastItsBound",
     files::WriteRecovery(WithName(std::string(files::MaxRecoveryNameBytes + 1, '/'))), Malformed},
    {"FlagAWord", Sealed(Replaced(Content(), "modified 1", "modified yes")), Malformed},
    {"FlagTwo", Sealed(Replaced(Content(), "modified 1", "modified 2")), Malformed},
    {"FlagTwoDigits", Sealed(Replaced(Content(), "modified 1", "modified 10")), Malformed},
    {"TimeWithPlus", Sealed(Replaced(Content(), "at 1700000000", "at +1700000000")), Malformed},
    {"TimeWithZeroInFront", Sealed(Replaced(Content(), "at 1700000000", "at 01700000000")),
     Malformed},
    {"TimeMinusZero", Sealed(Replaced(Content(), "at 1700000000", "at -0")), Malformed},
    {"TimeAMinusAlone", Sealed(Replaced(Content(), "at 1700000000", "at -")), Malformed},
    {"TimePastTheLatest", Sealed(Replaced(Content(), "at 1700000000", "at 9223372036854775808")),
     Malformed},
    {"TimeBeforeTheEarliest",
     Sealed(Replaced(Content(), "at 1700000000", "at -9223372036854775809")), Malformed},
    {"FewerLinesThanCounted", Sealed(Replaced(Content(), "lines 2", "lines 3")), Malformed},
    {"MoreLinesThanCounted", Sealed(Replaced(Content(), "lines 2", "lines 1")), Malformed},
    {"LineCountPastTheBytes", Sealed(Replaced(Content(), "lines 2", "lines 5000")), Truncated},
    {"AbsurdLineCount", Sealed(Replaced(Content(), "lines 2", "lines 1000000000000")), Malformed},
    {"LineCountOfManyDigits",
     Sealed(Replaced(Content(), "lines 2", "lines " + std::string(30, '9'))), Malformed},
    {"LineLengthPastTheBytes", Sealed(Replaced(Content(), "4:note", "500:note")), Truncated},
    {"AbsurdLineLength", Sealed(Replaced(Content(), "4:note", "1000000000000000:note")), Malformed},
    {"LineLengthOfManyDigits",
     Sealed(Replaced(Content(), "4:note", std::string(30, '9') + ":note")), Malformed},

    {"ContentChanged", Replaced(Valid, "note", "nose"), BadChecksum},
    {"LineDropped", Replaced(Replaced(Valid, "4:note\n", ""), "lines 2", "lines 1"), BadChecksum},
    {"ChecksumDigitChanged", WithChecksumDigitChanged(), BadChecksum},
    {"ChecksumInCapitals", WithChecksumInCapitals(), Malformed},
    {"ChecksumTooShort", Closed(SampleChecksum().substr(1)), Malformed},
    {"ChecksumTooLong", Closed(SampleChecksum() + "0"), Malformed},
    {"ChecksumNotHex", Closed("g" + SampleChecksum().substr(1)), Malformed},
    {"ClosingLineWithoutBlank", Replaced(Valid, "\nend ", "\nend"), Malformed},
    {"ClosingLineMisspelt", Replaced(Valid, "\nend ", "\nEnd "), Malformed},

    {"TrailingLf", Valid + "\n", Malformed},
    {"TrailingNul", Valid + "\0"s, Malformed},
    {"TwoFilesInOne", Valid + Valid, Malformed},
    {"OverTheLimit", Valid + std::string(files::MaxRecoveryBytes + 1 - Valid.size(), '\n'),
     TooLarge},
};

// Case names become test names, as for the round-trip suite.
INSTANTIATE_TEST_SUITE_P(Recovery, DamagedRecovery, ::testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows above that seal their content damage only what they name.
TEST(DamagedRecovery, SealingTheSampleContentGivesTheSampleFile) {
    // Shows that sealing the sample's own content rebuilds the sample byte for byte, so each
    // sealed row differs from it only where its replacement lands.
    EXPECT_EQ(Sealed(Content()), Valid);
    EXPECT_TRUE(files::ReadRecovery(Valid));
}

// ---- Damage anywhere -------------------------------------------------------

std::vector<std::string> FilesToDamage() {
    // Besides the sample, a file whose lines hold NUL, CRLF, an empty line and a line looking like
    // a length prefix, with an empty first step, a one-byte non-UTF-8 name and time -1.
    std::vector<std::string> written = {
        Valid,
        files::WriteRecovery(State({"\0"s, "\r\n", "", "12:"}, "", "\xE9", false, -1)),
    };
    // Six more small random files; seed 17 keeps them the same on every run.
    StateMaker maker(17);
    for (int n = 0; n < 6; ++n)
        written.push_back(files::WriteRecovery(maker.smallState()));
    return written;
}

// Wherever the bytes end, the file is known to be cut short.
TEST(RecoveryDamageProperty, EveryProperPrefixIsTruncated) {
    // The empty input is reported as Empty, not Truncated, so the loop below starts at size 1.
    EXPECT_EQ(files::ReadRecovery(std::string_view()).damage, Empty);
    for (const std::string& file : FilesToDamage()) {
        ASSERT_TRUE(files::ReadRecovery(file));
        // Every length from one byte up to one short of the whole file.
        for (std::size_t size = 1; size < file.size(); ++size) {
            const files::RecoveryRead read =
                files::ReadRecovery(std::string_view(file).substr(0, size));
            ASSERT_EQ(read.damage, Truncated) << "cut to " << size << " of " << file.size();
            ASSERT_EQ(read.state, RecoveryState{});
        }
    }
}

// Every value of every byte: none gives a file that is taken.
TEST(RecoveryDamageProperty, EveryChangedByteIsRefused) {
    for (const std::string& file : FilesToDamage()) {
        std::string changed = file;
        for (std::size_t at = 0; at < file.size(); ++at) {
            for (int delta = 1; delta < 256; ++delta) {
                // Every other value of the byte at this position is tried, one position at a time.
                changed[at] = static_cast<char>(file[at] ^ delta);
                const files::RecoveryRead read = files::ReadRecovery(changed);
                ASSERT_FALSE(read) << "byte " << at << " changed by " << delta;
                ASSERT_EQ(read.state, RecoveryState{});
            }
            // Restored before moving on, so each read differs from the written file in exactly one
            // byte.
            changed[at] = file[at];
        }
    }
}

TEST(RecoveryDamageProperty, EveryDroppedOrAddedByteIsRefused) {
    for (const std::string& file : FilesToDamage()) {
        // at runs up to file.size() inclusive, so a byte added after the final newline is tried as
        // well.
        for (std::size_t at = 0; at <= file.size(); ++at) {
            // Dropping is only possible at a position that holds a byte, hence the check.
            if (at < file.size()) {
                const std::string dropped = file.substr(0, at) + file.substr(at + 1);
                ASSERT_FALSE(files::ReadRecovery(dropped)) << "byte " << at << " dropped";
            }
            for (int byte = 0; byte < 256; ++byte) {
                const std::string added =
                    file.substr(0, at) + static_cast<char>(byte) + file.substr(at);
                ASSERT_FALSE(files::ReadRecovery(added)) << byte << " added at " << at;
            }
        }
    }
}

} // namespace
