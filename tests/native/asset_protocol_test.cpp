/*
 * Tests serve_asset against a small in-memory index: a request URI is reduced to a path, looked
 * up, decompressed and typed. The AssetProtocol fixture builds a fresh index for each test, and
 * get wraps the call. A request that finds no asset is answered with the entry page and status
 * 200, whether it is malformed, escaping or damaged. So the tests check bodies and content types,
 * not error codes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "asset_fixture.hpp"
#include "assets/asset_protocol.hpp"

namespace {

const std::string kIndexPage =
    "<!doctype html><html><head><title>T</title></head><body><div id=\"root\"></div></body></html>";
const std::string kMainScript = "(()=>{console.log('main')})();";
const std::string kChunk = "export default 77;";
const std::string kBanner = "/*! licence banner */";
const std::string kStyles = "body{margin:0}";
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "rest of the image";
const std::string kSvg = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>";

class AssetProtocol : public ::testing::Test {
protected:
    // Both LICENSE.txt entries share one content, which the banner test relies on.
    std::unique_ptr<OwnedAssetIndex> assets = make_asset_index({
        {"/index.html", kIndexPage},
        {"/js/main.abc123.js", kMainScript},
        {"/js/main.abc123.js.LICENSE.txt", kBanner},
        {"/js/77.def456.js", kChunk},
        {"/js/77.def456.js.LICENSE.txt", kBanner},
        {"/styles/main.f00.css", kStyles},
        {"/favicon.png", kPng},
        {"/images/logo.svg", kSvg},
        {"/chat-embed.js", "window.embed=1;"},
    });

    velto::AssetResponse get(const std::string& uri) { return velto::serve_asset(assets->index, uri); }
};

std::string text(const velto::AssetResponse& response) { return {response.body.begin(), response.body.end()}; }

TEST_F(AssetProtocol, AnswersEachRequestWithTheRightAssetAndType) {
    struct Case {
        const char* uri;
        const std::string* body;
        const char* type;
    };
    // The root, the bare host, index, a folder, queries, fragments and app routes all reach the
    // entry page. Encoded slashes, doubled slashes, backslashes and ./ parts are normalised, and a
    // path with no scheme works too. A miss is typed text/html even when it ends in .js.
    const Case cases[] = {
        {"velto://localhost/", &kIndexPage, "text/html"},
        {"velto://localhost", &kIndexPage, "text/html"},
        {"velto://localhost/index", &kIndexPage, "text/html"},
        {"velto://localhost/index.html", &kIndexPage, "text/html"},
        {"velto://localhost/js/", &kIndexPage, "text/html"},
        {"velto://localhost/?x=1", &kIndexPage, "text/html"},
        {"velto://localhost/#top", &kIndexPage, "text/html"},
        {"velto://localhost/auth?code=1&state=2", &kIndexPage, "text/html"},
        {"velto://localhost/org/assistant/42", &kIndexPage, "text/html"},
        {"velto://localhost/js/main.abc123.js", &kMainScript, "text/javascript"},
        {"velto://localhost/js%2Fmain.abc123.js", &kMainScript, "text/javascript"},
        {"velto://localhost/js/main.abc123.js?v=2", &kMainScript, "text/javascript"},
        {"velto://localhost/js/77.def456.js", &kChunk, "text/javascript"},
        {"velto://localhost/js/unknown.js", &kIndexPage, "text/html"},
        {"velto://localhost/env.js", &kIndexPage, "text/html"},
        {"velto://localhost/js/main.abc123.js.LICENSE.txt", &kBanner, "text/plain"},
        {"velto://localhost/styles/main.f00.css", &kStyles, "text/css"},
        {"velto://localhost/favicon.png", &kPng, "image/png"},
        {"velto://localhost/images/logo.svg", &kSvg, "image/svg+xml"},
        {"velto://localhost/chat-embed.js", nullptr, "text/javascript"},
        {"velto://localhost//js//./main.abc123.js", &kMainScript, "text/javascript"},
        {"velto://localhost/js\\main.abc123.js", &kMainScript, "text/javascript"},
        {"velto://localhost/js%5Cmain.abc123.js", &kMainScript, "text/javascript"},
        {"/js/main.abc123.js", &kMainScript, "text/javascript"},
    };
    for (const auto& c : cases) {
        auto response = get(c.uri);
        EXPECT_EQ(response.status, 200) << c.uri;
        EXPECT_EQ(response.content_type, c.type) << c.uri;
        // chat-embed.js has a null body here, so only its type is compared.
        if (c.body) {
            EXPECT_EQ(text(response), *c.body) << c.uri;
        }
    }
}

