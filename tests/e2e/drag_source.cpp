// A second program to drag from, as a user drags a link or a file out of a browser or a file
// manager: a window "Drag source" at the given place whose whole area starts a drag offering
// `text` as a link (text/uri-list, _NETSCAPE_URL, text/x-moz-url and text/plain) or, with
// --file, as a file (text/uri-list). It prints "dropped" or "refused" when the drag ends, then
// quits.
//
//   drag_source [--file] <x> <y> <text>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Target : guint { UriList, NetscapeUrl, MozUrl, Plain };

struct Offer {
    std::string text;
    bool file = false;
    bool failed = false;
};

void on_data_get(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer user) {
    const auto& offer = *static_cast<Offer*>(user);
    std::string value = offer.text;
    if (info == UriList) value += "\r\n";
    if (info == NetscapeUrl) value += "\n" + offer.text;
    if (info == MozUrl) {
        // UTF-16 "address\ntitle".
        std::string wide;
        for (char c : offer.text + "\n" + offer.text) wide += std::string{c, '\0'};
        gtk_selection_data_set(data, gtk_selection_data_get_target(data), 16,
                               reinterpret_cast<const guchar*>(wide.data()), static_cast<int>(wide.size()));
        return;
    }
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, reinterpret_cast<const guchar*>(value.data()),
                           static_cast<int>(value.size()));
}

gboolean on_failed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer user) {
    static_cast<Offer*>(user)->failed = true;
    return TRUE;  // no animation back to the source
}

void on_end(GtkWidget*, GdkDragContext*, gpointer user) {
    std::puts(static_cast<Offer*>(user)->failed ? "refused" : "dropped");
    std::fflush(stdout);
    gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    Offer offer;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--file") == 0) {
        offer.file = true;
        first = 2;
    }
    if (argc != first + 3) {
        std::fprintf(stderr, "usage: drag_source [--file] <x> <y> <text>\n");
        return 2;
    }
    offer.text = argv[first + 2];

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[first]), std::atoi(argv[first + 1]));
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    const GtkTargetEntry link[] = {{const_cast<char*>("text/uri-list"), 0, UriList},
                                   {const_cast<char*>("_NETSCAPE_URL"), 0, NetscapeUrl},
                                   {const_cast<char*>("text/x-moz-url"), 0, MozUrl},
                                   {const_cast<char*>("text/plain"), 0, Plain}};
    const GtkTargetEntry file[] = {{const_cast<char*>("text/uri-list"), 0, UriList}};
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, offer.file ? file : link, offer.file ? 1 : 4,
                        static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_LINK | GDK_ACTION_MOVE));
    g_signal_connect(area, "drag-data-get", G_CALLBACK(on_data_get), &offer);
    g_signal_connect(area, "drag-failed", G_CALLBACK(on_failed), &offer);
    g_signal_connect(area, "drag-end", G_CALLBACK(on_end), &offer);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
