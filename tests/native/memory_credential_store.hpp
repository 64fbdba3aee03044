#pragma once
// A credential store that keeps its secrets in memory, in place of the user's store.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/credential_store.hpp"

namespace velto {

// Keeps the secrets in memory; `read_error` and `write_error` make every read or write fail.
class MemoryCredentialStore : public CredentialStore {
public:
    std::map<std::pair<std::string, std::string>, std::string> secrets;
    std::optional<CredentialError> read_error;
    std::optional<CredentialError> write_error;
    int reads = 0;
    int writes = 0;

    std::expected<std::string, CredentialError> get_secret(const CredentialEntry& entry) override {
        ++reads;
        if (read_error) return std::unexpected(*read_error);
        auto it = secrets.find({entry.service, entry.user});
        if (it == secrets.end()) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
        return it->second;
    }

    std::expected<void, CredentialError> set_secret(const CredentialEntry& entry, std::string_view secret) override {
        ++writes;
        if (write_error) return std::unexpected(*write_error);
        secrets[{entry.service, entry.user}] = std::string(secret);
        return {};
    }
};

}  // namespace velto
