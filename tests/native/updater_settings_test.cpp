/*
 * Tests parse_updater_settings, which reads the updater plugin's JSON into a pubkey, endpoints, a
 * Windows install mode with installer arguments, and an insecure-transport flag. Keys are accepted
 * in camelCase or kebab-case, and the install mode defaults to Passive. Any endpoint that is not
 * https is refused unless the flag is true. Errors are compared whole, not by prefix. The last
 * test parses the program's built-in configuration.
 */
#include <gtest/gtest.h>

#include "startup/app_context.hpp"
#include "updater/updater_settings.hpp"

namespace {

using velto::InstallMode;
using velto::parse_updater_settings;

// Shared by every endpoint refusal; the message is the same whichever endpoint caused it.
constexpr const char* kRefusal = "The configured updater endpoint must use a secure protocol like `https`.";

// The cases show the Passive default when "windows" is absent or empty, each key in both
// spellings, and unknown keys such as "active", "dialog" and "other" ignored.
TEST(UpdaterSettings, ReadsNamesAliasesAndDefaults) {
    struct Case {
        const char* json;
        InstallMode mode;
        std::vector<std::string> installer_args;
        bool insecure;
    };
    const Case cases[] = {
        {R"({"pubkey":"k","endpoints":["https://a/u.json"]})", InstallMode::Passive, {}, false},
        {R"({"pubkey":"k","windows":{}})", InstallMode::Passive, {}, false},
        {R"({"pubkey":"k","windows":{"installMode":"quiet"}})", InstallMode::Quiet, {}, false},
        {R"({"pubkey":"k","windows":{"install-mode":"basicUi","installer-args":["/D=x"]}})",
         InstallMode::BasicUi,
         {"/D=x"},
         false},
        {R"({"pubkey":"k","windows":{"installMode":"passive","installerArgs":["a","b"]}})",
         InstallMode::Passive,
         {"a", "b"},
         false},
        {R"({"pubkey":"k","endpoints":["http://a/u.json"],"dangerousInsecureTransportProtocol":true})",
         InstallMode::Passive,
         {},
         true},
        {R"({"pubkey":"k","endpoints":["http://a/u.json"],"dangerous-insecure-transport-protocol":true})",
         InstallMode::Passive,
         {},
         true},
        {R"({"pubkey":"k","active":true,"dialog":false,"other":[1]})", InstallMode::Passive, {}, false},
    };
    for (const Case& c : cases) {
        auto settings = parse_updater_settings(c.json);
        // The error here is a plain string, printed with the body that caused it.
        ASSERT_TRUE(settings) << c.json << ": " << settings.error();
        EXPECT_EQ(settings->pubkey, "k") << c.json;
        EXPECT_EQ(settings->install_mode, c.mode) << c.json;
        EXPECT_EQ(settings->installer_args, c.installer_args) << c.json;
        EXPECT_EQ(settings->dangerous_insecure_transport_protocol, c.insecure) << c.json;
    }
}

// One http endpoint among https ones is enough to refuse. An explicit false flag acts like an
// absent one, and an endpoint with no scheme is refused the same way. Both spellings of one key
// count as a duplicate, reported under the camelCase name.
TEST(UpdaterSettings, RefusesInsecureEndpointsAndBadShapes) {
    struct Case {
        const char* json;
        std::string error;
    };
    const Case cases[] = {
        {R"({"pubkey":"k","endpoints":["http://a/u.json"]})", kRefusal},
        {R"({"pubkey":"k","endpoints":["https://a/u.json","http://b/u.json"]})", kRefusal},
        {R"({"pubkey":"k","endpoints":["http://a/u.json"],"dangerousInsecureTransportProtocol":false})", kRefusal},
        {R"({"pubkey":"k","endpoints":["files.example/u.json"]})", kRefusal},
        {R"({"endpoints":["https://a/u.json"]})", "missing field `pubkey`"},
        {R"({"pubkey":5})", "invalid type for `pubkey`: expected a string"},
        {R"({"pubkey":"k","windows":{"installMode":"silent"}})",
         "unknown variant `silent`, expected one of `basicUi`, `quiet`, `passive`"},
        {R"({"pubkey":"k","windows":{"installMode":"quiet","install-mode":"quiet"}})", "duplicate field `installMode`"},
        {R"({"pubkey":"k","endpoints":"https://a/u.json"})",
         "invalid type for `endpoints`: expected a list of strings"},
        {R"([1])", "invalid type: expected the updater settings object"},
    };
    for (const Case& c : cases) {
        auto settings = parse_updater_settings(c.json);
        ASSERT_FALSE(settings) << c.json;
        // Exact equality, so any change to the message wording breaks these cases.
        EXPECT_EQ(settings.error(), c.error) << c.json;
    }
}

// The reader accepts an empty endpoint list; any check that endpoints exist is not made here.
TEST(UpdaterSettings, EmptyEndpointsAreAllowedByTheReader) {
    auto settings = parse_updater_settings(R"({"pubkey":"k","endpoints":[]})");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->endpoints.empty());
}

// Reads the "updater" entry of the built-in plugin configuration and expects one https endpoint
// ending in /desktop/update.json, a 152-character pubkey and Quiet mode.
TEST(UpdaterSettings, BuiltInConfigurationIsQuietOverHttps) {
    auto context = app_lib::build_app_context();
    ASSERT_TRUE(context);
    auto settings = parse_updater_settings(context->config.plugins.at("updater"));
    ASSERT_TRUE(settings) << settings.error();
    ASSERT_EQ(settings->endpoints.size(), 1u);
    EXPECT_TRUE(settings->endpoints[0].starts_with("https://"));
    EXPECT_TRUE(settings->endpoints[0].ends_with("/desktop/update.json"));
    EXPECT_EQ(settings->pubkey.size(), 152u);
    EXPECT_EQ(settings->install_mode, InstallMode::Quiet);
}

}  // namespace
