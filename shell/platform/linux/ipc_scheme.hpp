#pragma once

#include <webkit2/webkit2.h>

#include "app/app.hpp"

namespace velto::platform {

// Carries the pages' native calls: "ipc://localhost/json/<command>" with JSON arguments, or
// "ipc://localhost/bytes/<command>" with a raw body. The caller's window comes from the web
// view that made the request, its origin from the engine-set "Origin" header.
void register_ipc_scheme(WebKitWebContext* context, const AppHandle& app);

}  // namespace velto::platform
