#include "platform/linux/ipc_scheme.hpp"

#include <libsoup/soup.h>

#include <memory>

#include "app/app_state.hpp"
#include "bridge/ipc_call.hpp"
#include "bridge/local_origin.hpp"
#include "runtime/loop_wait.hpp"
#include "platform/linux/web_window.hpp"

namespace velto::platform {
namespace {

struct SchemeData {
    AppHandle app;
};

void finish(WebKitURISchemeRequest* request, const std::string& origin, bool ok, const std::string& json_text) {
    auto* text = new std::string(json_text);
    GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(),
                                               [](gpointer data) { delete static_cast<std::string*>(data); }, text);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, ok ? 200 : 400, ok ? "OK" : "Bad Request");
    webkit_uri_scheme_response_set_content_type(response, "application/json");
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", "application/json");
    soup_message_headers_append(headers, "Cache-Control", "no-store");
    // Answers to pages of other origins are refusals only, so they may read them.
    if (!origin.empty()) soup_message_headers_append(headers, "Access-Control-Allow-Origin", origin.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

void serve_request(WebKitURISchemeRequest* request, const AppHandle& app) {
    std::string origin;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request))
        if (const char* value = soup_message_headers_get_one(headers, "Origin")) origin = value;

    g_object_ref(request);
    Responder responder([request, origin](bool ok, std::string json_text) {
        finish(request, origin, ok, json_text);
        g_object_unref(request);
    });

    const char* method = webkit_uri_scheme_request_get_http_method(request);
    IpcCall call{method != nullptr ? method : "", webkit_uri_scheme_request_get_path(request), origin, ""};
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    for (const WebWindow* window : app.state->windows)
        if (window->view == view) call.window_label = window->label;
    // The body stream is opened only once the call has been admitted.
    GInputStream* body = nullptr;
    bool opened = false;
    auto read_body = [&](std::uint8_t* buffer, std::size_t size) -> std::ptrdiff_t {
        if (!opened) {
            opened = true;
            body = webkit_uri_scheme_request_get_http_body(request);
        }
        return body == nullptr ? 0 : g_input_stream_read(body, buffer, size, nullptr, nullptr);
    };
    serve_ipc_call(app, call, read_body, responder);
    if (body != nullptr) g_object_unref(body);
}

void on_ipc_request(WebKitURISchemeRequest* request, gpointer user_data) {
    const AppHandle& app = static_cast<SchemeData*>(user_data)->app;
    // A call that comes while another one waits is answered after it, in turn.
    g_object_ref(request);
    bool held = hold_call(*app.state, [request, app] {
        serve_request(request, app);
        g_object_unref(request);
    });
    if (held) return;
    serve_request(request, app);
    g_object_unref(request);
}

}  // namespace

void register_ipc_scheme(WebKitWebContext* context, const AppHandle& app) {
    webkit_web_context_register_uri_scheme(context, kIpcScheme, on_ipc_request, new SchemeData{app},
                                           [](gpointer data) { delete static_cast<SchemeData*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kIpcScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kIpcScheme);
}

}  // namespace velto::platform
