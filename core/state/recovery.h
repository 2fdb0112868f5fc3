#pragma once
// The recovery file: the listing as it stands, kept aside within a second of
// every change so that work survives the program being killed. Only its bytes
// are made and read here; where the file lives and how it reaches the disk
// are the window's business.
//
// The file is text a person can read, one named field a line, in this order:
//
//   VARNIC-RECOVERY 1
//   first-step 3:000
//   file-name 17:/home/ana/sum.lst
//   modified 1
//   changed-at 1700000000
//   lines 2
//   9:000 76 Cx
//   4:note
//   end 0123456789abcdef
//
// Every text is its length in decimal, a colon, its bytes and LF, so any
// byte, LF and NUL included, may stand in it. "end" holds the ContentHash of
// every byte before that line, as 16 lowercase hex digits. Numbers are
// written without a sign (but a time before 1970 has its minus) and without
// zeros in front.
//
// A state has exactly one file: reading takes only what writing gives, byte
// for byte, and refuses anything else. A damaged file is never half trusted.

#include "core/disk/diskfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct RecoveryState {
    std::vector<std::string> lines; // the listing's lines, any bytes
    std::string firstStep;          // normally three digits, kept as it is
    std::string fileName;           // the path's bytes; empty when untitled
    bool modified = true;
    std::int64_t changedAt = 0; // the last change, in seconds since the epoch

    bool operator==(const RecoveryState&) const = default;
};

// The first step is three digits; the bound only keeps nonsense out.
inline constexpr std::size_t MaxRecoveryFirstStepBytes = 255;
// Far beyond the longest path the system opens (4096 bytes on Linux).
inline constexpr std::size_t MaxRecoveryNameBytes = 64 * 1024;

// Everything but the lines, at its longest: the first line, the first step
// and the name at their bounds, the flag, the time, the line count of any
// listing that opens, and the closing line.
inline constexpr std::size_t MaxRecoveryFrameBytes = MaxRecoveryNameBytes + 1024;

// Any listing that saves within MaxOpenBytes fits. A saved listing spends on
// a line of L bytes L + 2 (CR LF); a recovery file spends L, the digits of L,
// a colon and LF. A length never has more digits than (L + 2) / 2 (one digit
// up to 9 bytes, d digits only from 10^(d-1) bytes on), so no line takes more
// than 3/2 of what it takes saved; empty lines are the worst, 3 bytes for 2.
inline constexpr std::size_t MaxRecoveryBytes =
    MaxOpenBytes + MaxOpenBytes / 2 + MaxRecoveryFrameBytes;

// Whether the state's file reads back: the first step and the name within
// their bounds, and the whole within MaxRecoveryBytes.
bool FitsRecovery(const RecoveryState& state);

// The bytes of the state's recovery file. A state that does not fit still
// gets its bytes, but ReadRecovery refuses them.
std::string WriteRecovery(const RecoveryState& state);

// Why a recovery file was not taken.
enum class RecoveryDamage {
    None,
    Empty,        // no bytes at all
    NotRecovery,  // does not start as a recovery file
    WrongVersion, // a recovery file of a version this program does not read
    Truncated,    // the bytes end before the file does
    Malformed,    // a field is missing, out of order, badly written, out of
                  // bounds, or bytes follow the end
    BadChecksum,  // well formed, but its content is not what was written
    TooLarge,     // longer than MaxRecoveryBytes: not read at all
};

struct RecoveryRead {
    RecoveryState state; // left as default unless the file was taken
    RecoveryDamage damage = RecoveryDamage::None;

    explicit operator bool() const { return damage == RecoveryDamage::None; }
};

// The state a recovery file holds, or why it is refused. Linear in the bytes;
// room is made only for as many lines as the bytes left can hold, whatever
// count the file claims.
RecoveryRead ReadRecovery(std::string_view bytes);

} // namespace files
