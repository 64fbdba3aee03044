#pragma once
// What the start-up thread builds once and hands to the shell.

#include <cstdint>
#include <span>
#include <string>

#include "app/config.hpp"
#include "assets/asset_index.hpp"
#include "bridge/capabilities.hpp"

namespace velto {

struct WindowIcon {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::span<const std::uint8_t> rgba;  // rows from the top, four bytes per pixel
};

struct Context {
    Config config;
    AssetIndex assets;
    WindowIcon default_window_icon;
    CapabilitySet capabilities;
    std::string content_security_policy;  // of the asset protocol's documents; none when empty
};

}  // namespace velto
