#pragma once
// Verification of a package against a minisign signature and public key (both as base64 of
// their files, as the configuration and the release manifest carry them).

#include <cstdint>
#include <expected>
#include <span>
#include <string_view>

#include "update_error.hpp"

namespace velto {

// Base64, SignatureUtf8 or Minisign failures; algorithm "ED" signs the BLAKE2b-512 digest of
// the data, legacy "Ed" the data itself.
std::expected<void, UpdateError> verify_minisign(std::span<const std::uint8_t> data, std::string_view pubkey_base64,
                                                 std::string_view signature_base64);

}  // namespace velto
