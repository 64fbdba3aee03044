#pragma once

#include <webkit2/webkit2.h>

namespace velto {
struct AssetIndex;
}

namespace velto::platform {

// Serves the embedded assets for every request of the local scheme.
void register_asset_scheme(WebKitWebContext* context, const AssetIndex& assets);

}  // namespace velto::platform
