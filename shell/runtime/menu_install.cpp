#include "app/menu.hpp"

#include "app/app_state.hpp"
#include "platform/window_system.hpp"

namespace velto {

// Checks the menu, keeps it in the application state and installs it in every open window. Each
// click looks up menu_handler at that moment, so a handler set later also serves menus already
// installed.
std::expected<void, std::string> set_app_menu(const AppHandle& app, MenuEntry menu) {
    if (auto checked = platform::check_menu(menu); !checked) return checked;
    AppState& state = *app.state;
    state.app_menu = std::move(menu);
    for (const OpenWindow& window : state.windows) {
        platform::install_menu_bar(window.window, *state.app_menu, [app](const std::string& id) {
            if (app.state->menu_handler) app.state->menu_handler(app, MenuEvent{id});
        });
    }
    return {};
}

}  // namespace velto
