// first_paint <program> <window title> <runs>: starts the program <runs> times and prints the
// median time from process start to the first frame showing the page colour (#614ece), and
// the median peak resident memory of the program's own process.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "x11_display.hpp"

namespace {

// Reads the VmHWM line, the peak resident size in kB; stol skips the leading blanks and stops at "
// kB". It answers -1 when no such line is found, for example once the process has gone.
long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Takes a copy so it can sort; with an even count it picks the upper middle value, so four values
// give index 2.
template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: first_paint <program> <window title> <runs>\n");
        return 2;
    }
    X11Display x11;
    if (!x11.open()) return 1;
    int runs = std::stoi(argv[3]);
    std::vector<double> seconds;
    std::vector<long> memory;
    // Each run deletes and recreates this folder and points XDG_DATA_HOME into it, so every start
    // finds empty data.
    auto dir = std::filesystem::temp_directory_path() / ("first_paint_" + std::to_string(getpid()));
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The clock starts before the child is spawned, so the time includes process creation.
        auto start = std::chrono::steady_clock::now();
        ChildProcess app(argv[1], {{"XDG_DATA_HOME", (dir / "data").string()}}, dir.string());
        auto window = x11.wait_for_window(argv[2], 30'000);
        if (!window) {
            std::fprintf(stderr, "no window: %s\n", app.stderr_text().c_str());
            return 1;
        }
        auto size = x11.size(*window);
        // Polls the centre pixel every 2 ms until it shows the page colour; the 30 s limit counts
        // from start, window wait included.
        while (x11.pixel(*window, size.width / 2, size.height / 2) != 0x614ECEu) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) return 1;
            usleep(2'000);
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Peak memory is read while the program still runs, before the close request.
        memory.push_back(peak_kib(app.pid()));
        x11.request_close(*window);
        app.wait(10'000);
    }
    std::filesystem::remove_all(dir);
    std::printf("%.3f %ld\n", median(seconds), median(memory));
    return 0;
}
