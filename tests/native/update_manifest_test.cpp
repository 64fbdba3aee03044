/*
 * Tests the updater's pure helpers: filling endpoint templates, parsing release manifests,
 * ordering versions and naming HTTP statuses. The manifest tests run over tables of JSON bodies.
 * Each accepted body is checked for the version it yields and for whether it carries a
 * per-platform map or a single package. Each refused body is checked by the start of its error
 * message and by whether it was judged not to be JSON at all. Version pairs are compared in both
 * directions, so a comparison that is not antisymmetric fails too.
 */
#include <gtest/gtest.h>

#include "text/semver.hpp"
#include "updater/http_client.hpp"
#include "updater/manifest.hpp"
#include "updater/updater.hpp"

namespace {

TEST(UpdateEndpoint, SubstitutesPlaceholdersAndEncodesTheVersion) {
    // Placeholders are replaced and the version is percent-encoded, so the "+" in "2.2.3+1"
    // becomes "%2B".
    EXPECT_EQ(
        velto::substitute_endpoint("https://f/{{target}}/{{arch}}/{{current_version}}", "2.2.3+1", "linux", "x86_64"),
        "https://f/linux/x86_64/2.2.3%2B1");
    // Placeholders whose braces are already percent-encoded in the template (%7B%7B ... %7D%7D)
    // are found and replaced as well.
    EXPECT_EQ(velto::substitute_endpoint("https://f/%7B%7Btarget%7D%7D-%7B%7Barch%7D%7D?v=%7B%7Bcurrent_version%7D%7D",
                                         "2.2.3", "linux", "x86_64"),
              "https://f/linux-x86_64?v=2.2.3");
    // A template with no placeholders comes back unchanged.
    EXPECT_EQ(velto::substitute_endpoint("https://f/desktop/update.json", "2.2.3", "linux", "x86_64"),
              "https://f/desktop/update.json");
}

// The cases show that a leading "v" is stripped, even when doubled, and that "name" is read in
// place of "version". Unknown fields and a non-string top-level "url" beside "platforms" are
// ignored. A pub_date with second 60, a fraction and an offset is accepted, and so is null notes.
TEST(ReleaseManifest, ReadsVersionsAndPackages) {
    struct Case {
        const char* json;
        std::string version;
        bool platforms;
    };
    const Case cases[] = {
        {R"({"version":"v2.3.0","url":"https://f/p","signature":"s"})", "2.3.0", false},
        {R"({"version":"vv2.3.0","url":"https://f/p","signature":"s"})", "2.3.0", false},
        {R"({"name":"2.4.0-beta.1+7","url":"https://f/p","signature":"s"})", "2.4.0-beta.1+7", false},
        {R"({"version":"2.3.0","notes":"n","pub_date":"2025-01-31T09:05:07Z",
             "platforms":{"linux-x86_64":{"url":"https://f/l","signature":"s"}},"url":5,"other":true})",
         "2.3.0", true},
        {R"({"version":"2.3.0","pub_date":"2024-02-29T23:59:60.123+05:30","notes":null,"url":"https://f/p","signature":"s"})",
         "2.3.0", false},
    };
    for (const Case& c : cases) {
        auto manifest = velto::parse_release_manifest(c.json);
        // The assertion stops at the first refused case and prints the body with the parser's
        // message.
        ASSERT_TRUE(manifest) << c.json << ": " << manifest.error().message;
        EXPECT_EQ(velto::to_string(manifest->version), c.version) << c.json;
        EXPECT_EQ(manifest->platforms.has_value(), c.platforms) << c.json;
        EXPECT_EQ(manifest->package.has_value(), !c.platforms) << c.json;
    }
}

TEST(ReleaseManifest, RefusesBadManifestsWithTheirTexts) {
    struct Case {
        const char* json;
        std::string error;  // a prefix of the message
    };
    // "name" and "version" count as one field, so giving both is a duplicate. Duplicates are
    // caught at every nesting level, including inside notes. A missing url or signature on the top
    // level gets updater-specific wording, while inside a platform entry it is a plain missing
    // field.
    const Case cases[] = {
        {R"({"name":"2.3.0","version":"2.3.0","url":"https://f/p","signature":"s"})", "duplicate field `version`"},
        {R"({"url":"https://f/p","signature":"s"})", "missing field `version`"},
        {R"({"version":"2.3.0","url":"https://f/p","signature":"s","version":"2.2.0"})", "duplicate field `version`"},
        {R"({"version":"2.3.0","platforms":{"linux-x86_64":{"url":"https://f/p","signature":"s","url":"https://g/p"}}})",
         "duplicate field `url`"},
        {R"({"version":"2.3.0","platforms":{"linux-x86_64":{"url":"https://f/p","signature":"s"},"linux-x86_64":{}}})",
         "duplicate field `linux-x86_64`"},
        {R"({"version":"2.3.0","notes":{"a":1,"a":2},"url":"https://f/p","signature":"s"})", "duplicate field `a`"},
        {R"({"version":"2.3.0","pub_date":"31/01/2025","url":"https://f/p","signature":"s"})",
         "invalid value for `pub_date`: "},
        {R"({"version":"2.3.0","pub_date":"2025-02-30T00:00:00Z","url":"https://f/p","signature":"s"})",
         "invalid value for `pub_date`: "},
        {R"({"version":"2.3.0","pub_date":"2025-01-31T09:05:07","url":"https://f/p","signature":"s"})",
         "invalid value for `pub_date`: "},
        {R"({"version":"2.3.0","signature":"s"})", "the `url` field was not set on the updater response"},
        {R"({"version":"2.3.0","url":"https://f/p"})", "the `signature` field was not set on the updater response"},
        {R"({"version":"2.3.0","platforms":{"linux-x86_64":{"url":"https://f/p"}}})", "missing field `signature`"},
        {R"({"version":"2.3.0","url":"no url","signature":"s"})", "invalid value: string \"no url\", expected a URL"},
        {R"({"version":"two","url":"https://f/p","signature":"s"})",
         "unexpected end of input while parsing version number"},
        {R"({"version":"2.3.x","url":"https://f/p","signature":"s"})", "unexpected character in patch version number"},
        {R"({"version":"99999999999999999999.0.0","url":"https://f/p","signature":"s"})",
         "value of major version number exceeds u64::MAX"},
        {R"({"version":2.3,"url":"https://f/p","signature":"s"})",
         "invalid type: floating point `2.3`, expected a version string"},
        {R"({"version":"2.3.0","url":"https://f/p","signature":7})", "invalid type: integer `7`, expected a string"},
        {R"([{"version":"2.3.0"}])", "invalid type: sequence, expected a release manifest object"},
        {R"("2.3.0")", "invalid type: string \"2.3.0\", expected a release manifest object"},
    };
    for (const Case& c : cases) {
        auto manifest = velto::parse_release_manifest(c.json);
        ASSERT_FALSE(manifest) << c.json;
        // Every body here is valid JSON refused for its shape or values, so not_json must stay
        // false.
        EXPECT_FALSE(manifest.error().not_json) << c.json;
        EXPECT_TRUE(manifest.error().message.starts_with(c.error)) << c.json << " gave: " << manifest.error().message;
    }
    // A non-JSON body and notes nested 100,000 arrays deep must both be refused with not_json set,
    // rather than with a shape error.
    for (const std::string body : {std::string("<html>"), R"({"version":"2.3.0","notes":)" + std::string(100'000, '[') +
                                                              std::string(100'000, ']') + "}"}) {
        auto not_json = velto::parse_release_manifest(body);
        // Only the first 40 characters are printed, to keep the output for the nested body short.
        ASSERT_FALSE(not_json) << body.substr(0, 40);
        EXPECT_TRUE(not_json.error().not_json) << body.substr(0, 40);
    }
}

// Unlike SemVer precedence, build metadata counts here: 2.2.3 < 2.2.3+1, and +9 < +10 because
// numeric parts compare as numbers. The same holds for pre-release parts (beta.2 < beta.11), even
// for one too large for 64 bits.
TEST(VersionOrder, FollowsPrecedenceWithBuildMetadataCounting) {
    // Each row: a is lower than b.
    const std::pair<const char*, const char*> lower[] = {
        {"2.2.3-beta", "2.2.3"},
        {"2.2.3", "2.2.4-beta"},
        {"2.2.3", "2.2.3+1"},
        {"1.0.0-beta.2", "1.0.0-beta.11"},
        {"1.0.0-beta.11", "1.0.0"},
        {"1.0.0-alpha", "1.0.0-alpha.1"},
        {"1.0.0-alpha.1", "1.0.0-alpha.beta"},
        {"1.0.0-rc.1", "1.0.0"},
        {"2.2.3", "2.3.0"},
        {"2.9.9", "10.0.0"},
        {"2.2.3+1", "2.2.3+2"},
        {"2.2.3+9", "2.2.3+10"},
        {"1.0.0-1", "1.0.0-99999999999999999999999"},
    };
    for (auto [a, b] : lower) {
        auto va = velto::parse_semver(a).value();
        auto vb = velto::parse_semver(b).value();
        // Both orders are checked, so a comparison that returns less both ways is caught.
        EXPECT_EQ(velto::semver_order(va, vb), std::strong_ordering::less) << a << " < " << b;
        EXPECT_EQ(velto::semver_order(vb, va), std::strong_ordering::greater) << b << " > " << a;
    }
    auto same = velto::parse_semver("2.2.3").value();
    EXPECT_EQ(velto::semver_order(same, velto::parse_semver("2.2.3").value()), std::strong_ordering::equal);
}

// The text is the code followed by its reason phrase, or a fixed placeholder for codes without
// one, such as 599.
TEST(HttpStatusText, NamesTheReasonOrSaysItIsUnknown) {
    EXPECT_EQ(velto::status_text(404), "404 Not Found");
    EXPECT_EQ(velto::status_text(500), "500 Internal Server Error");
    EXPECT_EQ(velto::status_text(599), "599 <unknown status code>");
}

}  // namespace
