// asset_serving <runs>: median time to serve the main script through the asset protocol
// (lookup and decompression) from the index built into the program.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/asset_protocol.hpp"
#include "startup/app_context.hpp"

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::stoi(argv[1]) : 200;
    auto context = app_lib::build_app_context();
    if (!context) return 1;
    std::string main_script;
    for (const auto& entry : context->assets.entries)
        if (entry.path.starts_with("/js/main.") && entry.path.ends_with(".js")) main_script = entry.path;
    if (main_script.empty()) return 1;
    std::vector<double> ms;
    std::size_t size = 0;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        auto response = velto::serve_asset(context->assets, "velto://localhost" + main_script);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        size = response.body.size();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s %zu %.3f\n", main_script.c_str(), size, ms[ms.size() / 2]);
    return 0;
}
