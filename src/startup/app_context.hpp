#pragma once

#include <expected>
#include <string>

#include "app/context.hpp"

namespace app_lib {

// The configuration, package information, asset index and window icon built into the program.
std::expected<velto::Context, std::string> build_app_context();

}  // namespace app_lib
