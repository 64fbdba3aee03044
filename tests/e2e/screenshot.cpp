// screenshot <window title> <out.png>: waits for the window and saves what it shows;
// the title "--root" saves the whole screen.

#include <unistd.h>
#include <cstdio>
#include <string>

#include "x11_display.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot <window title> <out.png>\n");
        return 2;
    }
    X11Display x11;
    if (!x11.open()) {
        std::fprintf(stderr, "screenshot: no X display\n");
        return 1;
    }
    auto window =
        std::string(argv[1]) == "--root" ? std::optional<Window>(x11.root()) : x11.wait_for_window(argv[1], 30'000);
    if (!window) {
        std::fprintf(stderr, "screenshot: no window titled \"%s\"\n", argv[1]);
        return 1;
    }
    return x11.save_png(*window, argv[2]) ? 0 : 1;
}
