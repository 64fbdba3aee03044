#pragma once

#include <expected>
#include <memory>

#include "app/app.hpp"
#include "bridge/invoke.hpp"
#include "commands/app_data.hpp"
#include "commands/command_error.hpp"
#include "commands/token_pre_read.hpp"
#include "commands/tokens.hpp"

namespace app_lib {

// The invoke handler: answers whether the request named one of the program's four commands;
// if it did, the request has been answered.
bool dispatch_command(velto::InvokeRequest& request);
// The same, for a start that reads the stored tokens ahead into `pre_read`: the page's first
// get_tokens takes that read's answer.
velto::InvokeHandler pre_reading_dispatcher(std::shared_ptr<TokenPreRead> pre_read);

void answer_tokens(const velto::Responder& responder, const std::expected<Tokens, CommandError>& result);
void answer_app_data(const velto::Responder& responder, const std::expected<AppData, AppDataError>& result);

}  // namespace app_lib
