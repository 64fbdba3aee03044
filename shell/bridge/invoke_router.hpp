#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/app.hpp"

namespace velto {

// The capability check for a call of `command` from the window `window_label` by a page of
// `origin`: nothing when it may go on, otherwise the refusal text for the page. It needs no
// argument, so a transport can apply it before it reads a call's body.
std::expected<void, std::string> admit_invoke(const AppState& state, std::string_view command,
                                              std::string_view window_label, std::string_view origin);

// Applies the capability check to a page's call, then hands it to its plugin or to the
// application's invoke handler; every call gets exactly one answer.
void route_invoke(const AppHandle& app, InvokeRequest request);

}  // namespace velto
