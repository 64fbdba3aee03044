/*
 * Implements SipHash with configurable compression and finalization rounds, giving a 64-bit or a
 * 128-bit result. absorb does the shared initialisation and message compression; the two public
 * functions differ only in their tweak constants and in how many finalization passes they take
 * output from.
 */
#include "assets/siphash.hpp"

#include <bit>

namespace velto {
namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    // One SipRound, the add-rotate-xor step over the four state words.
    void round() {
        // clang-format off
        v0 += v1; v1 = std::rotl(v1, 13); v1 ^= v0; v0 = std::rotl(v0, 32);
        v2 += v3; v3 = std::rotl(v3, 16); v3 ^= v2;
        v0 += v3; v3 = std::rotl(v3, 21); v3 ^= v0;
        v2 += v1; v1 = std::rotl(v1, 17); v1 ^= v2; v2 = std::rotl(v2, 32);
        // clang-format on
    }
    void rounds(int n) {
        for (int i = 0; i < n; ++i) round();
    }
};

// Reads n bytes little-endian into the low bytes of the result; the tail passes fewer than 8, and
// 0 bytes give 0.
std::uint64_t read_le64(const std::uint8_t* p, std::size_t n) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n; ++i) value |= std::uint64_t{p[i]} << (8 * i);
    return value;
}

State absorb(int c, std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> data, bool wide) {
    State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
            k1 ^ 0x7465646279746573ULL};
    // The 128-bit variant flips v1 before absorbing, so its output differs from the 64-bit one for
    // the same input.
    if (wide) s.v1 ^= 0xee;
    std::size_t full = data.size() / 8 * 8;
    for (std::size_t i = 0; i < full; i += 8) {
        std::uint64_t m = read_le64(data.data() + i, 8);
        s.v3 ^= m;
        s.rounds(c);
        s.v0 ^= m;
    }
    // The final block holds the length's low byte in its top byte and the 0 to 7 leftover bytes
    // below it: 11 bytes give three tail bytes ORed with 11 << 56.
    std::uint64_t last = (std::uint64_t{data.size()} << 56) | read_le64(data.data() + full, data.size() - full);
    s.v3 ^= last;
    s.rounds(c);
    s.v0 ^= last;
    return s;
}

}  // namespace

Hash128 siphash_128(int c, int d, std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> data) {
    State s = absorb(c, k0, k1, data, true);
    s.v2 ^= 0xee;
    s.rounds(d);
    std::uint64_t h1 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    // The second output word comes from further finalization rounds after a second tweak of v1.
    s.v1 ^= 0xdd;
    s.rounds(d);
    std::uint64_t h2 = s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
    return {h1, h2};
}

std::uint64_t siphash_64(int c, int d, std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> data) {
    State s = absorb(c, k0, k1, data, false);
    s.v2 ^= 0xff;
    s.rounds(d);
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace velto
