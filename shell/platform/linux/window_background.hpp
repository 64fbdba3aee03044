#pragma once
// A background the X server paints by itself: a window shows it from its first frame, before
// GTK or the page has drawn anything and while the main thread is busy.

#include <gtk/gtk.h>

namespace velto::platform {

// Once `widget` has its own window, that window's background is `colour`.
void paint_background_before_drawing(GtkWidget* widget, const GdkRGBA& colour);

// GTK draws `window` in `colour` rather than the theme's, so that the window keeps the colour
// where the web view has not drawn yet (it draws nothing before its first page starts loading).
void draw_window_background(GtkWidget* window, const GdkRGBA& colour);

}  // namespace velto::platform
