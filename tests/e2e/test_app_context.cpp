// The context of a test program: what the build embedded, with what a test hands over when it
// starts the program (the production and local programs build src/startup/app_context.cpp instead).
//
//   TOVRA_TEST_ENV_JS   a file served as "/env.js": the address of the test's simulator, a probe
//   TOVRA_TEST_CONFIG   a configuration document used in place of the embedded one

#include <brotli/encode.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "assets/perfect_hash.hpp"
#include "startup/app_context.hpp"
#include "startup/embedded.hpp"
#include "startup/service_origins.hpp"

namespace app_lib {
namespace {

std::expected<std::string, std::string> read_named_file(const char* variable) {
    std::ifstream in(std::getenv(variable), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) return std::unexpected(std::string(variable) + ": cannot read " + std::getenv(variable));
    return text.str();
}

std::vector<std::uint8_t> compress(const std::string& text) {
    std::size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 64;
    std::vector<std::uint8_t> stream(size);
    BrotliEncoderCompress(1, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size, stream.data());
    stream.resize(size);
    return stream;
}

// The embedded assets with `path` holding `content`; lives as long as the program.
velto::AssetIndex with_asset(const velto::AssetIndex& embedded, std::string_view path, const std::string& content) {
    static std::vector<std::uint8_t> stream;
    static velto::PerfectHash table;
    static std::vector<velto::AssetEntry> entries;
    stream = compress(content);
    std::vector<velto::AssetEntry> listed;
    for (const auto& entry : embedded.entries)
        if (entry.path != path) listed.push_back(entry);
    listed.push_back({path, stream});
    std::vector<std::string> paths;
    for (const auto& entry : listed) paths.emplace_back(entry.path);
    table = velto::build_perfect_hash(paths);
    entries.clear();
    for (std::size_t i : table.order) entries.push_back(listed[i]);
    return velto::AssetIndex{table.key, table.displacements, entries};
}

}  // namespace

std::expected<velto::Context, std::string> build_app_context() {
    static std::string config_document;
    config_document = velto::embedded_config_document();
    if (std::getenv("TOVRA_TEST_CONFIG")) {
        auto text = read_named_file("TOVRA_TEST_CONFIG");
        if (!text) return std::unexpected(text.error());
        config_document = std::move(*text);
    }
    velto::AssetIndex assets = velto::embedded_asset_index();
    if (std::getenv("TOVRA_TEST_ENV_JS")) {
        auto text = read_named_file("TOVRA_TEST_ENV_JS");
        if (!text) return std::unexpected(text.error());
        assets = with_asset(assets, "/env.js", *text);
    }
    auto config = velto::parse_config(config_document);
    if (!config) return std::unexpected(config.error());
    auto capabilities = velto::capabilities_from_json(velto::embedded_capabilities_document());
    if (!capabilities) return std::unexpected(capabilities.error());
    std::string policy = app_lib::document_policy(assets);
    return velto::Context{std::move(*config), assets, velto::embedded_window_icon(), std::move(*capabilities),
                          std::move(policy)};
}

}  // namespace app_lib
