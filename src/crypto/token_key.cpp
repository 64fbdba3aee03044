/*
 * Makes, reads and stores the token key kept in the credential store. ensure_encryption_key reads
 * the key first and makes a new one only when the read fails for a reason other than no storage
 * access. A new key starts from a random version-4 UUID, used as the namespace of a version-5 UUID
 * of the machine identifier. That UUID's text, joined to a random salt, is hashed with SHA-256,
 * and the first 16 bytes in hex give a 32-character key.
 */
#include "crypto/token_key.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "crypto/random.hpp"
#include "crypto/white_space.hpp"
#include "text/utf8.hpp"

namespace app_lib {
namespace {

constexpr std::size_t kMachineIdLength = 12;
constexpr std::size_t kSaltLength = 8;

// Lower-case hex, high nibble first: byte 0x3F becomes "3f", so the text is always twice count
// long.
std::string hex(const std::uint8_t* bytes, std::size_t count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

// The buffer starts at the largest digest size and is cut to what EVP_Digest wrote, 20 bytes for
// SHA-1 and 32 for SHA-256; any failure aborts the process.
std::vector<std::uint8_t> digest(const EVP_MD* algorithm, std::string_view data) {
    std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, algorithm, nullptr) != 1) std::abort();
    out.resize(length);
    return out;
}

}  // namespace

std::expected<void, CryptoError> ensure_encryption_key(const velto::AppHandle& app) {
    return ensure_encryption_key(KeyVault{velto::credential_store(app)}, velto::system_info(app));
}

std::expected<void, CryptoError> ensure_encryption_key(const KeyVault& vault, velto::SystemInfo& system) {
    auto key = get_encryption_key(vault);
    if (key) return {};
    // A store that cannot be reached (or stays locked) may hold a good key: never write over it.
    const auto* store_error = std::get_if<CryptoError::CredentialStore>(&key.error().value);
    // Every other read failure, such as a missing entry, falls through to making and storing a new
    // key over the entry.
    if (store_error != nullptr && store_error->error.kind == velto::CredentialErrorKind::NoStorageAccess)
        return std::unexpected(key.error());
    auto stored = store_encryption_key(vault, generate_encryption_key(system));
    // The store's success text is dropped; only its error is passed on.
    if (!stored) return std::unexpected(stored.error());
    return {};
}

std::expected<std::string, CryptoError> get_encryption_key(const KeyVault& vault) {
    auto key = velto::get_secret_text(vault.store, vault.entry);
    if (!key) return std::unexpected(credential_store_error(key.error()));
    return *key;
}

std::expected<std::string, CryptoError> store_encryption_key(const KeyVault& vault, std::string_view key) {
    auto stored = velto::set_secret_text(vault.store, vault.entry, key);
    if (!stored) return std::unexpected(credential_store_error(stored.error()));
    return "Encryption key stored successfully";
}

std::string generate_encryption_key(velto::SystemInfo& system) {
    std::string machine = machine_identifier(system);
    std::string salt = random_alphanumeric(kSaltLength);
    return derive_encryption_key(random_uuid_v4(), machine, salt);
}

std::string machine_identifier(velto::SystemInfo& system) {
    // The query runs only when the probe ran and exited with 0; a failed run or an unusable output
    // falls back to a random identifier.
    auto probe = system.run_program("wmic", {"/?"});
    if (probe && probe->exit_code == 0) {
        auto query = system.run_program("wmic", {"csproduct", "get", "UUID"});
        if (query) {
            if (auto identifier = machine_identifier_from_query(query->out)) return *identifier;
        }
    }
    return random_alphanumeric(kMachineIdLength);
}

std::optional<std::string> machine_identifier_from_query(std::string_view output) {
    if (!velto::is_valid_utf8(output)) return std::nullopt;
    std::size_t first_end = output.find('\n');
    // Output with no line feed has no second line.
    if (first_end == std::string_view::npos) return std::nullopt;
    std::string_view rest = output.substr(first_end + 1);
    if (rest.empty()) return std::nullopt;  // nothing after the last line feed is no line
    // The second line ends at the next line feed or at the end of the text, and a carriage return
    // left by CRLF output is dropped. A line of only white space yields an empty string, not
    // nothing.
    std::string_view line = rest.substr(0, rest.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return std::string(trim_white_space(line));
}

Uuid random_uuid_v4() {
    Uuid uuid{};
    if (!fill_random(uuid)) std::abort();  // see random_alphanumeric
    // Marks version 4 in the high nibble of byte 6 and the variant bits 10 in the top two bits of
    // byte 8.
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40);
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);
    return uuid;
}

Uuid uuid_v5(const Uuid& name_space, std::string_view name) {
    std::string data(reinterpret_cast<const char*>(name_space.data()), name_space.size());
    data.append(name);
    std::vector<std::uint8_t> sha1 = digest(EVP_sha1(), data);
    Uuid uuid{};
    // Only the first 16 of SHA-1's 20 bytes are kept, then marked version 5 and variant 10 like
    // the random form.
    std::copy_n(sha1.begin(), uuid.size(), uuid.begin());
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x50);
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);
    return uuid;
}

std::string uuid_text(const Uuid& uuid) {
    std::string digits = hex(uuid.data(), uuid.size());
    // The 32 hex digits are grouped 8-4-4-4-12 with hyphens, 36 characters in all.
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20);
}

std::string derive_encryption_key(const Uuid& name_space, std::string_view machine, std::string_view salt) {
    std::string seed = uuid_text(uuid_v5(name_space, machine)) + "-" + std::string(salt);
    std::vector<std::uint8_t> sha256 = digest(EVP_sha256(), seed);
    // Half of the 32-byte digest, which gives 32 hex characters.
    return hex(sha256.data(), 16);
}

}  // namespace app_lib
