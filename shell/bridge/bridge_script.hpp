#pragma once
// The page side of the native bridge, run before the page's own scripts in the top frame of
// the application's own pages: `isVelto` and `__VELTO_INTERNALS__.invoke(cmd, args)`.
// Calls are POSTed to the IPC scheme; a call with an ArrayBuffer or typed array travels as
// raw bytes. The promise is fulfilled with the answer or rejected with the error text; the
// call never throws.

#include <string>

namespace velto {

// The script, with the local and IPC origins of local_origin.hpp.
std::string bridge_script();

}  // namespace velto
