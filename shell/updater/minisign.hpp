#pragma once
// Verification of a package against a minisign signature and public key (both as base64 of
// their files, as the configuration and the release manifest carry them).

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "updater/update_error.hpp"

namespace velto {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
    MinisignKeyId key_id{};
    std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
    bool prehashed = false;
    MinisignKeyId key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};
};

// The public-key file and the signature file, each given as base64 of the whole file.
std::expected<MinisignPublicKey, UpdateError> read_minisign_public_key(std::string_view pubkey_base64);
std::expected<MinisignSignature, UpdateError> read_minisign_signature(std::string_view signature_base64);

// Base64, SignatureUtf8 or Minisign failures; algorithm "ED" signs the BLAKE2b-512 digest of
// the data, legacy "Ed" the data itself.
std::expected<void, UpdateError> verify_minisign(std::span<const std::uint8_t> data, std::string_view pubkey_base64,
                                                 std::string_view signature_base64);

}  // namespace velto
