#pragma once
// One GTK window holding a WebKit web view, made from a window record.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/window_system.hpp"

namespace velto::platform {

struct WebWindow {
    std::string label;
    GtkWindow* window = nullptr;
    GtkBox* layout = nullptr;  // the menu bar goes above the web view
    WebKitWebView* view = nullptr;
    GtkWidget* menu_bar = nullptr;
    GtkAccelGroup* accelerators = nullptr;
};

struct WebContext {
    WebKitWebContext* context = nullptr;
};

// The label of the window that shows `view`; empty for a view of no window.
std::string window_label_of(WebKitWebView* view);

}  // namespace velto::platform
