/*
 * Receives the pages' native calls over the ipc scheme and answers each with a JSON body.
 * on_ipc_request reads the Origin header, wraps the engine request in an IpcRequest with a lazy
 * body reader and a Responder, and passes it to the handler stored at registration. The request
 * stays referenced until the responder has called finish, so the handler may answer later. The
 * handler lives in a SchemeData that WebKit deletes through the destroy notify.
 */
#include "platform/linux/ipc_scheme.hpp"

#include <libsoup/soup.h>

#include <memory>

#include "bridge/local_origin.hpp"
#include "platform/linux/web_window.hpp"

namespace velto::platform {
namespace {

struct SchemeData {
    IpcRequestHandler on_request;
};

// Status is 200 when ok and 400 otherwise; the JSON text is copied to the heap so the response
// stream can read it after this returns, and "no-store" keeps the answer out of any cache.
void finish(WebKitURISchemeRequest* request, const std::string& origin, bool ok, const std::string& json_text) {
    auto* text = new std::string(json_text);
    GBytes* bytes = g_bytes_new_with_free_func(
        text->data(), text->size(), [](gpointer data) { delete static_cast<std::string*>(data); }, text);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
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

// The engine's request, kept while the shell holds the call; its body stream is opened only
// when first read, once the call has been admitted.
class RequestBody {
public:
    // Takes its own reference on the request, so the body can still be read while the call is
    // held; the destructor drops it, along with the stream if one was opened.
    explicit RequestBody(WebKitURISchemeRequest* request) : request_(request) { g_object_ref(request_); }
    ~RequestBody() {
        if (body_ != nullptr) g_object_unref(body_);
        g_object_unref(request_);
    }
    RequestBody(const RequestBody&) = delete;
    RequestBody& operator=(const RequestBody&) = delete;

    // Returns the count of bytes read, 0 at the end or when the request has no body, and
    // g_input_stream_read's -1 on error. The read is synchronous. The opened_ flag stops the body
    // from being asked for again after a null result.
    std::ptrdiff_t read(std::uint8_t* buffer, std::size_t size) {
        if (!opened_) {
            opened_ = true;
            body_ = webkit_uri_scheme_request_get_http_body(request_);
        }
        return body_ == nullptr ? 0 : g_input_stream_read(body_, buffer, size, nullptr, nullptr);
    }

private:
    WebKitURISchemeRequest* request_;
    GInputStream* body_ = nullptr;
    bool opened_ = false;
};

void on_ipc_request(WebKitURISchemeRequest* request, gpointer user_data) {
    std::string origin;
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request))
        if (const char* value = soup_message_headers_get_one(headers, "Origin")) origin = value;

    // This reference pairs with the unref inside the responder, which keeps the request alive
    // until the answer is sent, however long the handler holds the call.
    g_object_ref(request);
    Responder responder([request, origin](bool ok, std::string json_text) {
        finish(request, origin, ok, json_text);
        g_object_unref(request);
    });
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // Shared, so every copy of the reader lambda made along with the IpcRequest uses one stream
    // and one opened state.
    auto body = std::make_shared<RequestBody>(request);
    // The method is an empty string when the engine gives none.
    IpcRequest call{method != nullptr ? method : "",
                    webkit_uri_scheme_request_get_path(request),
                    origin,
                    window_label_of(webkit_uri_scheme_request_get_web_view(request)),
                    [body](std::uint8_t* buffer, std::size_t size) { return body->read(buffer, size); },
                    responder};
    static_cast<SchemeData*>(user_data)->on_request(std::move(call));
}

}  // namespace

void register_ipc_scheme(WebKitWebContext* context, IpcRequestHandler on_request) {
    webkit_web_context_register_uri_scheme(context, kIpcScheme, on_ipc_request, new SchemeData{std::move(on_request)},
                                           [](gpointer data) { delete static_cast<SchemeData*>(data); });
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kIpcScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kIpcScheme);
}

}  // namespace velto::platform
