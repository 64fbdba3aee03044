#pragma once
// Data generated at build time from config/ and the web build.

#include <string_view>

#include "app/context.hpp"

namespace velto {

std::string_view embedded_config_document();
std::string_view embedded_capabilities_document();
AssetIndex embedded_asset_index();
WindowIcon embedded_window_icon();

}  // namespace velto
