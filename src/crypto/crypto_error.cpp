/*
 * Turns a CryptoError into text, choosing the prefix by which variant alternative it holds.
 */
#include "crypto/crypto_error.hpp"

namespace app_lib {

std::string display_crypto_error(const CryptoError& error) {
    if (const auto* store = std::get_if<CryptoError::CredentialStore>(&error.value))
        return "Keyring error: " + velto::credential_error_text(store->error);
    return "custom error: " + std::get<CryptoError::Custom>(error.value).text;
}

}  // namespace app_lib
