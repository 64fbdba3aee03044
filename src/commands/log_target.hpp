#pragma once

#include <string_view>

namespace app_lib {

// The log target of the commands' records.
inline constexpr std::string_view kCommandsLogTarget = "app_lib::commands";

}  // namespace app_lib
