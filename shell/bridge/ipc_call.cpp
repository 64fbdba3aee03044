#include "bridge/ipc_call.hpp"

#include "app/app_state.hpp"
#include "bridge/invoke_router.hpp"
#include "text/json_depth.hpp"
#include "text/url_text.hpp"

namespace velto {

void serve_ipc_call(const AppHandle& app, const IpcCall& call, const ReadSome& read_body, Responder responder) {
    bool raw = call.path.starts_with("/bytes/");
    if (call.method != "POST" || (!raw && !call.path.starts_with("/json/"))) {
        responder.reject("invalid IPC request");
        return;
    }
    InvokeRequest request{percent_decode(call.path.substr(raw ? 7 : 6)),
                          nlohmann::json::object(),
                          call.window_label,
                          call.origin,
                          responder,
                          app};
    // The router judges the caller before a byte of its body is read, and the body is bounded:
    // a page cannot hold up the main thread with a body it may not send, nor with one too large.
    auto read_payload = [&read_body, raw]() -> std::expected<InvokePayload, std::string> {
        auto body = read_ipc_body(read_body);
        if (!body) return std::unexpected(body.error());
        if (raw) return RawBody{std::move(*body)};
        if (body->empty()) return nlohmann::json::object();
        std::string_view text(reinterpret_cast<const char*>(body->data()), body->size());
        auto parsed = json_depth_within(text) ? nlohmann::json::parse(text, nullptr, false)
                                              : nlohmann::json(nlohmann::json::value_t::discarded);
        if (parsed.is_discarded()) return std::unexpected("invalid IPC request: the arguments are not JSON");
        return parsed;
    };
    route_invoke(app, std::move(request), read_payload);
}

}  // namespace velto
