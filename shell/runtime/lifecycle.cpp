#include <gtk/gtk.h>

#include <cstdio>

#include "app/app_state.hpp"
#include "bridge/local_origin.hpp"
#include "runtime/loop_wait.hpp"
#include "platform/platform.hpp"
#include "platform/linux/web_window.hpp"

namespace velto::platform {
namespace {

struct ExitRequest {
    AppState* state;
    int code;
};

gboolean quit_loop(gpointer data) {
    auto* request = static_cast<ExitRequest*>(data);
    request->state->exit_code = request->code;
    // A wait that turns the loop (the setup step's included) sees this and ends.
    request->state->ending = true;
    if (request->state->loop_running.exchange(false)) gtk_main_quit();
    return G_SOURCE_REMOVE;
}

struct OpenWindows {
    AppState* state;
    int count = 0;
};

void on_window_destroyed(GtkWidget*, gpointer data) {
    auto* open = static_cast<OpenWindows*>(data);
    if (--open->count == 0) {
        ExitRequest request{open->state, 0};
        quit_loop(&request);
    }
}

void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace

std::expected<void, std::string> initialize() {
    if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("failed to initialize gtk");
    return {};
}

int run_event_loop(const AppHandle& app) {
    AppState& state = *app.state;
    const Config& config = state.context.config;

    bool incognito = !config.windows.empty() && config.windows.front().incognito;
    std::optional<std::filesystem::path> storage;
    if (!incognito) {
        if (auto local = app_local_data_dir(app)) storage = *local / "webview";
    }
    WebKitWebContext* context = create_web_context(app, storage);

    OpenWindows open{&state};
    for (const WindowConfig& window_config : config.windows) {
        if (!window_config.create) continue;
        auto window = create_web_window(app, context, window_config);
        if (!window) {
            fail("Failed to setup app: " + window.error());
            return 101;
        }
        ++open.count;
        g_signal_connect((*window)->window, "destroy", G_CALLBACK(on_window_destroyed), &open);
        state.windows.push_back(*window);
    }

    // The setup step may turn the loop while it waits (the window stays closable then); the
    // pages start loading only once it has returned, so nothing of theirs is served before.
    if (state.setup) {
        if (auto done = state.setup(app); !done) {
            fail("Failed to setup app: error encountered during setup hook: " + done.error());
            return 101;
        }
    }
    if (state.ending) return state.exit_code;
    state.serving = true;
    release_held_calls(state);

    for (WebWindow* window : state.windows) {
        for (const auto& candidate : config.windows)
            if (candidate.label == window->label)
                webkit_web_view_load_uri(window->view, local_page_url(candidate.url).c_str());
    }

    if (open.count == 0) return state.exit_code;
    state.loop_running = true;
    gtk_main();
    return state.exit_code;
}

void request_exit(AppState& state, int code) {
    auto* request = new ExitRequest{&state, code};
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, quit_loop, request,
                               [](gpointer data) { delete static_cast<ExitRequest*>(data); });
}

}  // namespace velto::platform
