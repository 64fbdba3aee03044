/*
 * Implements X11Display over one Xlib connection that is opened in the constructor and closed in
 * the destructor, so open() must be true before any other call. Finding a window walks the whole
 * window tree depth-first from the root and matches viewable windows by their _NET_WM_NAME title,
 * falling back to WM_NAME. wait_for_window repeats that walk every 50 ms until its deadline.
 * Sizes, size hints and pixels are read straight from the server, closing is requested with the
 * WM_DELETE_WINDOW client message, and save_png copies a whole window image into a pixbuf to write
 * it as PNG.
 */
#include "x11_display.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// Windows come and go while they are looked at; a vanished window is not an error.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The error handler is process-wide. An error such as BadWindow, from a window that vanished
// during a walk, then makes only that call fail instead of ending the test.
X11Display::X11Display() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(&ignore_x_errors); }

X11Display::~X11Display() {
    if (display_) XCloseDisplay(display_);
}

std::string X11Display::title_of(Window window) {
    Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    std::string title;
    // For UTF8_STRING, count is in bytes, so the title is copied with its exact length rather than
    // up to a terminator.
    if (XGetWindowProperty(display_, window, net_wm_name, 0, 1024, False, utf8, &type, &format, &count, &remaining,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    // An empty result means neither title property could be read.
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::optional<Window> X11Display::search(Window parent, const std::string& title) {
    Window root, parent_of;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, parent, &root, &parent_of, &children, &count)) return std::nullopt;
    std::vector<Window> list(children, children + count);
    if (children) XFree(children);
    for (Window child : list) {
        XWindowAttributes attributes;
        // Only viewable windows match, and the first match in depth-first order is returned.
        if (XGetWindowAttributes(display_, child, &attributes) && attributes.map_state == IsViewable &&
            title_of(child) == title)
            return child;
        // A non-matching window's descendants are searched too, so a client window under a
        // window-manager frame is still reached.
        if (auto found = search(child, title)) return found;
    }
    return std::nullopt;
}

std::optional<Window> X11Display::find_window(const std::string& title) {
    return search(DefaultRootWindow(display_), title);
}

std::optional<Window> X11Display::wait_for_window(const std::string& title, int timeout_ms) {
    // With a timeout of zero or less the loop never runs, and nullopt is returned without
    // searching.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto window = find_window(title)) return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

WindowSize X11Display::size(Window window) {
    // Zero-initialised, so a failed query gives 0×0.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return {attributes.width, attributes.height};
}

std::optional<WindowSize> X11Display::min_size(Window window) {
    XSizeHints hints{};
    long supplied = 0;
    // Returns nullopt both when the window has no normal hints and when the hints carry no minimum
    // size.
    if (!XGetWMNormalHints(display_, window, &hints, &supplied) || !(hints.flags & PMinSize)) return std::nullopt;
    return WindowSize{hints.min_width, hints.min_height};
}

void X11Display::request_close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // XFlush sends the message now, so the window gets it while the test is already waiting for
    // the exit.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

std::optional<std::uint32_t> X11Display::pixel(Window window, int x, int y) {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    // Only the low 24 bits are kept, which is why the result compares directly with a 0xRRGGBB
    // constant.
    auto value = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return value;
}

bool X11Display::save_png(Window window, const std::string& path) {
    WindowSize s = size(window);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(s.width), static_cast<unsigned>(s.height),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    // Three 8-bit channels with no alpha, so each pixel is 3 bytes. Rows may be padded, which is
    // why the stride is used.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, s.width, s.height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            guchar* out = pixels + y * stride + x * 3;
            out[0] = (p >> 16) & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = p & 0xFF;
        }
    XDestroyImage(image);
    // No GError is requested, so the boolean result is the only sign of failure.
    bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return saved;
}
