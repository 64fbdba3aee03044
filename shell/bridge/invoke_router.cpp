/*
 * Admits a page's call against the capability set, only then reads its arguments, and dispatches
 * it to the named plugin's command or else to the application's invoke handler. A plugin command
 * that leaves the call unanswered is resolved with null.
 */
#include "bridge/invoke_router.hpp"

#include "app/app_state.hpp"
#include "bridge/capabilities.hpp"
#include "bridge/local_origin.hpp"

namespace velto {
namespace {

std::expected<void, std::string> admit_invoke(const AppState& state, std::string_view command,
                                              std::string_view window_label, std::string_view origin) {
    // The call counts as local only when its origin text equals kLocalOrigin exactly.
    AccessRequest access{command, window_label, origin == kLocalOrigin};
    return check_access(state.context.capabilities, access, state.own_commands, state.plugin_names);
}

}  // namespace

void route_invoke(const AppHandle& app, InvokeRequest request, const ReadPayload& read_payload) {
    const AppState& state = *app.state;
    if (auto allowed = admit_invoke(state, request.command, request.window_label, request.origin); !allowed) {
        request.responder.reject(allowed.error());
        return;
    }
    // Without a reader, the payload stays as the request was built.
    if (read_payload) {
        auto payload = read_payload();
        if (!payload) {
            request.responder.reject(payload.error());
            return;
        }
        request.payload = std::move(*payload);
    }
    if (auto plugin_name = plugin_of(request.command)) {
        // Seven is the length of "plugin:", and one more skips the '|': "plugin:fs|read" with
        // plugin "fs" starts at offset 10, giving "read".
        std::string_view command = std::string_view(request.command).substr(7 + plugin_name->size() + 1);
        for (const Plugin& plugin : state.plugins) {
            if (plugin.name != *plugin_name) continue;
            if (auto it = plugin.commands.find(command); it != plugin.commands.end()) {
                it->second(app, request);
                if (!request.responder.answered()) request.responder.resolve(nullptr);
            } else {
                request.responder.reject("Command " + request.command + " is not available in this program");
            }
            return;
        }
    }
    // This path is taken when the command names no plugin or no registered plugin has that name. A
    // handler that returns false has not taken the call.
    if (!state.invoke_handler || !state.invoke_handler(request))
        request.responder.reject("Command " + request.command + " not found");
}

}  // namespace velto
