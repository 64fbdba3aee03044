#pragma once
// The Content-Security-Policy of the documents that the asset protocol serves.

#include <string>
#include <string_view>
#include <vector>

namespace velto {

// Scripts only from the local origin (no inline script, no eval, no javascript: address), images
// and connections only to the local origin, the IPC origin and `service_origins`, frames only of
// http and https pages, no plugins, no <base>, and never framed itself.
std::string content_security_policy(const std::vector<std::string>& service_origins);

// The http and https origins that a script names, in order, each once ("/env.js" naming the
// services of its stage).
std::vector<std::string> origins_named_in(std::string_view script);

}  // namespace velto
