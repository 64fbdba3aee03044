/*
 * Checks a package against a minisign public key and signature, both of which arrive as base64 of
 * the whole file. Each file is decoded to UTF-8 text and split into lines. Its payload line is
 * then base64-decoded to a fixed length and cut at fixed offsets: a 2-byte algorithm, an 8-byte
 * key id, then the key or signature. `verify_minisign` compares key ids and checks the signature
 * over the data, or over its BLAKE2b-512 digest. It then checks the global signature, which covers
 * the signature bytes followed by the trusted comment.
 */
#include "updater/minisign.hpp"

#include <openssl/evp.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "text/base64.hpp"
#include "text/utf8.hpp"

namespace velto {
namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment:";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

UpdateError minisign_error(std::string message) { return {UpdateErrorKind::Minisign, std::move(message)}; }
UpdateError encoding_error() { return minisign_error("Invalid encoding in minisign data"); }

// The file's lines without their line endings; a final line ending adds no line.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

// The decoded outer base64 text, which must be UTF-8.
std::expected<std::string, UpdateError> decode_file(std::string_view base64_text) {
    auto bytes = base64_decode(base64_text);
    // A base64 failure is reported with the decoder's message. Text that is not UTF-8 is reported
    // with the original base64 input.
    if (!bytes) return std::unexpected(UpdateError{UpdateErrorKind::Base64, bytes.error()});
    if (!is_valid_utf8(*bytes))
        return std::unexpected(UpdateError{UpdateErrorKind::SignatureUtf8, std::string(base64_text)});
    return *bytes;
}

// Any length other than `size` gives the generic encoding error. This guarantees that the fixed
// offsets used by the callers stay in range.
std::expected<std::string, UpdateError> decode_line(std::string_view line, std::size_t size) {
    auto bytes = base64_decode(line);
    if (!bytes || bytes->size() != size) return std::unexpected(encoding_error());
    return *bytes;
}

// Copies the first N bytes; callers pass at least N, which the length check in `decode_line`
// ensures.
template <std::size_t N>
void copy_into(std::array<std::uint8_t, N>& out, std::string_view bytes) {
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::uint8_t>(bytes[i]);
}

std::expected<MinisignPublicKey, UpdateError> parse_public_key(std::string_view text) {
    auto lines = lines_of(text);
    // Exactly two lines are needed. A single final line ending is fine, but an extra blank line
    // makes three and fails.
    if (lines.size() != 2 || !lines[0].starts_with(kUntrustedPrefix)) return std::unexpected(encoding_error());
    // 42 bytes = 2 for the algorithm + 8 for the key id + 32 for the key.
    auto bytes = decode_line(lines[1], 42);
    if (!bytes) return std::unexpected(bytes.error());
    // A key accepts either algorithm spelling; only the signature decides whether the data is
    // prehashed.
    if ((*bytes)[0] != 'E' || ((*bytes)[1] != 'd' && (*bytes)[1] != 'D'))
        return std::unexpected(minisign_error("Unsupported public key algorithm"));
    MinisignPublicKey key;
    copy_into(key.key_id, std::string_view(*bytes).substr(2, 8));
    copy_into(key.key, std::string_view(*bytes).substr(10, 32));
    return key;
}

std::expected<MinisignSignature, UpdateError> parse_signature(std::string_view text) {
    auto lines = lines_of(text);
    if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) || !lines[2].starts_with(kTrustedPrefix))
        return std::unexpected(encoding_error());
    // 74 bytes = 2 for the algorithm + 8 for the key id + 64 for the signature.
    auto bytes = decode_line(lines[1], 74);
    if (!bytes) return std::unexpected(bytes.error());
    MinisignSignature signature;
    std::string_view algorithm = std::string_view(*bytes).substr(0, 2);
    if (algorithm == "ED")
        signature.prehashed = true;
    else if (algorithm != "Ed")
        return std::unexpected(minisign_error("Unsupported signature algorithm"));
    copy_into(signature.key_id, std::string_view(*bytes).substr(2, 8));
    copy_into(signature.signature, std::string_view(*bytes).substr(10, 64));
    // The prefix includes its trailing space, so the comment is the rest of the line after
    // "trusted comment: ".
    signature.trusted_comment = lines[2].substr(kTrustedPrefix.size());
    auto global = decode_line(lines[3], 64);
    if (!global) return std::unexpected(global.error());
    copy_into(signature.global_signature, *global);
    return signature;
}

// Any OpenSSL failure (key creation, context, init) answers false, which the caller reports as a
// failed verification. Ed25519 takes no separate digest, so the message goes to one-shot
// `EVP_DigestVerify` whole.
bool ed25519_verify(const std::array<std::uint8_t, 32>& key, std::span<const std::uint8_t> message,
                    const std::array<std::uint8_t, 64>& signature) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!pkey || !context) return false;
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

std::expected<std::array<std::uint8_t, 64>, UpdateError> blake2b_512(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 64> digest{};
    unsigned int length = 0;
    // The length is checked as well, so the full 64-byte array is always what gets verified.
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_blake2b512(), nullptr) != 1 || length != 64)
        return std::unexpected(minisign_error("BLAKE2b-512 digest failed"));
    return digest;
}

}  // namespace

std::expected<MinisignPublicKey, UpdateError> read_minisign_public_key(std::string_view pubkey_base64) {
    auto text = decode_file(pubkey_base64);
    if (!text) return std::unexpected(text.error());
    return parse_public_key(*text);
}

std::expected<MinisignSignature, UpdateError> read_minisign_signature(std::string_view signature_base64) {
    auto text = decode_file(signature_base64);
    if (!text) return std::unexpected(text.error());
    return parse_signature(*text);
}

std::expected<void, UpdateError> verify_minisign(std::span<const std::uint8_t> data, std::string_view pubkey_base64,
                                                 std::string_view signature_base64) {
    auto key = read_minisign_public_key(pubkey_base64);
    if (!key) return std::unexpected(key.error());
    auto signature = read_minisign_signature(signature_base64);
    if (!signature) return std::unexpected(signature.error());

    // Key ids are compared before any cryptography, so a package signed with another key gets its
    // own message.
    if (signature->key_id != key->key_id)
        return std::unexpected(minisign_error("Public key ID mismatch: the package was signed with another key"));
    bool valid = false;
    if (signature->prehashed) {
        auto digest = blake2b_512(data);
        if (!digest) return std::unexpected(digest.error());
        valid = ed25519_verify(key->key, *digest, signature->signature);
    } else {
        valid = ed25519_verify(key->key, data, signature->signature);
    }
    if (!valid) return std::unexpected(minisign_error("Signature verification failed"));

    // The message for the global signature is the 64 signature bytes followed by the trusted
    // comment bytes. Any change to the comment therefore fails the check, even when the package
    // signature is valid.
    std::vector<std::uint8_t> global(signature->signature.begin(), signature->signature.end());
    global.insert(global.end(), signature->trusted_comment.begin(), signature->trusted_comment.end());
    if (!ed25519_verify(key->key, global, signature->global_signature))
        return std::unexpected(minisign_error("Global signature verification failed: the trusted comment was altered"));
    return {};
}

}  // namespace velto
