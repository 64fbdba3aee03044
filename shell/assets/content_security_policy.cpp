/*
 * Builds the policy string for served documents and finds the http and https origins a script
 * names, so they can be passed back in as service origins. The local and IPC origins come from
 * local_origin.hpp.
 */
#include "assets/content_security_policy.hpp"

#include <algorithm>
#include <cctype>

#include "bridge/local_origin.hpp"

namespace velto {
namespace {

bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']';
}

}  // namespace

std::string content_security_policy(const std::vector<std::string>& service_origins) {
    std::string local(kLocalOrigin);
    std::string services;
    // Each service origin gets a leading space, so an empty list adds nothing; services appear
    // only in img-src and connect-src.
    for (const std::string& origin : service_origins) services += " " + origin;
    return "default-src 'self' " + local + "; script-src 'self' " + local + "; style-src 'self' " + local +
           " 'unsafe-inline'; img-src 'self' " + local + " data:" + services + "; font-src 'self' " + local +
           " data:; connect-src 'self' " + local + " " + std::string(kIpcOrigin) + services +
           "; frame-src http: https:; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";
}

std::vector<std::string> origins_named_in(std::string_view script) {
    std::vector<std::string> origins;
    for (std::size_t at = 0; at < script.size(); ++at) {
        std::string_view rest = script.substr(at);
        std::size_t scheme = rest.starts_with("https://") ? 8 : rest.starts_with("http://") ? 7 : 0;
        if (scheme == 0 || (at > 0 && std::isalnum(static_cast<unsigned char>(script[at - 1])))) continue;
        std::size_t end = scheme;
        while (end < rest.size() && is_host_char(rest[end])) ++end;
        if (end == scheme) continue;
        std::string origin(rest.substr(0, end));
        // A trailing ":" with no port after it is dropped.
        if (origin.ends_with(':')) origin.pop_back();
        if (std::find(origins.begin(), origins.end(), origin) == origins.end()) origins.push_back(std::move(origin));
        // Together with the loop's own increment, scanning resumes just after the origin.
        at += end - 1;
    }
    return origins;
}

}  // namespace velto
