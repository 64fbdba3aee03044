/*
 * Runs the application's lifetime on the event loop. It makes one web context, whose IPC requests
 * go to serve_ipc_call, and opens each configured window with every plugin's scripts and its own
 * event callbacks. It then runs the setup hook, and only afterwards releases held calls, loads the
 * pages and runs the loop. AppState is shared by all of these: open_windows counts live windows,
 * ending and exit_code record how the run ends, and loop_running makes quit_loop happen only while
 * the loop runs.
 */
#include "runtime/lifecycle.hpp"

#include <cstdio>

#include "app/app_state.hpp"
#include "bridge/invoke_router.hpp"
#include "bridge/ipc_call.hpp"
#include "bridge/local_origin.hpp"
#include "platform/window_system.hpp"
#include "runtime/loop_wait.hpp"

namespace velto {
namespace {

// exchange(false) calls quit_loop only if run_loop was entered, and only once. An end that comes
// earlier, such as during setup, just records the code and ending, and run_event_loop checks
// these.
void end_loop(AppState& state, int code) {
    state.exit_code = code;
    // A wait that turns the loop (the setup step's included) sees this and ends.
    state.ending = true;
    if (state.loop_running.exchange(false)) platform::quit_loop();
}

// Flushed so the message appears before the caller returns 101.
void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

void serve_request(const AppHandle& app, const platform::IpcRequest& request) {
    IpcCall call{request.method, request.path, request.origin, request.window_label};
    serve_ipc_call(app, call, request.read_body, request.responder);
}

// A call that comes while another one waits is answered after it, in turn.
void on_ipc_request(const AppHandle& app, platform::IpcRequest request) {
    // The request is kept in a shared_ptr so that it, and its read_body, stay usable while a held
    // call waits its turn.
    auto kept = std::make_shared<platform::IpcRequest>(std::move(request));
    // When hold_call takes the call, the call is served later. Otherwise it is served now.
    if (hold_call(*app.state, [app, kept] { serve_request(app, *kept); })) return;
    serve_request(app, *kept);
}

platform::WindowContent window_content(const AppState& state) {
    // Every window gets the same content: the default icon, plus the page and frame scripts of all
    // plugins in plugin order.
    platform::WindowContent content{state.context.default_window_icon, {}, {}};
    for (const Plugin& plugin : state.plugins) {
        for (const std::string& source : plugin.page_scripts) content.page_scripts.push_back(source);
        for (const std::string& source : plugin.frame_scripts) content.frame_scripts.push_back(source);
    }
    return content;
}

platform::WindowEvents window_events(const AppHandle& app, const std::string& label) {
    platform::WindowEvents events;
    events.navigation_refused = [app](std::string_view origin) {
        if (app.state->on_navigation_refused) app.state->on_navigation_refused(app, origin);
    };
    // Nothing answers a framed page's command.
    events.frame_command = [app, label](std::string command, nlohmann::json args) {
        // A framed page's command is routed with the local origin and the window's label, and its
        // responder discards the answer.
        route_invoke(app, InvokeRequest{std::move(command), std::move(args), label, std::string(kLocalOrigin),
                                        Responder([](bool, std::string) {}), app});
    };
    events.destroyed = [app] {
        AppState& state = *app.state;
        // When the last open window is destroyed, the loop ends with code 0.
        if (--state.open_windows == 0) end_loop(state, 0);
    };
    return events;
}

}  // namespace

int run_event_loop(const AppHandle& app) {
    AppState& state = *app.state;
    const Config& config = state.context.config;

    // Only the first configured window's incognito flag decides whether the shared context keeps
    // storage. Without a local data directory, storage also stays absent.
    bool incognito = !config.windows.empty() && config.windows.front().incognito;
    std::optional<std::filesystem::path> storage;
    if (!incognito) {
        if (auto local = app_local_data_dir(app)) storage = *local / "webview";
    }
    platform::WebContext* context = platform::create_web_context(
        state.context, storage, [app](platform::IpcRequest request) { on_ipc_request(app, std::move(request)); });

    for (const WindowConfig& window_config : config.windows) {
        // A window with `create` off is not opened, counted or loaded.
        if (!window_config.create) continue;
        auto window = platform::create_web_window(context, window_config, window_content(state),
                                                  window_events(app, window_config.label));
        if (!window) {
            fail("Failed to setup app: " + window.error());
            // Returns 101 for a failed setup.
            return 101;
        }
        ++state.open_windows;
        state.windows.push_back({window_config.label, *window});
    }

    // The setup step may turn the loop while it waits (the window stays closable then); the
    // pages start loading only once it has returned, so nothing of theirs is served before.
    if (state.setup) {
        if (auto done = state.setup(app); !done) {
            fail("Failed to setup app: error encountered during setup hook: " + done.error());
            return 101;
        }
    }
    // If the setup step ended the application, its exit code is returned without serving calls or
    // loading any page.
    if (state.ending) return state.exit_code;
    state.serving = true;
    // Calls held while setup ran are answered from here, now that `serving` is true.
    release_held_calls(state);

    for (const OpenWindow& window : state.windows) {
        for (const auto& candidate : config.windows)
            if (candidate.label == window.label) platform::load_page(window.window, local_page_url(candidate.url));
    }
    // on_pages_loading runs on a later turn of the loop, once run_loop is running.
    if (state.on_pages_loading) platform::run_at_next_turn([app] { app.state->on_pages_loading(app); });

    // With no window open, no destroyed event can end the loop, so the loop is not run.
    if (state.open_windows == 0) return state.exit_code;
    // Set before run_loop so that end_loop, called from inside the loop, calls quit_loop.
    state.loop_running = true;
    platform::run_loop();
    return state.exit_code;
}

void request_exit(const AppHandle& app, int code) {
    // Moves to the event-loop thread, so end_loop's state changes and quit_loop happen there
    // whichever thread asks.
    platform::run_on_loop([state = app.state, code] { end_loop(*state, code); });
}

}  // namespace velto
