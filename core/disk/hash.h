#pragma once
// A short fingerprint of some bytes, to tell whether they changed: a recovery
// file checks its own content with it, and the editor compares it to notice
// that a file changed on disk behind its back.
//
// It catches accidents (a cut, a flipped byte, another program's save), not
// a change made on purpose to keep the same value: anyone can compute a
// collision, so it guards against nobody.

#include <cstdint>
#include <string_view>

namespace files {

// 64-bit FNV-1a: one pass, no table, the same value on every system. Each
// step is a bijection of the running value for a given byte, and different
// bytes give different values at that step, so two inputs of equal length
// that differ in a single byte never share a hash.
constexpr std::uint64_t ContentHash(std::string_view bytes) {
    constexpr std::uint64_t OffsetBasis = 0xcbf29ce484222325u;
    constexpr std::uint64_t Prime = 0x100000001b3u;
    std::uint64_t hash = OffsetBasis;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= Prime;
    }
    return hash;
}

} // namespace files
