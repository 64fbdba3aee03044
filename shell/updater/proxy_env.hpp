#pragma once
// Proxies from the environment, read by the program itself: libcurl ignores an upper-case
// HTTP_PROXY, which the update client honours.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velto {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// getenv; an empty value counts as unset.
std::optional<std::string> process_environment(const char* name);

struct ProxyChoice {
    std::string proxy;     // empty: connect directly
    std::string no_proxy;  // hosts that bypass the proxy, as NO_PROXY lists them
};

// "http": HTTP_PROXY, then ALL_PROXY; "https": HTTPS_PROXY, then ALL_PROXY; each in upper,
// then in lower case. NO_PROXY or no_proxy applies to either.
ProxyChoice proxy_for_scheme(std::string_view scheme, const EnvironmentLookup& environment);

}  // namespace velto
