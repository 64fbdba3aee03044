#include "window_background.hpp"

namespace velto::platform {
namespace {

void on_realize(GtkWidget* widget, gpointer colour) {
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr) return;
    // Deprecated for drawing, which GTK does itself; here it is what the server shows before that.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(window, static_cast<const GdkRGBA*>(colour));
    G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace

void paint_background_before_drawing(GtkWidget* widget, const GdkRGBA& colour) {
    g_signal_connect_data(widget, "realize", G_CALLBACK(on_realize), gdk_rgba_copy(&colour),
                          [](gpointer colour, GClosure*) { gdk_rgba_free(static_cast<GdkRGBA*>(colour)); }, G_CONNECT_AFTER);
}

}  // namespace velto::platform
