#pragma once
// SipHash with 128-bit output; the asset index uses SipHash-1-3.

#include <cstdint>
#include <span>

namespace velto {

struct Hash128 {
    std::uint64_t h1;  // first output word
    std::uint64_t h2;  // second output word
};

Hash128 siphash_128(int compression_rounds, int finalization_rounds, std::uint64_t k0, std::uint64_t k1,
                    std::span<const std::uint8_t> data);

std::uint64_t siphash_64(int compression_rounds, int finalization_rounds, std::uint64_t k0, std::uint64_t k1,
                         std::span<const std::uint8_t> data);

inline Hash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> data) {
    return siphash_128(1, 3, k0, k1, data);
}

}  // namespace velto
