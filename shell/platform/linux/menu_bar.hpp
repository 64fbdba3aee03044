#pragma once

#include "platform/linux/web_window.hpp"

namespace velto::platform {

// Puts the application menu, if one is set, into the window's menu bar.
void install_menu_bar(const AppHandle& app, WebWindow& window);

}  // namespace velto::platform
