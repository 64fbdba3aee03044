/*
 * Defines the crypto failure type as a variant: a credential-store error or free text. Each
 * alternative has a builder function, and display_crypto_error renders either one as a message.
 */
#pragma once

#include <string>
#include <variant>

#include "platform/credential_store.hpp"

namespace app_lib {

struct CryptoError {
    struct CredentialStore {
        velto::CredentialError error;
    };
    struct Custom {
        std::string text;
    };
    std::variant<CredentialStore, Custom> value;
};

inline CryptoError credential_store_error(velto::CredentialError error) {
    return {CryptoError::CredentialStore{std::move(error)}};
}
inline CryptoError custom_error(std::string text) { return {CryptoError::Custom{std::move(text)}}; }

// "Keyring error: " + the store's description, or "custom error: " + the text.
std::string display_crypto_error(const CryptoError& error);

}  // namespace app_lib
