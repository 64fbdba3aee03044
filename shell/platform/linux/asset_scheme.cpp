/*
 * Answers each request of the local scheme with an embedded asset. serve_asset maps the URI to a
 * status, content type and body, and on_asset_request hands the engine a response that reads that
 * body through a GBytes stream without copying it. register_asset_scheme installs the handler with
 * the app's Context as its data and marks the scheme secure and CORS-enabled.
 */
#include "platform/linux/asset_scheme.hpp"

#include <libsoup/soup.h>

#include <string>

#include "app/context.hpp"
#include "assets/asset_protocol.hpp"
#include "bridge/local_origin.hpp"

namespace velto::platform {
namespace {

void on_asset_request(WebKitURISchemeRequest* request, gpointer user_data) {
    const auto& app = *static_cast<const Context*>(user_data);
    AssetResponse answer = serve_asset(app.assets, webkit_uri_scheme_request_get_uri(request));
    // The body moves to the heap so the GBytes can point at it without a copy; the free function
    // deletes the vector once the last reference to the bytes is dropped, which may be after this
    // function returns.
    auto* body = new std::vector<std::uint8_t>(std::move(answer.body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), "OK");
    webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
    if (answer.content_type.starts_with("text/html") && !app.content_security_policy.empty())
        soup_message_headers_append(headers, "Content-Security-Policy", app.content_security_policy.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response);
    // These three references are the ones created above; dropping them after finishing leaves the
    // body alive only as long as other holders keep it.
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const Context& app) {
    std::string scheme(kLocalScheme);
    // The const cast only lets the pointer pass as gpointer, and the handler reads it back as
    // const; no destroy notify is given, so the Context is never freed here and must outlive the
    // scheme's use.
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_asset_request, const_cast<Context*>(&app),
                                           nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace velto::platform
