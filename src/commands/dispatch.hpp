#pragma once

#include <expected>

#include "bridge/invoke.hpp"
#include "commands/app_data.hpp"
#include "commands/command_error.hpp"
#include "commands/tokens.hpp"

namespace app_lib {

// The invoke handler: answers whether the request named one of the program's four commands;
// if it did, the request has been answered.
bool dispatch_command(velto::InvokeRequest& request);

void answer_tokens(const velto::Responder& responder, const std::expected<Tokens, CommandError>& result);
void answer_app_data(const velto::Responder& responder, const std::expected<AppData, AppDataError>& result);

}  // namespace app_lib
