#pragma once
// The token key: 32 lower-case hexadecimal characters kept in the user's credential store.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.hpp"
#include "crypto/crypto_error.hpp"
#include "platform/credential_store.hpp"
#include "platform/system_info.hpp"

namespace app_lib {

inline constexpr std::string_view kKeyService = "windows-native";
inline constexpr std::string_view kKeyUser = "encryption_key";

// The credential store and the entry in it that holds the token key.
struct KeyVault {
    velto::CredentialStore& store;
    velto::CredentialEntry entry{std::string(kKeyService), std::string(kKeyUser)};
};

// Keeps a readable key; otherwise makes a new one and stores it over whatever the entry held,
// unless the store could not be accessed (then the read's error is the answer).
// The plain form uses the application's credential store and system facts.
std::expected<void, CryptoError> ensure_encryption_key(const velto::AppHandle& app);
std::expected<void, CryptoError> ensure_encryption_key(const KeyVault& vault, velto::SystemInfo& system);

std::expected<std::string, CryptoError> get_encryption_key(const KeyVault& vault);
// Answers "Encryption key stored successfully".
std::expected<std::string, CryptoError> store_encryption_key(const KeyVault& vault, std::string_view key);

// A new, unrelated key on every call.
std::string generate_encryption_key(velto::SystemInfo& system);

// The steps of key making, each on its own.
using Uuid = std::array<std::uint8_t, 16>;
// The "wmic" probe and query; a random 12-character identifier when either gives nothing usable.
std::string machine_identifier(velto::SystemInfo& system);
// The trimmed second line of the query's output, if there is one.
std::optional<std::string> machine_identifier_from_query(std::string_view output);
Uuid random_uuid_v4();
Uuid uuid_v5(const Uuid& name_space, std::string_view name);
std::string uuid_text(const Uuid& uuid);
// Hex of the first 16 bytes of SHA-256(uuid_v5(name_space, machine) + "-" + salt).
std::string derive_encryption_key(const Uuid& name_space, std::string_view machine, std::string_view salt);

}  // namespace app_lib
