/*
 * Tests the configuration built into the app. It covers build_app_context's product, window,
 * package and updater values and its default icon, the embedded web build and its font files, and
 * the semantic version parser.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "assets/asset_protocol.hpp"
#include "startup/app_context.hpp"
#include "text/semver.hpp"

namespace {

TEST(BuiltInConfiguration, CarriesTheProductWindowAndUpdaterValues) {
    auto context = app_lib::build_app_context();
    ASSERT_TRUE(context) << context.error();
    const velto::Config& config = context->config;
    EXPECT_EQ(config.product_name, "Tovra-Lumentrix");
    EXPECT_EQ(config.version, "2.2.3");
    EXPECT_EQ(config.identifier, "com.tovra.lumentrix");
    ASSERT_EQ(config.windows.size(), 1u);
    const velto::WindowConfig& main = config.windows.front();
    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(main.title, "Tovra Lumentrix");
    EXPECT_EQ(main.url, "index.html");
    EXPECT_EQ(main.width, 800);
    EXPECT_EQ(main.height, 600);
    EXPECT_EQ(main.min_width, 400);
    EXPECT_EQ(main.min_height, 300);
    EXPECT_FALSE(main.max_width);
    EXPECT_FALSE(main.max_height);
    EXPECT_FALSE(main.zoom_hotkeys_enabled);
    EXPECT_FALSE(main.incognito);
    EXPECT_FALSE(main.use_https_scheme);
    EXPECT_EQ(main.background_color, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_FALSE(config.with_global_velto);
    EXPECT_EQ(config.frontend_dist, "../build");
    EXPECT_EQ(config.bundle_icons.front(), "icons/32x32.png");

    EXPECT_EQ(config.package.name, "Tovra-Lumentrix");
    EXPECT_EQ(velto::to_string(config.package.version), "2.2.3");
    EXPECT_EQ(config.package.authors, "tovra");

    ASSERT_EQ(config.plugins.size(), 1u);
    // The updater settings are held as JSON text and parsed here. Only the endpoint's scheme and
    // suffix and the key's length are pinned, not their full values.
    auto updater = nlohmann::json::parse(config.plugins.at("updater"));
    EXPECT_EQ(updater["windows"]["installMode"], "quiet");
    std::string endpoint = updater["endpoints"][0];
    EXPECT_TRUE(endpoint.starts_with("https://"));
    EXPECT_TRUE(endpoint.ends_with("/desktop/update.json"));
    EXPECT_EQ(updater["pubkey"].get<std::string>().size(), 152u);

    // 32 by 32 pixels at four RGBA bytes each gives 4096 bytes.
    EXPECT_EQ(context->default_window_icon.width, 32u);
    EXPECT_EQ(context->default_window_icon.height, 32u);
    EXPECT_EQ(context->default_window_icon.rgba.size(), 4096u);
}

TEST(BuiltInConfiguration, EmbedsTheWebBuildWithItsEntryPage) {
    auto context = app_lib::build_app_context();
    ASSERT_TRUE(context);
    auto page = velto::find_asset(context->assets, "/index.html");
    ASSERT_TRUE(page);
    EXPECT_NE(std::string(page->begin(), page->end()).find("<div id=\"root\">"), std::string::npos);
    // env.js is not embedded, so a request for it falls back to the entry page.
    EXPECT_FALSE(velto::find_asset(context->assets, "/env.js"));
}

// The style sheet names the four Poppins weights as font files of the build itself, and the
// asset protocol serves each one as a font.
TEST(BuiltInConfiguration, EmbedsTheWebFontAndServesItsFilesAsFonts) {
    auto context = app_lib::build_app_context();
    ASSERT_TRUE(context);
    std::string sheet;
    // Finds the hashed style sheet by its prefix and suffix. If several matched, the last one read
    // is the one checked.
    for (const auto& entry : context->assets.entries)
        if (entry.path.starts_with("/styles/main.") && entry.path.ends_with(".css")) {
            auto bytes = velto::find_asset(context->assets, entry.path);
            ASSERT_TRUE(bytes);
            sheet.assign(bytes->begin(), bytes->end());
        }
    ASSERT_FALSE(sheet.empty());
    // No @import and no http text, so the sheet loads nothing from outside the build.
    EXPECT_EQ(sheet.find("@import"), std::string::npos);
    EXPECT_EQ(sheet.find("http"), std::string::npos);

    std::map<std::string, int> files_per_weight;
    // Each @font-face block runs to its first closing brace. The text between url( and ) must be
    // an embedded woff2 file, served as font/woff2 and starting with wOF2.
    for (auto at = sheet.find("@font-face{"); at != std::string::npos; at = sheet.find("@font-face{", at + 1)) {
        std::string face = sheet.substr(at, sheet.find('}', at) - at);
        ASSERT_NE(face.find("font-family:Poppins;"), std::string::npos) << face;
        auto weight = face.find("font-weight:");
        ASSERT_NE(weight, std::string::npos) << face;
        auto url = face.find("url(");
        ASSERT_NE(url, std::string::npos) << face;
        std::string path = face.substr(url + 4, face.find(')', url) - url - 4);
        EXPECT_TRUE(path.starts_with("/assets/poppins-") && path.ends_with(".woff2")) << path;
        auto served = velto::serve_asset(context->assets, "velto://localhost" + path);
        EXPECT_EQ(served.content_type, "font/woff2") << path;
        EXPECT_EQ(std::string(served.body.begin(), served.body.begin() + 4), "wOF2") << path;
        // The three characters after font-weight: are the weight, counted once per block.
        ++files_per_weight[face.substr(weight + 12, 3)];
    }
    // Latin and latin-extended files for each weight.
    EXPECT_EQ(files_per_weight, (std::map<std::string, int>{{"300", 2}, {"400", 2}, {"600", 2}, {"700", 2}}));
}

TEST(SemVer, ParsesAndRejects) {
    // The pre-release part runs from - to +, and the build part follows +.
    auto full = velto::parse_semver("1.20.3-beta.1+build.5");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->major, 1u);
    EXPECT_EQ(full->minor, 20u);
    EXPECT_EQ(full->patch, 3u);
    EXPECT_EQ(full->pre, "beta.1");
    EXPECT_EQ(full->build, "build.5");
    for (const char* bad : {"", "2", "2.2", "2.2.x", "02.2.3", "2.2.3-", "2.2.3+", "2..3", "2.2.3-a..b", "v2.2.3"})
        EXPECT_FALSE(velto::parse_semver(bad)) << bad;
    struct Case {
        const char* text;
        std::string error;  // empty: accepted
    };
    // Leading zeros are refused in numeric pre-release identifiers. They are allowed in build
    // metadata and in mixed identifiers such as 0a, and a lone 0 is fine. The error names the part
    // where parsing stopped, so a trailing space is blamed on the patch.
    for (const auto& [text, error] : {
             Case{"2.3.0-01", "invalid leading zero in pre-release identifier"},
             Case{"2.3.0-rc.00", "invalid leading zero in pre-release identifier"},
             Case{"2.3.0-0", ""},
             Case{"2.3.0-0a.10", ""},
             Case{"2.3.0+01", ""},
             Case{"2.3.0 ", "unexpected character in patch version number"},
             Case{"2.3.01", "invalid leading zero in patch version number"},
             Case{"2.3 .0", "unexpected character in minor version number"},
         }) {
        auto version = velto::parse_semver(text);
        // An accepted text maps to "", so one compare covers both outcomes.
        EXPECT_EQ(version ? "" : version.error(), error) << text;
    }
}

}  // namespace
