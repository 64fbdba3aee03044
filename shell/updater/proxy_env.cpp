/*
 * Picks the proxy settings for a URL scheme from environment variables, using a lookup function
 * that the caller can replace. `process_environment` is the real lookup, and it treats an empty
 * variable as unset.
 */
#include "updater/proxy_env.hpp"

#include <cstdlib>

namespace velto {
namespace {

// Names are tried in order and empty values are skipped. With HTTPS_PROXY set to "" and
// https_proxy set, the lower-case one is used.
std::optional<std::string> first_set(const EnvironmentLookup& environment, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (auto value = environment(name); value && !value->empty()) return value;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

ProxyChoice proxy_for_scheme(std::string_view scheme, const EnvironmentLookup& environment) {
    ProxyChoice choice;
    std::optional<std::string> proxy;
    // Only "https" and "http" have their own variables; any other scheme goes straight to
    // ALL_PROXY.
    if (scheme == "https")
        proxy = first_set(environment, {"HTTPS_PROXY", "https_proxy"});
    else if (scheme == "http")
        proxy = first_set(environment, {"HTTP_PROXY", "http_proxy"});
    if (!proxy) proxy = first_set(environment, {"ALL_PROXY", "all_proxy"});
    if (proxy) choice.proxy = *proxy;
    // NO_PROXY is read whatever proxy was chosen, including when none was.
    if (auto no_proxy = first_set(environment, {"NO_PROXY", "no_proxy"})) choice.no_proxy = *no_proxy;
    return choice;
}

}  // namespace velto
