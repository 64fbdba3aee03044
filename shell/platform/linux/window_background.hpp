#pragma once
// A background the X server paints by itself: a window shows it from its first frame, before
// GTK or the page has drawn anything and while the main thread is busy.

#include <gtk/gtk.h>

namespace velto::platform {

// Once `widget` has its own window, that window's background is `colour`.
void paint_background_before_drawing(GtkWidget* widget, const GdkRGBA& colour);

}  // namespace velto::platform
