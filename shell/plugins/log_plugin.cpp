#include "log_plugin.hpp"

namespace velto {

Plugin log_plugin(LogConfig config) {
    Plugin plugin;
    plugin.name = "log";
    plugin.initialize = [config](const AppHandle& app) mutable -> std::expected<void, std::string> {
        auto dir = app_log_dir(app);
        if (!dir) return std::unexpected(std::string(path_error_text(dir.error())));
        config.file_dir = *dir;
        config.file_name = app_config(app).product_name;
        return install_logger(config);
    };
    return plugin;
}

}  // namespace velto
