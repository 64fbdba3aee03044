/*
 * Routes an invoke request by its command name to the token or app-data command and answers
 * through the request's responder. Success resolves with JSON text or null, and failure rejects
 * with the shell error text. get_tokens reads through the same TokenPreRead that save and clear
 * forget, so that object is shared by every command of one dispatcher.
 */
#include "commands/dispatch.hpp"

#include "bridge/command_args.hpp"
#include "commands/token_commands.hpp"

namespace app_lib {
namespace {

void answer_unit(const velto::Responder& responder, const std::expected<void, CommandError>& result) {
    if (result)
        responder.resolve(nullptr);
    else
        responder.reject(command_error_to_shell_error(result.error()));
}

void run_save_tokens(velto::InvokeRequest& request, const velto::AppHandle& app, TokenPreRead& pre_read) {
    auto access = velto::string_arg(request, "accessToken");
    // The arguments are read in turn, and the first one that fails rejects the request before
    // anything is saved.
    if (!access) return request.responder.reject(access.error());
    auto refresh = velto::string_arg(request, "refreshToken");
    if (!refresh) return request.responder.reject(refresh.error());
    auto id = velto::string_arg(request, "idToken");
    if (!id) return request.responder.reject(id.error());
    auto saved = save_tokens(app, std::move(*access), std::move(*refresh), std::move(*id));
    // forget_pre_read is called whether or not the save succeeded, and before the answer is sent.
    forget_pre_read(pre_read);
    answer_unit(request.responder, saved);
}

bool dispatch(velto::InvokeRequest& request, TokenPreRead& pre_read) {
    const velto::AppHandle& app = request.app;
    const std::string& name = request.command;
    if (name == "get_tokens") {
        answer_tokens(request.responder, get_tokens(pre_read, app));
    } else if (name == "clear_tokens") {
        auto cleared = clear_tokens(app);
        forget_pre_read(pre_read);
        answer_unit(request.responder, cleared);
    } else if (name == "get_app_data") {
        answer_app_data(request.responder, get_app_data(app));
    } else if (name == "save_tokens") {
        run_save_tokens(request, app, pre_read);
    } else {
        // An unknown command is left unanswered and reported as false, so the caller can hand it
        // on.
        return false;
    }
    return true;
}

}  // namespace

void answer_tokens(const velto::Responder& responder, const std::expected<Tokens, CommandError>& result) {
    if (result)
        responder.resolve_json_text(serialize_tokens(*result));
    else
        responder.reject(command_error_to_shell_error(result.error()));
}

void answer_app_data(const velto::Responder& responder, const std::expected<AppData, AppDataError>& result) {
    if (result)
        responder.resolve_json_text(serialize_app_data(*result));
    else
        responder.reject(app_data_error_to_shell_error(result.error()));
}

bool dispatch_command(velto::InvokeRequest& request) {
    // Each call builds its own local TokenPreRead, so no state is carried between requests.
    TokenPreRead none;
    return dispatch(request, none);
}

velto::InvokeHandler pre_reading_dispatcher(std::shared_ptr<TokenPreRead> pre_read) {
    // The lambda holds a share of pre_read, which keeps it alive as long as the handler, and every
    // request it handles uses that one object.
    return [pre_read = std::move(pre_read)](velto::InvokeRequest& request) { return dispatch(request, *pre_read); };
}

}  // namespace app_lib
