/*
 * Makes the "log" plugin. Its initializer installs the process-wide logger once the application's
 * log directory is known. Its "log" command writes records sent by pages.
 */
#include "plugins/log_plugin.hpp"

#include <algorithm>

#include "bridge/invoke.hpp"

namespace velto {

Plugin log_plugin(LogConfig config) {
    Plugin plugin;
    plugin.name = "log";
    // Marked mutable because it fills in its own captured copy of `config` before installing the
    // logger. If the log directory cannot be found, the plugin's setup fails with the path error's
    // text.
    plugin.initialize = [config](const AppHandle& app) mutable -> std::expected<void, std::string> {
        auto dir = app_log_dir(app);
        if (!dir) return std::unexpected(std::string(path_error_text(dir.error())));
        config.file_dir = *dir;
        config.file_name = app_config(app).product_name;
        return install_logger(config);
    };
    // Records from pages: level 1 (trace) to 5 (error), under the target "webview".
    plugin.commands["log"] = [](const AppHandle&, InvokeRequest& request) {
        const auto* args = std::get_if<nlohmann::json>(&request.payload);
        if (args == nullptr || !args->is_object()) return request.responder.reject("invalid args for command log");
        auto level = args->find("level");
        auto message = args->find("message");
        if (level == args->end() || !level->is_number_integer() || message == args->end() || !message->is_string())
            return request.responder.reject("invalid args for command log");
        // A level outside 1 to 5 is clamped rather than refused: 0 logs as Trace and 9 as Error.
        // Level 3 indexes kLevels[2], which is Info.
        static constexpr Level kLevels[] = {Level::Trace, Level::Debug, Level::Info, Level::Warn, Level::Error};
        log(kLevels[std::clamp<std::int64_t>(level->get<std::int64_t>(), 1, 5) - 1], "webview",
            message->get<std::string>());
        request.responder.resolve(nullptr);
    };
    return plugin;
}

}  // namespace velto
