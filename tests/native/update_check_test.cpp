/*
 * Drives the updater end to end against loopback HTTP servers that hand back canned manifests and
 * packages. It checks the exact log lines of the startup update task for each outcome and that
 * nothing lands in the temporary folder. run_against builds an app whose updater settings point at
 * one server, then captures what run_update_check logs. with_first_lines adds the four opening
 * lines expected of those runs. The UpdateEndpoints tests call check_for_update directly to pin
 * how several endpoints, URL templates, TLS, redirects and proxies are handled.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/app_state.hpp"
#include "log_capture.hpp"
#include "loopback_http_server.hpp"
#include "minisign_keys.hpp"
#include "scoped_env.hpp"
#include "startup/update_task.hpp"
#include "updater/updater.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A 200 answer carrying the dumped JSON as application/json. The two helpers after it give a bare
// status with a short text body, or a 204 with neither body nor type.
CannedAnswer json_answer(const json& body) { return {200, "OK", "application/json", body.dump()}; }
CannedAnswer status_answer(int status, std::string reason) { return {status, std::move(reason), "text/plain", "no"}; }
CannedAnswer no_content() { return {204, "No Content", "", ""}; }

// Builds an app state whose updater plugin config holds the given JSON as text, with package
// version 2.2.3, so manifest versions are compared against 2.2.3.
velto::AppHandle app_with(const json& updater_settings) {
    auto state = std::make_shared<velto::AppState>();
    state->context.config.plugins["updater"] = updater_settings.dump();
    state->context.config.package.name = "Tovra-Lumentrix";
    state->context.config.package.version = velto::parse_semver("2.2.3").value();
    return velto::AppHandle{state};
}

// Allows plain http so the loopback servers, which speak http, can be reached. The trailing
// .value() aborts the test if the settings are refused.
velto::Updater updater_for(std::vector<std::string> endpoints) {
    velto::UpdaterSettings settings;
    settings.endpoints = std::move(endpoints);
    settings.pubkey = "unused";
    settings.dangerous_insecure_transport_protocol = true;
    return velto::make_updater(settings, velto::parse_semver("2.2.3").value(), "Tovra-Lumentrix", "/", {}).value();
}

// The lines logged before the check's outcome once the updater instance is made. The
// empty-endpoints test shows the run stopping after the second of them.
const std::vector<std::string> kFirstLines = {
    "[app_lib][INFO] 🔄 Starting update check process...",
    "[app_lib][INFO] 📡 Getting updater instance...",
    "[app_lib][INFO] ✅ Updater instance created successfully",
    "[app_lib][INFO] 🔍 Checking for updates...",
};

// Prepends kFirstLines to a case's own lines, giving the whole log expected of one run.
std::vector<std::string> with_first_lines(std::vector<std::string> rest) {
    std::vector<std::string> lines = kFirstLines;
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // MinisignKeys needs the minisign program, so without it the suite is skipped rather than
        // failed.
        if (!keys_.ok()) GTEST_SKIP() << "the minisign program is not installed";
        tmp_ = fs::temp_directory_path() / ("update_check_tmp_" + std::to_string(::getpid()));
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
        // Points TMPDIR at a fresh folder of its own, so each case can check afterwards that no
        // download was left on disk.
        tmpdir_.emplace("TMPDIR", tmp_.string());
    }
    void TearDown() override {
        tmpdir_.reset();
        fs::remove_all(tmp_);
    }

    std::vector<std::string> run_against(const LoopbackHttpServer& server) {
        LogCapture log;
        // Plain http is allowed because the loopback server speaks http. The public key comes from
        // keys_, so signatures made by keys_ can pass.
        app_lib::run_update_check(app_with({{"endpoints", {server.url("/desktop/update.json")}},
                                            {"pubkey", keys_.pubkey()},
                                            {"dangerousInsecureTransportProtocol", true},
                                            {"windows", {{"installMode", "quiet"}}}}));
        return log.records();
    }

    // A manifest with one release whose only platform entry is linux-x86_64, the target these runs
    // look up.
    json release(const std::string& version, const std::string& url, const std::string& signature) {
        return {{"version", version},
                {"pub_date", "2025-01-31T09:05:07Z"},
                {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", signature}}}}}};
    }

    MinisignKeys keys_{"check"};
    fs::path tmp_;
    std::optional<ScopedEnv> tmpdir_;
};

TEST_F(UpdateCheck, LogsEachOutcomeAndInstallsNothingUnverified) {
    const std::string package =
        "\x7f"
        "ELF a package that is never started";
    std::string flipped = package;
    // Flips one bit of the last byte, so the signature made for package no longer matches.
    flipped.back() ^= 0x20;
    const std::string text_package = "plain text release";

    struct Case {
        const char* what;
        std::function<CannedAnswer(const std::string& base)> manifest;
        CannedAnswer package;
        std::vector<std::string> lines;  // after the first four; a final "..." matches any end
    };
    // The package URL on the same server. The handler below answers /package with the case's
    // package and any other target with its manifest.
    auto at = [](const std::string& base) { return base + "/package"; };
    // A manifest or package larger than any release is cut off, its length declared or not.
    const std::string manifest_too_large = "the release manifest is larger than 1048576 bytes";
    // One MiB of notes alone takes the body past the 1048576-byte limit. send_length picks whether
    // a Content-Length is sent, so the limit must hold whether the length is declared or not.
    auto padded = [&](const std::string& base, bool send_length) {
        json body = release("2.3.0", at(base), keys_.signature(package));
        body["notes"] = std::string(1 << 20, 'n');
        CannedAnswer answer = json_answer(body);
        answer.send_length = send_length;
        return answer;
    };
    // v2.2.3-rc.1 is a prerelease of 2.2.3 and sorts below it, so like an equal version it gives
    // no update. A 404 manifest is ReleaseNotFound, while a 204 simply means no update.
    const Case cases[] = {
        {"404",
         [](const std::string&) { return status_answer(404, "Not Found"); },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: ReleaseNotFound",
          "[app_lib][ERROR] ❌ Error details: Could not fetch a valid release JSON from the remote"}},
        {"204",
         [](const std::string&) { return no_content(); },
         {},
         {"[app_lib][INFO] 🔍 No updates available. Current version: 2.2.3"}},
        {"same version",
         [&](const std::string& base) { return json_answer(release("2.2.3", at(base), "s")); },
         {},
         {"[app_lib][INFO] 🔍 No updates available. Current version: 2.2.3"}},
        {"older version",
         [&](const std::string& base) { return json_answer(release("v2.2.3-rc.1", at(base), "s")); },
         {},
         {"[app_lib][INFO] 🔍 No updates available. Current version: 2.2.3"}},
        {"package 404",
         [&](const std::string& base) { return json_answer(release("v2.3.0", at(base), keys_.signature(package))); },
         status_answer(404, "Not Found"),
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][ERROR] Update failed: Network(\"Download request failed with status: 404 Not Found\")"}},
        {"flipped byte",
         [&](const std::string& base) { return json_answer(release("v2.3.0", at(base), keys_.signature(package))); },
         {200, "OK", "application/octet-stream", flipped},
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][INFO] 📦 Download complete.",
          "[app_lib][ERROR] Update failed: Minisign(\"Signature verification failed\")"}},
        {"legacy-signed text",
         [&](const std::string& base) {
             // The package is plain text, so although keys_ signed it, it is refused as an unknown
             // format once downloaded.
             return json_answer(release("2.3.0", at(base), keys_.signature(text_package, true)));
         },
         {200, "OK", "application/octet-stream", text_package},
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][INFO] 📦 Download complete.", "[app_lib][ERROR] Update failed: InvalidUpdaterFormat"}},
        {"bad signature text",
         [&](const std::string& base) { return json_answer(release("2.3.0", at(base), "%%%")); },
         {200, "OK", "application/octet-stream", package},
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][INFO] 📦 Download complete.",
          "[app_lib][ERROR] Update failed: Base64(\"Invalid symbol 37, offset 0.\")"}},
        {"no linux entry",
         [&](const std::string& base) {
             // Only a windows entry is listed, so the lookup for linux-x86_64 fails before any
             // download.
             return json_answer(
                 {{"version", "2.3.0"}, {"platforms", {{"windows-x86_64", {{"url", at(base)}, {"signature", "s"}}}}}});
         },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: TargetNotFound(\"linux-x86_64\")",
          "[app_lib][ERROR] ❌ Error details: the platform `linux-x86_64` was not found on the response `platforms` "
          "object"}},
        {"top-level url wins without platforms",
         [&](const std::string& base) {
             // With no platforms object the top-level url and signature are taken; the 410 from
             // that url shows the download was tried there.
             return json_answer({{"version", "2.3.0"}, {"url", at(base)}, {"signature", keys_.signature(package)}});
         },
         status_answer(410, "Gone"),
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][ERROR] Update failed: Network(\"Download request failed with status: 410 Gone\")"}},
        {"not a manifest",
         [](const std::string&) {
             // An array is valid JSON but not a manifest object, so it fails as a serialization
             // error rather than an HTTP one.
             return json_answer(json::array({1, 2}));
         },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: Serialization(\"invalid type: sequence, expected a release "
          "manifest object\")",
          "[app_lib][ERROR] ❌ Error details: invalid type: sequence, expected a release manifest object"}},
        {"huge version",
         [&](const std::string& base) { return json_answer(release("2.99999999999999999999.0", at(base), "s")); },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: Serialization(\"value of minor version number exceeds "
          "u64::MAX\")",
          "[app_lib][ERROR] ❌ Error details: value of minor version number exceeds u64::MAX"}},
        {"manifest of declared length",
         [&](const std::string& base) { return padded(base, true); },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: Http(\"" + manifest_too_large + "\")",
          "[app_lib][ERROR] ❌ Error details: " + manifest_too_large}},
        {"manifest without a length",
         [&](const std::string& base) { return padded(base, false); },
         {},
         {"[app_lib][ERROR] ❌ Error checking for updates: Http(\"" + manifest_too_large + "\")",
          "[app_lib][ERROR] ❌ Error details: " + manifest_too_large}},
        {"package of declared length",
         [&](const std::string& base) { return json_answer(release("2.3.0", at(base), keys_.signature(package))); },
         {200, "OK", "application/octet-stream", package, {"Content-Length: 268435457"}, false},
         {"[app_lib][INFO] ✅ Update available: v2.3.0", "[app_lib][INFO] 📥 Starting download process...",
          "[app_lib][ERROR] Update failed: Network(\"the update package is larger than 268435456 bytes\")"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own server. base is filled in after construction because the URL is
        // known only once the server listens, and the handler reads base by reference when a
        // request comes.
        std::string base;
        LoopbackHttpServer server(
            [&](const SeenRequest& request) { return request.target == "/package" ? c.package : c.manifest(base); });
        base = server.url("");
        EXPECT_EQ(run_against(server), with_first_lines(c.lines)) << c.what;
        // This holds even for the flipped-byte and text cases, whose downloads complete.
        EXPECT_TRUE(fs::is_empty(tmp_)) << c.what << ": nothing is written to the temporary folder";
    }
}

TEST_F(UpdateCheck, NoBodyIsRequiredOfANonJsonAnswer) {
    LoopbackHttpServer server([](const SeenRequest&) { return CannedAnswer{200, "OK", "text/html", "<html>"}; });
    auto lines = run_against(server);
    // Six lines: the four opening ones, then the error and its details. Only the start of the
    // error is pinned, because the rest comes from the body decoder.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(
        lines[4].starts_with("[app_lib][ERROR] ❌ Error checking for updates: Http(\"error decoding response body"))
        << lines[4];
}

TEST_F(UpdateCheck, SendsTheAcceptHeadersAndUserAgent) {
    const std::string package = "MZ package";
    std::string base;
    LoopbackHttpServer server([&](const SeenRequest& request) {
        if (request.target == "/package") return status_answer(404, "Not Found");
        return json_answer(release("2.3.0", base + "/package", keys_.signature(package)));
    });
    base = server.url("");
    run_against(server);
    auto seen = server.requests();
    // Two requests: the manifest, then the package, whose 404 ends the run. Each is checked for
    // its own accept type and the updater's user agent.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, "/desktop/update.json");
    EXPECT_EQ(seen[0].headers["accept"], "application/json");
    EXPECT_EQ(seen[1].target, "/package");
    EXPECT_EQ(seen[1].headers["accept"], "application/octet-stream");
    EXPECT_EQ(seen[0].headers["user-agent"], velto::kUpdaterUserAgent);
    EXPECT_EQ(seen[1].headers["user-agent"], velto::kUpdaterUserAgent);
}

TEST_F(UpdateCheck, EmptyEndpointsEndsTheTaskAfterAskingForTheUpdater) {
    LogCapture log;
    app_lib::run_update_check(app_with({{"endpoints", json::array()}, {"pubkey", keys_.pubkey()}}));
    // With no endpoints the updater cannot be made, so the log stops after asking for it, without
    // the last two lines of kFirstLines.
    EXPECT_EQ(log.records(), (std::vector<std::string>{"[app_lib][INFO] 🔄 Starting update check process...",
                                                       "[app_lib][INFO] 📡 Getting updater instance...",
                                                       "[app_lib][ERROR] Update failed: EmptyEndpoints"}));
}

TEST(UpdateEndpoints, StatusRulesAcrossTwoEndpoints) {
    const json valid = {{"version", "2.3.0"}, {"url", "https://f/p"}, {"signature", "s"}};
    const json older = {{"version", "2.0.0"}, {"url", "https://f/p"}, {"signature", "s"}};
    const json invalid = {{"version", "2.3.0"}};
    enum class Outcome { Update, NoUpdate, Fails };
    // An empty first leaves first_url at port 1 on loopback, where the connection fails. kind is
    // checked only for Fails. second_requests is how many requests the second server must see: 0
    // when the first answer ends the check.
    struct Case {
        const char* what;
        std::function<CannedAnswer()> first;  // empty: nothing listens there
        std::function<CannedAnswer()> second;
        Outcome outcome;
        velto::UpdateErrorKind kind = velto::UpdateErrorKind::ReleaseNotFound;
        std::size_t second_requests = 1;
    };
    // An answer outside 2xx moves on to the next endpoint; when all fail that way the kind is
    // ReleaseNotFound. An earlier invalid manifest or transport failure keeps its own kind through
    // a later 404, and a later valid manifest wins. A 204, or a body that is not JSON, ends the
    // check at the first endpoint.
    const Case cases[] = {
        {"500 is skipped", [] { return status_answer(500, "Internal Server Error"); },
         [&] { return json_answer(valid); }, Outcome::Update},
        {"both outside 2xx", [] { return status_answer(404, "Not Found"); },
         [] { return status_answer(503, "Service Unavailable"); }, Outcome::Fails,
         velto::UpdateErrorKind::ReleaseNotFound},
        {"204 ends the check", [] { return no_content(); }, [&] { return json_answer(valid); }, Outcome::NoUpdate,
         velto::UpdateErrorKind::ReleaseNotFound, 0},
        {"invalid manifest is remembered, a valid one forgets it", [&] { return json_answer(invalid); },
         [&] { return json_answer(valid); }, Outcome::Update},
        {"invalid manifest then 404", [&] { return json_answer(invalid); },
         [] { return status_answer(404, "Not Found"); }, Outcome::Fails, velto::UpdateErrorKind::Serialization},
        {"no JSON fails at once",
         [] {
             return CannedAnswer{200, "OK", "text/plain", "not json"};
         },
         [&] { return json_answer(valid); }, Outcome::Fails, velto::UpdateErrorKind::Http, 0},
        {"transport failure then 404", nullptr, [] { return status_answer(404, "Not Found"); }, Outcome::Fails,
         velto::UpdateErrorKind::Http},
        {"transport failure then an older release", nullptr, [&] { return json_answer(older); }, Outcome::NoUpdate},
    };
    for (const Case& c : cases) {
        std::optional<LoopbackHttpServer> first;
        // Port 1 on loopback stands in where no first server is wanted, so that endpoint fails at
        // the transport level.
        std::string first_url = "http://127.0.0.1:1/desktop/update.json";
        if (c.first) {
            first.emplace([&](const SeenRequest&) { return c.first(); });
            first_url = first->url("/desktop/update.json");
        }
        LoopbackHttpServer second([&](const SeenRequest&) { return c.second(); });
        auto result = velto::check_for_update(updater_for({first_url, second.url("/desktop/update.json")}));
        switch (c.outcome) {
            case Outcome::Update:
                // The result holds an optional update: a value with an update inside is Update, a
                // value holding none is NoUpdate.
                ASSERT_TRUE(result && *result) << c.what;
                EXPECT_EQ((*result)->version, "2.3.0") << c.what;
                break;
            case Outcome::NoUpdate:
                ASSERT_TRUE(result) << c.what << ": " << velto::diagnostic_update_error(result.error());
                EXPECT_FALSE(*result) << c.what;
                break;
            case Outcome::Fails:
                ASSERT_FALSE(result) << c.what;
                EXPECT_EQ(result.error().kind, c.kind)
                    << c.what << ": " << velto::diagnostic_update_error(result.error());
                break;
        }
        EXPECT_EQ(second.requests().size(), c.second_requests) << c.what;
    }
}

TEST(UpdateEndpoints, UrlErrorsAreReturnedAtOnce) {
    LoopbackHttpServer second([](const SeenRequest&) { return no_content(); });
    // A first endpoint that is not a URL fails at once with UrlParse, and the second server is
    // never asked.
    auto result = velto::check_for_update(updater_for({"not a url", second.url("/desktop/update.json")}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, velto::UpdateErrorKind::UrlParse);
    EXPECT_TRUE(second.requests().empty());
}

TEST(UpdateEndpoints, SubstitutedVersionReachesTheServer) {
    LoopbackHttpServer server([](const SeenRequest&) { return no_content(); });
    // The three placeholders are filled in on request. The version set after the updater is made
    // still reaches the URL, its + percent-encoded as %2B.
    velto::Updater updater = updater_for({server.url("/{{target}}/{{arch}}/{{current_version}}")});
    updater.current_version = velto::parse_semver("2.2.3+1").value();
    ASSERT_TRUE(velto::check_for_update(updater));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/linux/x86_64/2.2.3%2B1");
}

TEST(UpdateEndpoints, SelfSignedHttpsIsRefused) {
    // The server started with true must fail the client on its certificate: the error is Http,
    // names the certificate, and the handler never sees a request.
    LoopbackHttpServer server([](const SeenRequest&) { return no_content(); }, true);
    auto result = velto::check_for_update(updater_for({server.url("/desktop/update.json")}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, velto::UpdateErrorKind::Http);
    EXPECT_NE(result.error().details.find("certificate"), std::string::npos) << result.error().details;
    EXPECT_TRUE(server.requests().empty());
}

// Without the insecure-transport setting a redirect never leads to http and a package at an
// http address is not taken; with it, both are.
TEST(UpdateEndpoints, WithoutTheInsecureSettingRedirectsAndPackagesStayOnHttps) {
    LoopbackHttpServer target([](const SeenRequest&) { return no_content(); });
    LoopbackHttpServer redirecting([&](const SeenRequest&) {
        return CannedAnswer{302, "Found", "text/plain", "", {"Location: " + target.url("/desktop/update.json")}};
    });
    LoopbackHttpServer http_package([](const SeenRequest&) {
        return json_answer({{"version", "2.3.0"}, {"url", "http://127.0.0.1:9/package"}, {"signature", "s"}});
    });
    // The redirect points at target over http. target's request count adds up over both passes, so
    // it is 0 after the refused pass and 1 after the allowed one. The package address, port 9 on
    // loopback, only has to appear in download_url.
    for (bool insecure : {false, true}) {
        velto::Updater redirected = updater_for({redirecting.url("/desktop/update.json")});
        redirected.settings.dangerous_insecure_transport_protocol = insecure;
        auto result = velto::check_for_update(redirected);
        EXPECT_EQ(result.has_value(), insecure);
        if (!insecure) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind, velto::UpdateErrorKind::Http);
            EXPECT_NE(result.error().details.find("http"), std::string::npos) << result.error().details;
        }
        EXPECT_EQ(target.requests().size(), insecure ? 1u : 0u);

        velto::Updater announced = updater_for({http_package.url("/desktop/update.json")});
        announced.settings.dangerous_insecure_transport_protocol = insecure;
        auto update = velto::check_for_update(announced);
        if (insecure) {
            ASSERT_TRUE(update && *update);
            EXPECT_EQ((*update)->download_url, "http://127.0.0.1:9/package");
        } else {
            ASSERT_FALSE(update);
            // Without the setting, the http package url is refused while the manifest is parsed,
            // as a Serialization error.
            EXPECT_EQ(
                velto::diagnostic_update_error(update.error()),
                "Serialization(\"invalid value: string \\\"http://127.0.0.1:9/package\\\", expected an https URL\")");
        }
    }
}

TEST(UpdateEndpoints, UpperCaseHttpProxyIsUsedAndNoProxyBypassesIt) {
    LoopbackHttpServer proxy([](const SeenRequest&) { return no_content(); });
    // Only the upper-case HTTP_PROXY names the proxy. The lower-case form and, below, both
    // NO_PROXY forms are set empty so none of them interferes.
    ScopedEnv http_proxy("HTTP_PROXY", proxy.url(""));
    ScopedEnv lower("http_proxy", "");
    {
        ScopedEnv no_proxy("NO_PROXY", "");
        ScopedEnv no_proxy_lower("no_proxy", "");
        // A .invalid host never resolves, so a 204 here shows the request went through the proxy,
        // which sees the full URL as its target.
        auto result = velto::check_for_update(updater_for({"http://updates.example.invalid/desktop/update.json"}));
        ASSERT_TRUE(result) << velto::diagnostic_update_error(result.error());
        ASSERT_EQ(proxy.requests().size(), 1u);
        EXPECT_EQ(proxy.requests()[0].target, "http://updates.example.invalid/desktop/update.json");
    }
    {
        LoopbackHttpServer direct([](const SeenRequest&) { return no_content(); });
        ScopedEnv no_proxy("NO_PROXY", "127.0.0.1");
        auto result = velto::check_for_update(updater_for({direct.url("/desktop/update.json")}));
        ASSERT_TRUE(result) << velto::diagnostic_update_error(result.error());
        EXPECT_EQ(direct.requests().size(), 1u);
        EXPECT_EQ(proxy.requests().size(), 1u) << "the proxy saw nothing more";
    }
}

}  // namespace
