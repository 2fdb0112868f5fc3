// Any bytes as a recovery file. A refused file hands over nothing. A taken
// one is exactly the file its state writes, since a state has one file and
// reading takes nothing else, and reading that again gives the same state.
//
// Random bytes almost never carry the right checksum, which would hide the
// rest of the reader behind it. So a file refused for its checksum alone is
// closed again with the right one, and must then be taken: the checksum is
// never blamed for damage of another kind.

#include "core/disk/hash.h"
#include "core/state/recovery.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "recovery_fuzz: broken: %s\n", what);
        std::abort();
    }
}

// The closing line: "end ", 16 hex digits and LF.
constexpr std::size_t ClosingBytes = 4 + 16 + 1;

std::string ClosedAgain(std::string_view bytes) {
    const std::string_view content = bytes.substr(0, bytes.size() - ClosingBytes);
    std::uint64_t hash = files::ContentHash(content);
    std::string hex(16, '0');
    for (std::size_t at = hex.size(); at-- > 0; hash >>= 4)
        hex[at] = "0123456789abcdef"[hash & 0xF];
    return std::string(content) + "end " + hex + "\n";
}

void CheckTaken(std::string_view bytes, const files::RecoveryRead& read) {
    Check(files::FitsRecovery(read.state), "a state that was read fits a recovery file");
    const std::string written = files::WriteRecovery(read.state);
    Check(written == bytes, "a file that is taken is the one its state writes");
    const files::RecoveryRead again = files::ReadRecovery(written);
    Check(again && again.state == read.state, "writing a state and reading it gives it back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::RecoveryRead read = files::ReadRecovery(bytes);
    if (read) {
        CheckTaken(bytes, read);
        return 0;
    }
    Check(read.state == files::RecoveryState{}, "a refused file hands over no state");
    if (read.damage != files::RecoveryDamage::BadChecksum)
        return 0;

    Check(size >= ClosingBytes && bytes.substr(size - ClosingBytes, 4) == "end ",
          "a file blamed on its checksum ends with a closing line");
    const std::string closed = ClosedAgain(bytes);
    const files::RecoveryRead mended = files::ReadRecovery(closed);
    Check(static_cast<bool>(mended), "a file refused only for its checksum is taken once mended");
    CheckTaken(closed, mended);
    return 0;
}
