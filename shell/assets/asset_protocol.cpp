/*
 * Maps a web view request URI to an embedded asset. The URI is reduced to a decoded relative path
 * and turned into index keys, which are tried with fallbacks that end at the entry page. HTML
 * bodies are re-encoded as valid UTF-8, and the content type is then chosen from the requested
 * path and the body.
 */
#include "assets/asset_protocol.hpp"

#include <array>

#include "app/log.hpp"
#include "assets/content_type.hpp"
#include "text/url_text.hpp"
#include "text/utf8.hpp"

namespace velto {
namespace {

constexpr std::string_view kLogTarget = "velto::protocol::asset";

std::string_view uri_path(std::string_view uri) {
    if (std::size_t scheme = uri.find("://"); scheme != std::string_view::npos) {
        uri.remove_prefix(scheme + 3);
        std::size_t slash = uri.find_first_of("/?#");
        uri.remove_prefix(slash == std::string_view::npos ? uri.size() : slash);
    }
    std::size_t end = uri.find_first_of("?#");
    return uri.substr(0, end);
}

}  // namespace

std::string requested_asset_path(std::string_view uri) {
    std::string_view path = uri_path(uri);
    if (path.ends_with('/')) path.remove_suffix(1);
    std::string decoded = utf8_lossy(percent_decode(path));
    if (decoded.empty()) return "index.html";
    if (decoded.starts_with('/')) decoded.erase(0, 1);
    return decoded;
}

std::string asset_key(std::string_view text) {
    std::string key;
    std::size_t start = 0;
    // The loop runs one step past the last separator so the final part is kept: "a//./b\\c" gives
    // "/a/b/c" and "" gives "/"; ".." parts are kept as they are.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        if (!part.empty() && part != ".") {
            key.push_back('/');
            key.append(part);
        }
        start = end + 1;
    }
    return key.empty() ? "/" : key;
}

AssetResponse serve_asset(const AssetIndex& index, std::string_view uri) {
    std::string requested = requested_asset_path(uri);
    // Tried in this order, the first found wins: for "docs" the keys are "/docs", "/docs.html",
    // "/docs/index.html" and then "/index.html".
    std::array<std::string, 4> candidates{asset_key(requested), asset_key(requested + ".html"),
                                          asset_key(requested + "/index.html"), asset_key("index.html")};
    AssetResponse response;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        auto content = find_asset(index, candidates[i]);
        if (!content) {
            if (i + 1 < candidates.size() && log_enabled(Level::Debug, kLogTarget))
                log_debug(kLogTarget, "Asset `" + candidates[i] + "` not found; fallback to " + candidates[i + 1]);
            continue;
        }
        // Decided by the key that was found, so a fallback to the entry page is re-encoded even
        // when the request named another type.
        if (candidates[i].ends_with(".html")) {
            std::string text =
                utf8_lossy(std::string_view(reinterpret_cast<const char*>(content->data()), content->size()));
            content->assign(text.begin(), text.end());
        }
        response.body = std::move(*content);
        break;
    }
    // The type is chosen from the requested path, not from the key found; when no candidate exists
    // the body stays empty and the status stays 200.
    response.content_type = choose_content_type(requested, response.body);
    return response;
}

}  // namespace velto
