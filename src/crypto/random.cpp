#include "crypto/random.hpp"

#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace app_lib {

bool fill_random(std::span<std::uint8_t> bytes) {
    return bytes.empty() || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

std::string random_alphanumeric(std::size_t length) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 248 is the largest multiple of 62 below 256: bytes from 248 up are drawn again, so every
    // character is equally likely.
    constexpr std::uint8_t kLimit = 248;
    std::string text;
    text.reserve(length);
    std::array<std::uint8_t, 64> pool{};
    while (text.size() < length) {
        // Key making has no way to fail; a generator without entropy leaves nothing safe to do.
        if (!fill_random(pool)) std::abort();
        for (std::uint8_t byte : pool) {
            if (byte >= kLimit) continue;
            text.push_back(kAlphabet[byte % kAlphabet.size()]);
            if (text.size() == length) break;
        }
    }
    return text;
}

}  // namespace app_lib
