// close_window <title>: asks the window with this title to close, as its close button does.

#include <cstdio>

#include "x11_display.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window <title>\n");
        return 2;
    }
    X11Display x11;
    if (!x11.open()) return 1;
    auto window = x11.wait_for_window(argv[1], 10'000);
    if (!window) return 1;
    x11.request_close(*window);
    return 0;
}
