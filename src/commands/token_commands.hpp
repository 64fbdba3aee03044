#pragma once
// save_tokens, get_tokens and clear_tokens: the session tokens, each sealed on its own, in the
// token file.

#include <expected>
#include <filesystem>
#include <string>

#include "app/app.hpp"
#include "commands/command_error.hpp"
#include "commands/tokens.hpp"
#include "crypto/token_key.hpp"

namespace app_lib {

// What the token commands work with: the local-data directory and the token key's store.
struct TokenVault {
    std::expected<std::filesystem::path, velto::PathError> data_dir;
    KeyVault key;
};

// The plain forms use the application's local-data directory and credential store.
std::expected<void, CommandError> save_tokens(const velto::AppHandle& app, std::string access_token,
                                              std::string refresh_token, std::string id_token);
std::expected<Tokens, CommandError> get_tokens(const velto::AppHandle& app);
std::expected<void, CommandError> clear_tokens(const velto::AppHandle& app);

std::expected<void, CommandError> save_tokens(const TokenVault& vault, const std::string& access_token,
                                              const std::string& refresh_token, const std::string& id_token);
std::expected<Tokens, CommandError> get_tokens(const TokenVault& vault);
std::expected<void, CommandError> clear_tokens(const TokenVault& vault);

}  // namespace app_lib
