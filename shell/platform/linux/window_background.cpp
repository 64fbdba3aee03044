/*
 * Gives a widget a colour before GTK or the page draws. One path sets the widget's GDK window
 * background once it is realised, so the server shows the colour from the start. The other adds an
 * application-priority CSS rule so that GTK itself paints the window in that colour.
 */
#include "platform/linux/window_background.hpp"

#include <string>

namespace velto::platform {
namespace {

// Connected with G_CONNECT_AFTER, so the widget's GDK window exists by now; a widget without its
// own window is skipped.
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
    // Each connection keeps its own copy of the colour, freed with the connection, so the caller's
    // colour need not outlive the call.
    g_signal_connect_data(
        widget, "realize", G_CALLBACK(on_realize), gdk_rgba_copy(&colour),
        [](gpointer colour, GClosure*) { gdk_rgba_free(static_cast<GdkRGBA*>(colour)); }, G_CONNECT_AFTER);
}

void draw_window_background(GtkWidget* window, const GdkRGBA& colour) {
    // The text has the rgb() or rgba() form, which CSS accepts as a colour.
    gchar* rgba = gdk_rgba_to_string(&colour);
    std::string css = std::string("window { background-color: ") + rgba + "; background-image: none; }";
    g_free(rgba);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The style context keeps the provider. It applies to this widget alone, not to its children.
    g_object_unref(provider);
}

}  // namespace velto::platform
