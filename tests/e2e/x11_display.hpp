#pragma once
// Looking at and acting on the windows of an X display, as a user would.

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>

struct WindowSize {
    int width = 0;
    int height = 0;
};

class X11Display {
public:
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    bool open() const { return display_ != nullptr; }
    Window root() const { return DefaultRootWindow(display_); }

    // A mapped top-level window whose title is exactly `title`.
    std::optional<Window> find_window(const std::string& title);
    std::optional<Window> wait_for_window(const std::string& title, int timeout_ms);
    WindowSize size(Window window);
    std::optional<WindowSize> min_size(Window window);
    // Asks the window to close, as the title bar's close button does.
    void request_close(Window window);
    // The pixel at (x, y) of the window as 0xRRGGBB.
    std::optional<std::uint32_t> pixel(Window window, int x, int y);
    bool save_png(Window window, const std::string& path);

private:
    std::optional<Window> search(Window root, const std::string& title);
    std::string title_of(Window window);
    Display* display_ = nullptr;
};
