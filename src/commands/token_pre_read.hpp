#pragma once
// The stored tokens, read and decrypted while the page starts, so that its first get_tokens is
// answered at once. The read is get_tokens itself, run once ahead of the page: the page gets its
// answer (tokens, nulls or the error) as if it had run the command then. A save or clear before
// the page asks makes that answer stale; from then on, and after the first answer, get_tokens
// reads the file again.

#include <expected>
#include <optional>

#include "app/app.hpp"
#include "commands/command_error.hpp"
#include "commands/token_commands.hpp"
#include "commands/tokens.hpp"

namespace app_lib {

// Event-loop thread only.
struct TokenPreRead {
    std::optional<std::expected<Tokens, CommandError>> answer;  // for the page's first get_tokens
};

// Runs get_tokens now and keeps its answer; nothing when the application is ending. The plain
// form uses the application's vault.
void pre_read_tokens(TokenPreRead& pre_read, const velto::AppHandle& app);
void pre_read_tokens(TokenPreRead& pre_read, const TokenVault& vault);

// The kept answer, once; otherwise get_tokens.
std::expected<Tokens, CommandError> get_tokens(TokenPreRead& pre_read, const velto::AppHandle& app);
std::expected<Tokens, CommandError> get_tokens(TokenPreRead& pre_read, const TokenVault& vault);

// A save or clear has run: the kept answer no longer holds. Called once the command has ended,
// so that a read which ran while the command waited on the credential store is forgotten too.
void forget_pre_read(TokenPreRead& pre_read);

}  // namespace app_lib
