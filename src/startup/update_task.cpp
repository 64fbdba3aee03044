/*
 * Runs the update task on a detached thread named "update-check": it gets the app's updater,
 * checks for a newer release, downloads it and passes it to install_update, logging each step
 * under kLogTarget. Each failing step logs through log_failure or log_error and returns, so the
 * thread just ends. Nothing joins the thread; the ExitHold taken before installing is its only tie
 * to the app's shutdown.
 */
#include "startup/update_task.hpp"

#include <pthread.h>

#include <thread>

#include "app/app.hpp"
#include "app/log.hpp"
#include "plugins/updater_plugin.hpp"
#include "startup/logging.hpp"

namespace app_lib {
namespace {

void log_failure(const velto::UpdateError& error) {
    velto::log_error(kLogTarget, "Update failed: " + velto::diagnostic_update_error(error));
}

}  // namespace

void start_update_task(const velto::AppHandle& app) {
    // The lambda captures its own copy of the handle, because the caller's reference may not
    // outlive the detached thread.
    std::thread([app] {
        pthread_setname_np(pthread_self(), "update-check");
        run_update_check(app);
    }).detach();
}

void run_update_check(velto::AppHandle app) {
    velto::log_info(kLogTarget, "🔄 Starting update check process...");
    velto::log_info(kLogTarget, "📡 Getting updater instance...");
    auto updater = velto::app_updater(app);
    if (!updater) return log_failure(updater.error());
    velto::log_info(kLogTarget, "✅ Updater instance created successfully");

    velto::log_info(kLogTarget, "🔍 Checking for updates...");
    auto update = velto::check_for_update(*updater);
    if (!update) {
        velto::log_error(kLogTarget, "❌ Error checking for updates: " + velto::diagnostic_update_error(update.error()));
        velto::log_error(kLogTarget, "❌ Error details: " + velto::display_update_error(update.error()));
        return;
    }
    // A successful check holds an optional release: when it is empty, the running version is the
    // newest one.
    if (!*update) {
        velto::log_info(kLogTarget,
                        "🔍 No updates available. Current version: " + velto::to_string(updater->current_version));
        return;
    }
    velto::log_info(kLogTarget, "✅ Update available: v" + (*update)->version);

    velto::log_info(kLogTarget, "📥 Starting download process...");
    // The progress callback ignores its byte counts; only completion is logged.
    auto package = velto::download_update(
        **update, [](std::size_t, std::optional<std::uint64_t>) {},
        [] { velto::log_info(kLogTarget, "📦 Download complete."); });
    if (!package) return log_failure(package.error());

    // Only a failed install returns: a started installer has ended the process. Closing the
    // window meanwhile waits until what the install wrote is removed and the failure logged.
    velto::ExitHold hold(app);
    if (auto installed = velto::install_update(app, **update, *package); !installed) log_failure(installed.error());
}

}  // namespace app_lib
