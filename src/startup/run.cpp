#include "startup/run.hpp"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commands/dispatch.hpp"
#include "plugins/log_plugin.hpp"
#include "plugins/opener_plugin.hpp"
#include "plugins/os_plugin.hpp"
#include "plugins/updater_plugin.hpp"
#include "posix/os_error.hpp"
#include "runtime/builder.hpp"
#include "startup/app_context.hpp"
#include "startup/logging.hpp"
#include "startup/setup.hpp"

namespace app_lib {
namespace {

constexpr std::size_t kContextStackSize = 8'388'608;

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    std::exit(101);
}

struct ContextTask {
    std::optional<velto::Context> result;
};

void* build_context_thread(void* data) {
    pthread_setname_np(pthread_self(), "context-create");
    auto* task = static_cast<ContextTask*>(data);
    try {
        if (auto context = build_app_context()) task->result = std::move(*context);
    } catch (...) {
        task->result.reset();
    }
    return nullptr;
}

velto::Context build_context_on_big_stack() {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kContextStackSize);
    ContextTask task;
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, &build_context_thread, &task);
    pthread_attr_destroy(&attributes);
    if (error != 0) fail("unable to create thread with 8MiB stack: " + velto::os_error_text(error));
    pthread_join(thread, nullptr);
    if (!task.result) fail("the generated Velto `Context` panicked during creation");
    return std::move(*task.result);
}

// Content that tried to take the window away is worth a line; the address's path and query may
// carry what the user typed, so only its origin is written.
void log_refused_navigation(const velto::AppHandle&, std::string_view origin) {
    velto::log_warn(kLogTarget, "Refused to leave the application for " + std::string(origin));
}

}  // namespace

void app_main() { run(); }

void run() {
    // A closed standard output must never end the program.
    std::signal(SIGPIPE, SIG_IGN);

    velto::Builder builder;
    builder.plugins.push_back(velto::opener_plugin({.open_links_on_click = true}));
    builder.plugins.push_back(velto::os_plugin());
    builder.plugins.push_back(velto::updater_plugin());
    builder.plugins.push_back(velto::log_plugin(logging_config()));
    builder.setup = &setup_app;
    // The stored tokens are read while the web view starts, for the page's first get_tokens.
    auto pre_read = std::make_shared<TokenPreRead>();
    builder.invoke_handler = pre_reading_dispatcher(pre_read);
    builder.on_navigation_refused = &log_refused_navigation;
    builder.on_pages_loading = [pre_read](const velto::AppHandle& app) { pre_read_tokens(*pre_read, app); };

    velto::Context context = build_context_on_big_stack();
    auto app = velto::build_app(std::move(builder), std::move(context));
    if (!app) fail("error while running velto application: " + app.error());
    int code = velto::run_app(std::move(*app));
    // At once: the update task may still wait on a request and must not see the process
    // tear down its libraries under it.
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace app_lib
