/*
 * Turns a RecoveryState into the bytes of its recovery file and back again. WriteRecovery appends
 * the fields in a fixed order and then the hash of everything before the end line. ReadRecovery
 * first judges the first line alone, then walks the bytes with a FileReader whose first failure
 * sticks, and checks the hash last. FrameBytes and FileSize compute the exact length writing will
 * produce, so FitsRecovery can judge a state without writing it and WriteRecovery allocates once.
 * The field constants serve both directions, so changing one changes what is written and what is
 * accepted together.
 */
#include "recovery.h"

#include "core/disk/hash.h"
#include "core/keycodes/text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

namespace files {

namespace {

constexpr std::string_view Magic = "VARNIC-RECOVERY ";
constexpr std::string_view Version = "1";
constexpr std::string_view FirstStepField = "first-step ";
constexpr std::string_view FileNameField = "file-name ";
constexpr std::string_view ModifiedField = "modified ";
constexpr std::string_view ChangedAtField = "changed-at ";
constexpr std::string_view LinesField = "lines ";
constexpr std::string_view EndField = "end ";
constexpr std::size_t HashDigits = 16;

// The shortest a line can be written: "0:" and LF. A count of lines that the
// bytes left could not hold is refused before any room is made for them.
constexpr std::size_t MinLineBytes = 3;
// Even a file at the size limit made only of empty lines, three bytes each, holds no more lines
// than this, so a larger count is refused by number().
constexpr std::size_t MaxLineCount = MaxRecoveryBytes / MinLineBytes;

// Counts the decimal digits to_chars writes for an unsigned value: 0 gives 1, 9 gives 1, 10 gives
// 2, 999 gives 3.
constexpr std::size_t DigitCount(std::uint64_t value) {
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// A text with its length in front and LF after it.
constexpr std::size_t TextBytes(std::size_t size) {
    // Length digits, colon, text, LF: a 9-byte text such as "000 76 Cx" takes 1 + 1 + 9 + 1 = 12
    // bytes.
    return DigitCount(size) + 1 + size + 1;
}

// Everything but the lines' own records.
constexpr std::size_t FrameBytes(std::size_t firstStepBytes, std::size_t nameBytes,
                                 std::size_t timeBytes, std::size_t lineCount) {
    // Mirrors WriteRecovery step by step: each +1 is an LF, the +2 after the modified field is its
    // digit and LF. A field added to one must be added to the other, or FitsRecovery misjudges and
    // reserve misses.
    return Magic.size() + Version.size() + 1 + FirstStepField.size() + TextBytes(firstStepBytes) +
           FileNameField.size() + TextBytes(nameBytes) + ModifiedField.size() + 2 +
           ChangedAtField.size() + timeBytes + 1 + LinesField.size() + DigitCount(lineCount) + 1 +
           EndField.size() + HashDigits + 1;
}

// The earliest time is a minus and 19 digits; a listing that saves within
// MaxOpenBytes has at most a line for every two bytes.
constexpr std::size_t LongestTimeBytes = 20;
// Checks at compile time that any listing that opens leaves the frame within the room
// MaxRecoveryBytes keeps for it.
static_assert(FrameBytes(MaxRecoveryFirstStepBytes, MaxRecoveryNameBytes, LongestTimeBytes,
                         MaxOpenBytes / 2) <= MaxRecoveryFrameBytes,
              "the fields around the lines must fit in the room kept for them");

// The time's length is measured by writing it, since a negative time carries a minus that
// DigitCount does not count.
std::size_t FileSize(const RecoveryState& state) {
    char time[LongestTimeBytes];
    // The 20-byte buffer exactly holds the lowest int64, a minus and 19 digits.
    const auto timeEnd = std::to_chars(std::begin(time), std::end(time), state.changedAt).ptr;
    std::size_t size = FrameBytes(state.firstStep.size(), state.fileName.size(),
                                  static_cast<std::size_t>(timeEnd - time), state.lines.size());
    for (const std::string& line : state.lines)
        size += TextBytes(line.size());
    return size;
}

// Twenty bytes also hold the largest 64-bit unsigned value, which has 20 digits, so lengths and
// counts fit too.
template <typename Number> void AppendNumber(std::string& out, Number value) {
    char digits[LongestTimeBytes];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void AppendText(std::string& out, std::string_view text) {
    AppendNumber(out, text.size());
    out += ':';
    out += text;
    out += '\n';
}

// Fills from the last digit backwards, four bits per step, keeping leading zeros so there are
// always 16 digits: 0x1f gives fifteen zeros and an f.
std::string HexOf(std::uint64_t value) {
    std::string hex(HashDigits, '0');
    for (std::size_t at = HashDigits; at-- > 0; value >>= 4)
        hex[at] = "0123456789abcdef"[value & 0xF];
    return hex;
}

// Only lowercase is written, so uppercase is refused to keep one file per state.
bool IsLowerHex(char ch) {
    return text::IsDigit(ch) || (ch >= 'a' && ch <= 'f');
}

std::string_view LeadingDigits(std::string_view bytes) {
    std::size_t count = 0;
    while (count < bytes.size() && text::IsDigit(bytes[count]))
        ++count;
    return bytes.substr(0, count);
}

// The first line decides whether the file is ours and of a version this
// program reads; nothing after it is looked at otherwise.
RecoveryDamage CheckFirstLine(std::string_view bytes) {
    // Compares only as many bytes as the file has, so a file cut inside the magic reads as
    // Truncated, not NotRecovery.
    const std::size_t common = std::min(bytes.size(), Magic.size());
    if (bytes.substr(0, common) != Magic.substr(0, common))
        return RecoveryDamage::NotRecovery;
    if (common < Magic.size())
        return RecoveryDamage::Truncated;
    const std::string_view after = bytes.substr(Magic.size());
    const std::string_view version = LeadingDigits(after);
    // Digits running to the end, as in a file that stops after the 1, mean the LF was cut off.
    if (version.size() == after.size())
        return RecoveryDamage::Truncated;
    // A version such as 01 is never written; a well-formed 2 gives WrongVersion instead.
    if (version.empty() || after[version.size()] != '\n' ||
        (version.size() > 1 && version.front() == '0'))
        return RecoveryDamage::Malformed;
    return version == Version ? RecoveryDamage::None : RecoveryDamage::WrongVersion;
}

// Walks a file from the front, taking only what writing puts there. The
// first problem sticks: every later step does nothing, so a caller checks
// once, at the end. Running out of bytes is Truncated wherever it happens, so
// every cut of a good file reads as one.
class FileReader {
public:
    explicit FileReader(std::string_view bytes)
        : rest(bytes) {}

    RecoveryDamage damage() const { return found; }
    bool ok() const { return found == RecoveryDamage::None; }
    std::size_t left() const { return rest.size(); }

    // Keeps the first damage found; later calls cannot overwrite it.
    void fail(RecoveryDamage damage) {
        if (ok())
            found = damage;
    }

    void expect(std::string_view word) {
        if (!ok())
            return;
        // A matching prefix that stops short is Truncated; any differing byte is Malformed.
        const std::size_t common = std::min(rest.size(), word.size());
        if (rest.substr(0, common) != word.substr(0, common))
            fail(RecoveryDamage::Malformed);
        else if (common < word.size())
            fail(RecoveryDamage::Truncated);
        else
            rest.remove_prefix(common);
    }

    // A decimal number as written: digits, no zero in front of another
    // digit. One above `max` could never have been written, whatever bytes
    // follow it.
    std::uint64_t number(std::uint64_t max) {
        if (!ok())
            return 0;
        const std::string_view digits = LeadingDigits(rest);
        if (digits.empty()) {
            fail(rest.empty() ? RecoveryDamage::Truncated : RecoveryDamage::Malformed);
            return 0;
        }
        if (digits.size() > 1 && digits.front() == '0') {
            fail(RecoveryDamage::Malformed);
            return 0;
        }
        std::uint64_t value = 0;
        for (const char ch : digits) {
            const auto digit = static_cast<std::uint64_t>(ch - '0');
            // Refuses before the multiplication could pass max: with max 255 and digits 256, value
            // 25 passes the first test but 6 exceeds 255 - 250 = 5.
            if (value > max / 10 || digit > max - value * 10) {
                fail(RecoveryDamage::Malformed);
                return 0;
            }
            value = value * 10 + digit;
        }
        rest.remove_prefix(digits.size());
        return value;
    }

    // The time: a number, with a minus in front when it is negative; "-0"
    // is never written.
    std::int64_t time() {
        // The minus is taken only while no damage is recorded, so a failed reader leaves the bytes
        // alone.
        const bool negative = ok() && !rest.empty() && rest.front() == '-';
        if (negative)
            rest.remove_prefix(1);
        constexpr auto Highest =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // A negative time may reach one past the int64 maximum, the magnitude of the lowest int64.
        const std::uint64_t magnitude = number(negative ? Highest + 1 : Highest);
        if (!ok())
            return 0;
        if (!negative)
            return static_cast<std::int64_t>(magnitude);
        // A minus followed by zero is refused because writing never produces it.
        if (magnitude == 0) {
            fail(RecoveryDamage::Malformed);
            return 0;
        }
        // The lowest int64 cannot be reached by negating its magnitude, which does not fit in
        // int64, so it is returned directly.
        return magnitude == Highest + 1 ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
    }

    bool flag() {
        if (!ok())
            return false;
        if (rest.empty()) {
            fail(RecoveryDamage::Truncated);
            return false;
        }
        const char ch = rest.front();
        if (ch != '0' && ch != '1') {
            fail(RecoveryDamage::Malformed);
            return false;
        }
        rest.remove_prefix(1);
        return ch == '1';
    }

    // A text of at most `max` bytes, with its length in front and LF after.
    std::string_view sizedText(std::size_t max) {
        // The length is bounded by max before anything is taken, and compared with the bytes left,
        // so a claimed length past the end reads as Truncated rather than being allocated.
        const auto size = static_cast<std::size_t>(number(max));
        expect(":");
        if (!ok())
            return {};
        if (rest.size() < size) {
            fail(RecoveryDamage::Truncated);
            return std::string_view();
        }
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        expect("\n");
        return taken;
    }

    std::string_view hash() {
        // Checks all 16 places before consuming any, so running out is Truncated and a bad digit
        // is Malformed.
        for (std::size_t at = 0; ok() && at < HashDigits; ++at) {
            if (at == rest.size())
                fail(RecoveryDamage::Truncated);
            else if (!IsLowerHex(rest[at]))
                fail(RecoveryDamage::Malformed);
        }
        if (!ok())
            return {};
        const std::string_view digits = rest.substr(0, HashDigits);
        rest.remove_prefix(HashDigits);
        return digits;
    }

    void expectEnd() {
        if (ok() && !rest.empty())
            fail(RecoveryDamage::Malformed);
    }

private:
    std::string_view rest;
    RecoveryDamage found = RecoveryDamage::None;
};

RecoveryRead Refused(RecoveryDamage damage) {
    return RecoveryRead{RecoveryState{}, damage};
}

} // namespace

// The first step and the name are checked on their own because reading bounds each of them
// separately, whatever the total.
bool FitsRecovery(const RecoveryState& state) {
    return state.firstStep.size() <= MaxRecoveryFirstStepBytes &&
           state.fileName.size() <= MaxRecoveryNameBytes && FileSize(state) <= MaxRecoveryBytes;
}

std::string WriteRecovery(const RecoveryState& state) {
    std::string out;
    out.reserve(FileSize(state));
    out += Magic;
    out += Version;
    out += '\n';
    out += FirstStepField;
    AppendText(out, state.firstStep);
    out += FileNameField;
    AppendText(out, state.fileName);
    out += ModifiedField;
    out += state.modified ? "1\n" : "0\n";
    out += ChangedAtField;
    AppendNumber(out, state.changedAt);
    out += '\n';
    out += LinesField;
    AppendNumber(out, state.lines.size());
    out += '\n';
    for (const std::string& line : state.lines)
        AppendText(out, line);
    // The hash covers exactly what has been written so far; ReadRecovery hashes the same prefix
    // when it reaches the end field.
    const std::string hex = HexOf(ContentHash(out));
    out += EndField;
    out += hex;
    out += '\n';
    return out;
}

RecoveryRead ReadRecovery(std::string_view bytes) {
    // Empty and oversized input is refused before any byte is looked at.
    if (bytes.empty())
        return Refused(RecoveryDamage::Empty);
    if (bytes.size() > MaxRecoveryBytes)
        return Refused(RecoveryDamage::TooLarge);
    if (const RecoveryDamage damage = CheckFirstLine(bytes); damage != RecoveryDamage::None)
        return Refused(damage);

    // The first line, already judged by CheckFirstLine, is consumed again so the reader stands at
    // the first-step field.
    FileReader reader(bytes);
    RecoveryState state;
    reader.expect(Magic);
    reader.expect(Version);
    reader.expect("\n");
    reader.expect(FirstStepField);
    state.firstStep = reader.sizedText(MaxRecoveryFirstStepBytes);
    reader.expect(FileNameField);
    state.fileName = reader.sizedText(MaxRecoveryNameBytes);
    reader.expect(ModifiedField);
    state.modified = reader.flag();
    reader.expect("\n");
    reader.expect(ChangedAtField);
    state.changedAt = reader.time();
    reader.expect("\n");
    reader.expect(LinesField);
    const auto count = static_cast<std::size_t>(reader.number(MaxLineCount));
    reader.expect("\n");
    // With three bytes as the shortest line, a count of 1000 with 30 bytes left is refused before
    // reserve makes room for it.
    if (count > reader.left() / MinLineBytes)
        reader.fail(RecoveryDamage::Truncated);
    if (reader.ok())
        state.lines.reserve(count);
    for (std::size_t n = 0; n < count && reader.ok(); ++n)
        state.lines.emplace_back(reader.sizedText(MaxRecoveryBytes));

    // The bytes consumed so far are everything before the end line, the same span WriteRecovery
    // hashed.
    const std::string_view content = bytes.substr(0, bytes.size() - reader.left());
    reader.expect(EndField);
    const std::string_view stated = reader.hash();
    reader.expect("\n");
    reader.expectEnd();
    if (!reader.ok())
        return Refused(reader.damage());
    // Reached only when parsing succeeded, so the 16 digits were taken.
    if (stated != HexOf(ContentHash(content)))
        return Refused(RecoveryDamage::BadChecksum);
    return RecoveryRead{std::move(state), RecoveryDamage::None};
}

} // namespace files
