#pragma once
// One GTK window holding a WebKit web view, made from a window record.

#include <webkit2/webkit2.h>

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.hpp"

namespace velto::platform {

struct WebWindow {
    std::string label;
    GtkWindow* window = nullptr;
    GtkBox* layout = nullptr;  // the menu bar goes above the web view
    WebKitWebView* view = nullptr;
    GtkWidget* menu_bar = nullptr;
    GtkAccelGroup* accelerators = nullptr;
};

// The web context shared by the application's web views: the local scheme, and storage kept
// in `storage` (nothing kept when absent).
WebKitWebContext* create_web_context(const AppHandle& app, const std::optional<std::filesystem::path>& storage);

std::expected<WebWindow*, std::string> create_web_window(const AppHandle& app, WebKitWebContext* context,
                                                         const WindowConfig& config);

}  // namespace velto::platform
