#pragma once
// A page's native call as the IPC scheme receives it: "/json/<command>" with JSON arguments,
// or "/bytes/<command>" with a raw body, POSTed by the bridge script.

#include <string>
#include <string_view>

#include "app/app_handle.hpp"
#include "bridge/invoke.hpp"
#include "bridge/ipc_body.hpp"

namespace velto {

// What the transport knows of a call before it reads any byte of the body.
struct IpcCall {
    std::string_view method;   // empty when the request has none
    std::string_view path;     // the request address's path, still percent-encoded
    std::string origin;        // the engine-set "Origin" header; empty when absent
    std::string window_label;  // of the window whose page made the call; empty when none
};

// Decodes the call, judges its window and origin, then reads its body through `read_body`
// (bounded by kMaxIpcBodySize; nothing is read from a refused call) and routes it. Every call
// gets exactly one answer through `responder`.
void serve_ipc_call(const AppHandle& app, const IpcCall& call, const ReadSome& read_body, Responder responder);

}  // namespace velto
