/*
 * Connects the updater to the application. The plugin's initializer parses the "updater" settings
 * so that bad settings fail the build. app_updater builds the update component from those settings
 * and the application's facts. install_update writes and starts an installer, then ends the
 * process.
 */
#include "plugins/updater_plugin.hpp"

#include <cstdlib>

#include "updater/installer.hpp"
#include "updater/private_files.hpp"
#include "updater/updater_settings.hpp"

namespace velto {
namespace {

std::expected<UpdaterSettings, std::string> settings_of(const AppHandle& app) {
    // A missing "updater" entry is parsed as an empty object "{}".
    return parse_updater_settings(plugin_settings(app, "updater").value_or("{}"));
}

}  // namespace

Plugin updater_plugin() {
    Plugin plugin;
    plugin.name = "updater";
    plugin.initialize = [](const AppHandle& app) -> std::expected<void, std::string> {
        // The parsed settings are thrown away here; this only checks them. app_updater parses them
        // again each time it is called.
        if (auto settings = settings_of(app); !settings) return std::unexpected(settings.error());
        return {};
    };
    return plugin;
}

std::expected<Updater, UpdateError> app_updater(const AppHandle& app) {
    auto settings = settings_of(app);
    // A settings parse failure becomes a Serialization error that carries the parser's text.
    if (!settings) return std::unexpected(UpdateError{UpdateErrorKind::Serialization, settings.error()});
    auto dir = resource_dir(app);
    if (!dir) return std::unexpected(UpdateError{UpdateErrorKind::FailedToDetermineExtractPath, {}});
    return make_updater(std::move(*settings), package_info(app).version, package_info(app).name, *dir,
                        command_line_args(app));
}

std::expected<void, UpdateError> install_update(const AppHandle& app, const Update& update,
                                                std::span<const std::uint8_t> package) {
    // A window closed meanwhile stops an unpack, whose folder is then removed.
    auto launch = prepare_installer(update, package, temp_root(), [&app] { return app_ending(app); });
    if (!launch) return std::unexpected(launch.error());
    if (auto started = start_installer(*launch); !started) {
        // The installer could not be started, so its written folder is removed before the error is
        // answered.
        remove_private_dir(launch->dir);
        return std::unexpected(started.error());
    }
    cleanup_before_exit(app);
    // _Exit ends the process at once, without atexit handlers or static destructors. That is why
    // the application's cleanup is run on the line above.
    std::_Exit(0);
}

}  // namespace velto
