#pragma once
// The shell's own command families ("plugin:app|version", "plugin:window|title", ...).

#include <vector>

#include "app/app.hpp"

namespace velto {

inline constexpr std::string_view kShellVersion = "1.0.0";

std::vector<Plugin> core_plugins();

}  // namespace velto
