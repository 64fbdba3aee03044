/*
 * Carries out the three token commands against a TokenVault. Saving seals each token on its own
 * with the vault's key, checks the size, and replaces the token file in one step. Reading parses
 * and unseals the file. Clearing deletes it. The app-handle forms build a vault from the
 * application's local-data directory and credential store, then forward to the vault forms. Save
 * and clear first delete temporary copies left by interrupted saves. For reads, a missing,
 * unreadable, empty or unparsable file is logged and answered as three nulls, while a token that
 * fails to open is returned as an error.
 */
#include "commands/token_commands.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "app/log.hpp"
#include "commands/encrypted_tokens.hpp"
#include "commands/token_file.hpp"
#include "crypto/token_cipher.hpp"
#include "crypto/white_space.hpp"

namespace app_lib {
namespace {

// The vault is built anew on every call and passed by value to the command, so the app forms and
// the vault forms share one code path.
template <class Command>
auto with_app_vault(const velto::AppHandle& app, Command command) {
    return command(TokenVault{velto::app_local_data_dir(app), KeyVault{velto::credential_store(app)}});
}

// The file's record, or the miss message.
std::expected<EncryptedTokens, std::string> read_encrypted_tokens(const std::filesystem::path& path) {
    auto text = read_token_file(path);
    if (!text) return std::unexpected(text.error());
    // A file holding only white space gets its own message instead of reaching the parser and
    // failing there.
    if (trim_white_space(*text).empty()) return std::unexpected("Token.json file is empty");
    auto tokens = parse_encrypted_tokens(*text);
    // The prefix marks the message as a parse failure; get_tokens logs it along with the file's
    // path.
    if (!tokens) return std::unexpected("Parsing error of the token.json file: " + json_error_text(tokens.error()));
    return std::move(*tokens);
}

}  // namespace

// The lambda captures the by-value strings by reference, which holds because it runs before this
// call returns.
std::expected<void, CommandError> save_tokens(const velto::AppHandle& app, std::string access_token,
                                              std::string refresh_token, std::string id_token) {
    return with_app_vault(
        app, [&](const TokenVault& vault) { return save_tokens(vault, access_token, refresh_token, id_token); });
}

std::expected<Tokens, CommandError> get_tokens(const velto::AppHandle& app) {
    return with_app_vault(app, [](const TokenVault& vault) { return get_tokens(vault); });
}

std::expected<void, CommandError> clear_tokens(const velto::AppHandle& app) {
    return with_app_vault(app, [](const TokenVault& vault) { return clear_tokens(vault); });
}

std::expected<void, CommandError> save_tokens(const TokenVault& vault, const std::string& access_token,
                                              const std::string& refresh_token, const std::string& id_token) {
    velto::log_info(kCommandsLogTarget, "Starting save_tokens command");
    auto path = get_token_file_path(vault.data_dir);
    if (!path) return std::unexpected(path.error());
    // Leftovers are removed before a new temporary is made, so failed saves do not pile up beside
    // the file.
    remove_temporary_copies(*path);

    // The reader refuses a file larger than kMaxTokenFileSize, and so does the writer: the old
    // file stays. A sealed byte takes at least two characters, so a set that long is refused
    // before it is sealed.
    const CommandError too_large{CommandError::Io{{EFBIG, std::system_category()}}};
    // Worked example: tokens totalling 600,000 bytes give 1,200,000, which is above 1,048,576. The
    // save is refused with EFBIG before the key is fetched or anything is sealed.
    if (2 * (access_token.size() + refresh_token.size() + id_token.size()) > kMaxTokenFileSize)
        return std::unexpected(too_large);
    EncryptedTokens sealed;
    const std::array<std::pair<const std::string*, std::vector<std::uint8_t>*>, 3> fields = {{
        {&access_token, &sealed.access_token},
        {&refresh_token, &sealed.refresh_token},
        {&id_token, &sealed.id_token},
    }};
    // Each token gets its own encrypt_token call, and so its own random nonce. The first failure
    // ends the save before anything is written.
    for (auto [token, out] : fields) {
        auto bytes = encrypt_token(vault.key, *token);
        if (!bytes) return std::unexpected(CommandError{CommandError::Encryption{bytes.error()}});
        *out = std::move(*bytes);
    }

    std::string text = serialize_encrypted_tokens(sealed);
    // The bound is checked again on the serialized record, because its overhead can push a set
    // that passed the first check over the limit.
    if (text.size() > kMaxTokenFileSize) return std::unexpected(too_large);
    // replace_file renames a finished temporary over the old file, so a failed write leaves the
    // earlier tokens in place.
    if (auto written = replace_file(*path, text); !written)
        return std::unexpected(CommandError{CommandError::Io{written.error()}});
    velto::log_info(kCommandsLogTarget, "Successfully completed save_tokens command");
    return {};
}

std::expected<Tokens, CommandError> get_tokens(const TokenVault& vault) {
    velto::log_info(kCommandsLogTarget, "Starting get_tokens command");
    auto path = get_token_file_path(vault.data_dir);
    if (!path) return std::unexpected(path.error());

    auto sealed = read_encrypted_tokens(*path);
    // Every miss is logged with the path and answered as empty Tokens, which means three nulls;
    // this includes a file that does not exist. None of these misses is an error.
    if (!sealed) {
        velto::log_error(kCommandsLogTarget, sealed.error() + ": " + path->string());
        return Tokens{};
    }
    Tokens tokens;
    const std::array<std::pair<const std::vector<std::uint8_t>*, std::optional<std::string>*>, 3> fields = {{
        {&sealed->access_token, &tokens.access_token},
        {&sealed->refresh_token, &tokens.refresh_token},
        {&sealed->id_token, &tokens.id_token},
    }};
    // All three tokens must open. One failure turns the whole answer into the decryption error, so
    // a partial set is never returned.
    for (auto [bytes, out] : fields) {
        auto text = decrypt_token(vault.key, *bytes);
        if (!text) return std::unexpected(to_decryption_error(text.error()));
        *out = std::move(*text);
    }
    velto::log_info(kCommandsLogTarget, "Successfully completed get_tokens command");
    return tokens;
}

std::expected<void, CommandError> clear_tokens(const TokenVault& vault) {
    velto::log_info(kCommandsLogTarget, "Starting clear_tokens command");
    auto path = get_token_file_path(vault.data_dir);
    if (!path) return std::unexpected(path.error());
    remove_temporary_copies(*path);

    struct stat info {};
    // A file that does not exist counts as already cleared. Only a failed unlink of an existing
    // file is reported, using its errno.
    if (::stat(path->c_str(), &info) == 0) {
        if (::unlink(path->c_str()) != 0)
            return std::unexpected(CommandError{CommandError::Io{{errno, std::system_category()}}});
    }
    velto::log_info(kCommandsLogTarget, "Successfully completed clear_tokens command");
    return {};
}

}  // namespace app_lib
