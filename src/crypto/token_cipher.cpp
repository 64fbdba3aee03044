/*
 * Seals and opens single tokens with AES-256-GCM through OpenSSL's EVP calls, using a 32-byte key
 * fetched from the key vault on each call. A sealed token is the nonce, then ciphertext as long as
 * the token, then the tag. Both directions wipe their copy of the key before returning. Opening
 * also wipes the plaintext on failure and requires the result to be valid UTF-8. Every cipher
 * failure becomes the same "aead::Error" custom error.
 */
#include "crypto/token_cipher.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "crypto/random.hpp"
#include "crypto/utf8_error.hpp"

namespace app_lib {
namespace {

constexpr std::size_t kKeySize = 32;
// 2^36 bytes; a longer token is refused before any buffer is sized.
constexpr std::uint64_t kMaxPlaintext = std::uint64_t{1} << 36;  // the cipher's limit in bytes
// Example: a 3.5 GiB input is fed as three pieces of 2^30 bytes and one of 2^29, so each cast to
// int stays positive.
constexpr std::size_t kChunk = 1 << 30;                          // the EVP calls take int lengths

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CryptoError aead_error() { return custom_error("aead::Error"); }

std::expected<std::string, CryptoError> cipher_key(const KeyVault& vault) {
    auto key = get_encryption_key(vault);
    if (!key) return std::unexpected(key.error());
    // Any other length is refused here, since AES-256 reads exactly 32 bytes from the key pointer.
    if (key->size() != kKeySize) return std::unexpected(custom_error("Invalid Length"));
    return key;
}

const unsigned char* bytes_of(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Runs `in` through the cipher into `out`, which has room for it.
bool update(EVP_CIPHER_CTX* context, const std::uint8_t* in, std::size_t size, std::uint8_t* out, bool encrypting) {
    for (std::size_t done = 0; done < size;) {
        // GCM turns each input byte into one output byte, so an update that writes a different
        // count than it read is treated as a failure.
        int piece = static_cast<int>(std::min(kChunk, size - done));
        int written = 0;
        int ok = encrypting ? EVP_EncryptUpdate(context, out + done, &written, in + done, piece)
                            : EVP_DecryptUpdate(context, out + done, &written, in + done, piece);
        if (ok != 1 || written != piece) return false;
        done += static_cast<std::size_t>(piece);
    }
    return true;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, CryptoError> encrypt_token(const KeyVault& vault, std::string_view token) {
    auto key = cipher_key(vault);
    if (!key) return std::unexpected(key.error());
    if (token.size() > kMaxPlaintext) return std::unexpected(aead_error());

    // One buffer holds the whole seal, so the nonce, ciphertext and tag pointers below are offsets
    // into it.
    std::vector<std::uint8_t> sealed(kNonceSize + token.size() + kTagSize);
    std::uint8_t* nonce = sealed.data();
    std::uint8_t* ciphertext = nonce + kNonceSize;
    std::uint8_t* tag = ciphertext + token.size();
    // A fresh random nonce on every seal lets the same key seal many tokens.
    if (!fill_random({nonce, kNonceSize})) return std::unexpected(aead_error());

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int final_length = 0;
    // In GCM the final step writes no bytes; the tag is then fetched into the last kTagSize bytes
    // of the buffer.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes_of(*key), nonce) != 1 ||
        !update(context.get(), reinterpret_cast<const std::uint8_t*>(token.data()), token.size(), ciphertext, true) ||
        EVP_EncryptFinal_ex(context.get(), tag, &final_length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) != 1) {
        OPENSSL_cleanse(key->data(), key->size());
        return std::unexpected(aead_error());
    }
    OPENSSL_cleanse(key->data(), key->size());
    return sealed;
}

std::expected<std::string, CryptoError> decrypt_token(const KeyVault& vault, std::span<const std::uint8_t> sealed) {
    auto key = cipher_key(vault);
    if (!key) return std::unexpected(key.error());
    // Anything shorter than a nonce plus a tag cannot be a seal. A sealed empty token is exactly
    // that length.
    if (sealed.size() < kNonceSize + kTagSize) return std::unexpected(aead_error());

    const std::uint8_t* nonce = sealed.data();
    std::span<const std::uint8_t> ciphertext = sealed.subspan(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    // EVP_CTRL_GCM_SET_TAG takes a writable pointer but only reads it.
    std::uint8_t tag[kTagSize];
    // The tag is copied out because `sealed` is read-only and the control call takes a non-const
    // pointer.
    std::copy_n(sealed.end() - kTagSize, kTagSize, tag);

    // The plaintext is exactly as long as the ciphertext, so it is written straight into the
    // returned string.
    std::string plaintext(ciphertext.size(), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(plaintext.data());
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int final_length = 0;
    // The final step compares the tag in constant time.
    bool opened = context &&
                  EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes_of(*key), nonce) == 1 &&
                  update(context.get(), ciphertext.data(), ciphertext.size(), out, false) &&
                  EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
                  EVP_DecryptFinal_ex(context.get(), out + ciphertext.size(), &final_length) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    // When the tag does not match, the plaintext written so far is wiped, so unauthenticated text
    // never leaves.
    if (!opened) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        return std::unexpected(aead_error());
    }
    // The UTF-8 check runs only after authentication, and its description becomes the error's
    // text.
    if (auto fault = utf8_error_description(plaintext)) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        return std::unexpected(custom_error(*fault));
    }
    return plaintext;
}

}  // namespace app_lib
