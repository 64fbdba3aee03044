#include "commands/token_pre_read.hpp"

#include <utility>

namespace app_lib {
namespace {

TokenVault app_vault(const velto::AppHandle& app) {
    return TokenVault{velto::app_local_data_dir(app), KeyVault{velto::credential_store(app)}};
}

std::expected<Tokens, CommandError> take_answer(TokenPreRead& pre_read) {
    auto answer = std::move(*pre_read.answer);
    pre_read.answer.reset();
    return answer;
}

}  // namespace

void pre_read_tokens(TokenPreRead& pre_read, const velto::AppHandle& app) {
    if (velto::app_ending(app)) return;
    pre_read_tokens(pre_read, app_vault(app));
}

void pre_read_tokens(TokenPreRead& pre_read, const TokenVault& vault) { pre_read.answer = get_tokens(vault); }

// The page's calls are held while the read waits on the credential store, so none of them
// comes while it is under way: a get_tokens finds its answer or no pre-read at all.
std::expected<Tokens, CommandError> get_tokens(TokenPreRead& pre_read, const velto::AppHandle& app) {
    return pre_read.answer ? take_answer(pre_read) : get_tokens(app);
}

std::expected<Tokens, CommandError> get_tokens(TokenPreRead& pre_read, const TokenVault& vault) {
    return pre_read.answer ? take_answer(pre_read) : get_tokens(vault);
}

void forget_pre_read(TokenPreRead& pre_read) { pre_read.answer.reset(); }

}  // namespace app_lib