TEST_F(AssetProtocol, IdenticalBannersAnswerIdenticalBodies) {
    EXPECT_EQ(text(get("velto://localhost/js/main.abc123.js.LICENSE.txt")),
              text(get("velto://localhost/js/77.def456.js.LICENSE.txt")));
}

// Each of these fails to name an embedded asset, so each gets the entry page.
TEST_F(AssetProtocol, HostilePathsOnlyEverReachTheIndex) {
    // Nothing here is a file-system path: every miss ends at the entry page, typed by the
    // requested path's extension or the page's markup.
    for (const char* uri :
         {"velto://localhost/../../etc/passwd", "velto://localhost/..%2F..%2Fetc%2Fpasswd",
          "velto://localhost/..\\..\\windows\\win.ini", "velto://localhost/%2e%2e/%2e%2e/etc/shadow",
          "velto://localhost/%zz%4", "velto://localhost/%", "velto://localhost/%E9t%C3", "velto://localhost/%00",
          "velto://localhost/js/../index.html", "velto://localhost/\xff\xfe", "velto://localhost/%ED%A0%80"}) {
        auto response = get(uri);
        EXPECT_EQ(response.status, 200) << uri;
        EXPECT_EQ(text(response), kIndexPage) << uri;
    }
}

TEST(AssetPath, NormalisesTheRequestedPath) {
    struct Case {
        const char* uri;
        const char* requested;
        const char* key;
    };
    for (auto [uri, requested, key] : {
             // requested_asset_path decodes escapes and keeps a malformed one such as %zz as text.
             // It replaces a decoded sequence that is not valid text, drops the trailing slash,
             // and turns the root into index.html. asset_key adds the leading slash, turns
             // backslashes into slashes, collapses repeats and removes . parts, but leaves .. in
             // place.
             Case{"velto://localhost/", "index.html", "/index.html"},
             Case{"velto://localhost/a/b/", "a/b", "/a/b"},
             Case{"velto://localhost/a%20b", "a b", "/a b"},
             Case{"velto://localhost/%zz", "%zz", "/%zz"},
             Case{"velto://localhost/caf%E9", "caf\xEF\xBF\xBD", "/caf\xEF\xBF\xBD"},
             Case{"velto://localhost/x/../y", "x/../y", "/x/../y"},
             Case{"velto://localhost/.\\a\\\\b/./c", ".\\a\\\\b/./c", "/a/b/c"},
         }) {
        EXPECT_EQ(velto::requested_asset_path(uri), requested) << uri;
        EXPECT_EQ(velto::asset_key(velto::requested_asset_path(uri)), key) << uri;
    }
}

TEST(AssetProtocolFallback, ADamagedStreamCountsAsMissing) {
    auto assets = make_asset_index({{"/index.html", kIndexPage}, {"/app.js", kMainScript}});
    // The index views the entries, so cutting one stream's span to half its bytes changes what
    // serve_asset reads. The failed decompression then counts as a miss.
    for (auto& entry : assets->entries)
        if (entry.path == "/app.js") entry.stream = entry.stream.first(entry.stream.size() / 2);
    auto response = velto::serve_asset(assets->index, "velto://localhost/app.js");
    EXPECT_EQ(text(response), kIndexPage);
    EXPECT_EQ(response.content_type, "text/html");
}

TEST_F(AssetProtocol, RandomRequestsNeverFail) {
    // A fixed seed replays the same 5000 requests on every run. Each must be 200 with a body,
    // since misses fall back to the entry page.
    std::mt19937 random(1234);
    const std::string alphabet = "/\\%.?#azAZ09~-_\x00\xff\xc3\xa9 ";
    for (int i = 0; i < 5000; ++i) {
        std::string uri = "velto://localhost";
        // Between 0 and 39 characters follow the host.
        int length = static_cast<int>(random() % 40);
        for (int k = 0; k < length; ++k) uri += alphabet[random() % alphabet.size()];
        auto response = get(uri);
        ASSERT_EQ(response.status, 200);
        ASSERT_FALSE(response.body.empty());
    }
}

}  // namespace
