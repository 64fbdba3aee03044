#include "startup/setup.hpp"

#include "app/log.hpp"
#include "app/window.hpp"
#include "crypto/crypto_error.hpp"
#include "crypto/token_key.hpp"
#include "startup/app_menu.hpp"
#include "startup/logging.hpp"
#include "startup/update_task.hpp"

namespace app_lib {

std::expected<void, std::string> setup_app(const velto::AppHandle& app) {
    start_update_task(app);

    // The menu is in place before the key set-up, which may wait on the Secret Service: Quit
    // and its keys work meanwhile. The log keeps the order of the steps.
    std::vector<std::string> languages = velto::preferred_languages();
    std::string locale = languages.empty() ? "en-US" : languages.front();
    nlohmann::json translations = load_translations(app, locale);
    if (auto installed = velto::set_app_menu(app, build_app_menu(translations)); !installed)
        return std::unexpected(installed.error());
    velto::on_menu_event(app, &handle_menu_event);

    if (auto key = ensure_encryption_key(app); key)
        velto::log_info(kLogTarget, "🔑 Encryption key is set up.");
    else
        velto::log_error(kLogTarget, "❌ Error setting up encryption key: " + display_crypto_error(key.error()));
    velto::log_info(kLogTarget, "🌐 Loaded locale: " + locale);
    return {};
}

}  // namespace app_lib
