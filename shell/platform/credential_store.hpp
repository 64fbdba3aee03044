#pragma once
// Generic credentials in the user's credential store: a secret kept under a service and a user
// name. The platform backend has the real store.

#include <expected>
#include <string>
#include <string_view>

#include "text/utf8.hpp"

namespace velto {

struct CredentialEntry {
    std::string service;
    std::string user;
};

enum class CredentialErrorKind {
    NoEntry,          // nothing stored under this entry
    NoStorageAccess,  // the store cannot be reached from this session
    PlatformFailure,  // the store answered with an error
    BadEncoding,      // the stored secret is not text
};

struct CredentialError {
    CredentialErrorKind kind;
    std::string cause;  // the platform's words, for NoStorageAccess and PlatformFailure
};

inline std::string credential_error_text(const CredentialError& error) {
    switch (error.kind) {
        case CredentialErrorKind::NoEntry: return "No matching entry found in secure storage";
        case CredentialErrorKind::NoStorageAccess: return "Couldn't access platform secure storage: " + error.cause;
        case CredentialErrorKind::PlatformFailure: return "Platform secure storage failure: " + error.cause;
        case CredentialErrorKind::BadEncoding: return "Data is not UTF-8 encoded";
    }
    return "Platform secure storage failure: " + error.cause;
}

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // The stored secret's bytes.
    virtual std::expected<std::string, CredentialError> get_secret(const CredentialEntry& entry) = 0;
    // Creates the entry or replaces its secret.
    virtual std::expected<void, CredentialError> set_secret(const CredentialEntry& entry, std::string_view secret) = 0;
};

// The secret as text: a secret that is not valid UTF-8 fails with BadEncoding.
inline std::expected<std::string, CredentialError> get_secret_text(CredentialStore& store,
                                                                   const CredentialEntry& entry) {
    auto secret = store.get_secret(entry);
    if (secret && !is_valid_utf8(*secret))
        return std::unexpected(CredentialError{CredentialErrorKind::BadEncoding, {}});
    return secret;
}

inline std::expected<void, CredentialError> set_secret_text(CredentialStore& store, const CredentialEntry& entry,
                                                            std::string_view text) {
    return store.set_secret(entry, text);
}

}  // namespace velto
