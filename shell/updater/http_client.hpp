#pragma once
// The update component's HTTP/1.1 client over libcurl: TLS 1.2 or later with the system's
// certificate authorities, redirects (to https only unless asked), proxies from the
// environment, no time limit.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

struct HttpResponseHead {
    long status = 0;
    std::optional<std::uint64_t> content_length;
};

struct HttpGet {
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    // Called once when the answer's head has arrived, before its body; false stops reading.
    std::function<bool(const HttpResponseHead&)> on_head;
    // Called for every piece of the body; false fails the request.
    std::function<bool(std::string_view)> on_body;
    // Redirects may lead to https addresses only (otherwise to http too).
    bool https_redirects_only = true;
};

struct HttpOutcome {
    HttpResponseHead head;
    bool stopped = false;  // on_head answered false
};

// The HTTP client's message on a connection, TLS, request or body failure.
std::expected<HttpOutcome, std::string> http_get(const HttpGet& request);

// "404 Not Found"; a code without a standard phrase: "599 <unknown status code>".
std::string status_text(long status);

// Parses an absolute address; answers the URL parser's message when it is none.
std::expected<std::string, std::string> parse_url(std::string_view text);

// The scheme of a parsed address, in lower case.
std::string url_scheme(std::string_view url);

}  // namespace velto
