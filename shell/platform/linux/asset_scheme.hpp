#pragma once

#include <webkit2/webkit2.h>

namespace velto {
struct Context;
}

namespace velto::platform {

// Serves the embedded assets for every request of the local scheme, its documents under the
// context's Content-Security-Policy.
void register_asset_scheme(WebKitWebContext* context, const Context& app);

}  // namespace velto::platform
