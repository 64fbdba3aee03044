#pragma once
// The shell's configuration document: application, the windows, build and bundle settings,
// plugin settings and the package information.

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/semver.hpp"

namespace velto {

struct WindowConfig {
    std::string label;
    bool create = true;
    std::string url;  // page among the embedded assets
    std::optional<std::string> user_agent;
    bool drag_drop_enabled = true;
    bool center = false;
    std::optional<double> x, y;
    double width = 800, height = 600;
    std::optional<double> min_width, min_height, max_width, max_height;
    bool resizable = true, maximizable = true, minimizable = true, closable = true;
    std::string title;
    bool fullscreen = false, focus = true, transparent = false, maximized = false, visible = true;
    bool decorations = true, always_on_bottom = false, always_on_top = false;
    bool visible_on_all_workspaces = false, content_protected = false, skip_taskbar = false;
    bool shadow = true, incognito = false, zoom_hotkeys_enabled = false;
    bool browser_extensions_enabled = false, use_https_scheme = false, devtools = false;
    std::optional<std::array<std::uint8_t, 4>> background_color;  // red, green, blue, alpha
    bool javascript_disabled = false;
};

struct PackageInfo {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string crate_name;
};

struct Config {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::vector<WindowConfig> windows;
    bool with_global_velto = false;
    std::string frontend_dist;
    std::vector<std::string> bundle_icons;
    std::map<std::string, std::string, std::less<>> plugins;  // plugin name -> JSON text of its settings
    PackageInfo package;
};

// Reads the configuration document (JSON text). The build runs the same reader, so the
// document built into the program always reads back.
std::expected<Config, std::string> parse_config(std::string_view json_text);

}  // namespace velto
