// A request URI through the asset path normaliser and the lookup in a small asset index.

#include "asset_fixture.hpp"
#include "assets/asset_protocol.hpp"
#include "fuzz_check.hpp"
#include "text/utf8.hpp"

namespace {

const std::string kIndexPage = "<!DOCTYPE html><title>index</title>";

const OwnedAssetIndex& assets() {
    static const auto owned = make_asset_index({
        {"/index.html", kIndexPage},
        {"/js/main.0a1b2c3d.js", "console.log('main');"},
        {"/styles/main.4e5f6a7b.css", "body{}"},
        {"/docs.html", "<p>docs</p>"},
        {"/guide/index.html", "<p>guide</p>"},
        {"/favicon.png", "\x89PNG\r\n\x1a\n"},
        {"/h\xC3\xA9.txt", "text"},
    });
    return *owned;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view uri = fuzz_text(data, size);
    std::string path = velto::requested_asset_path(uri);
    // Empty only for a path of slashes alone ("//"), which the entry page answers.
    fuzz_require(velto::is_valid_utf8(path), "the requested path is valid UTF-8");
    std::string key = velto::asset_key(path);
    fuzz_require(key.starts_with('/') && key.find("//") == std::string::npos && (key == "/" || !key.ends_with('/')),
                 "the key is rooted and has no empty parts");
    fuzz_require(velto::asset_key(key) == key, "a key is its own key");
    velto::AssetResponse response = velto::serve_asset(assets().index, uri);
    fuzz_require(response.status == 200 && !response.body.empty() && !response.content_type.empty(),
                 "every request finds an asset");
    return 0;
}
