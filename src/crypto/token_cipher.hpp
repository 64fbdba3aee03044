#pragma once
// Sealing a token: 12-byte random nonce, AES-256-GCM ciphertext, 16-byte tag, under the token
// key fetched anew from the credential store on every call.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/crypto_error.hpp"
#include "crypto/token_key.hpp"

namespace app_lib {

inline constexpr std::size_t kNonceSize = 12;
inline constexpr std::size_t kTagSize = 16;

std::expected<std::vector<std::uint8_t>, CryptoError> encrypt_token(const KeyVault& vault, std::string_view token);
std::expected<std::string, CryptoError> decrypt_token(const KeyVault& vault, std::span<const std::uint8_t> sealed);

}  // namespace app_lib
