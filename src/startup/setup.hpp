#pragma once

#include <expected>
#include <string>

#include "app/app.hpp"

namespace app_lib {

// Run once by the shell when its event loop is ready, before any page request is served.
std::expected<void, std::string> setup_app(const velto::AppHandle& app);

}  // namespace app_lib
