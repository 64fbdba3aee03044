#pragma once

#include <webkit2/webkit2.h>

#include "platform/window_system.hpp"

namespace velto::platform {

// Carries the pages' native calls: "ipc://localhost/json/<command>" with JSON arguments, or
// "ipc://localhost/bytes/<command>" with a raw body. The caller's window comes from the web
// view that made the request, its origin from the engine-set "Origin" header; each request goes
// to `on_request`.
void register_ipc_scheme(WebKitWebContext* context, IpcRequestHandler on_request);

}  // namespace velto::platform
