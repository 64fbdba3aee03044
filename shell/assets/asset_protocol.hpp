#pragma once
// Serving the embedded assets to the web view under the local origin.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_index.hpp"

namespace velto {

// The path the page asked for: the URI's path without query and fragment, one trailing "/"
// removed, percent-decoded (invalid UTF-8 becomes U+FFFD), one leading "/" removed;
// "index.html" when nothing is left.
std::string requested_asset_path(std::string_view uri);

// "/" + the parts of the text, split at "/" and "\", with empty and "." parts dropped.
std::string asset_key(std::string_view text);

struct AssetResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::uint8_t> body;
};

// Every request finds an asset: the entry page answers whatever the index does not hold.
AssetResponse serve_asset(const AssetIndex& index, std::string_view uri);

}  // namespace velto
