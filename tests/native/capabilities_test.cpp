/*
 * Tests the built-in capability set and the access check made for each invoke. GrantTable takes
 * the set from build_app_context and names the app's own commands and the plugins treated as
 * present. refusal returns "allowed" or check_access's refusal text for a command, a window label
 * and a local-page flag. The opener URL scope and glob_match are also checked.
 */
#include <gtest/gtest.h>

#include "bridge/capabilities.hpp"
#include "startup/app_context.hpp"
#include "text/glob.hpp"

namespace {

class GrantTable : public ::testing::Test {
protected:
    // value() throws if the context cannot be built.
    velto::CapabilitySet set = app_lib::build_app_context().value().capabilities;
    std::set<std::string, std::less<>> own{"save_tokens", "get_tokens", "clear_tokens", "get_app_data"};
    std::set<std::string, std::less<>> plugins{"app",     "event",  "image",  "menu", "path",    "resources", "tray",
                                               "webview", "window", "opener", "os",   "updater", "log"};

    std::string refusal(std::string_view command, std::string_view window = "main", bool local = true) {
        auto verdict = velto::check_access(set, {command, window, local}, own, plugins);
        return verdict ? "allowed" : verdict.error();
    }
};

// Every plugin grant is limited to window main on local pages.
TEST_F(GrantTable, Holds98PluginCommandsWith102GrantsForMainOnLocalPages) {
    std::size_t names = 0, grants = 0;
    for (const auto& [command, list] : set.grants) {
        if (!command.starts_with("plugin:")) continue;
        ++names;
        grants += list.size();
        for (const auto& grant : list) {
            EXPECT_TRUE(grant.local);
            EXPECT_EQ(grant.window_patterns, std::vector<std::string>{"main"});
        }
    }
    EXPECT_EQ(names, 98u);
    EXPECT_EQ(grants, 102u);
    // These four commands hold two grants each, which is how 98 names carry 102 grants.
    for (const char* twice :
         {"plugin:dialog|ask", "plugin:dialog|message", "plugin:updater|check", "plugin:updater|download_and_install"})
        EXPECT_EQ(set.grants.at(twice).size(), 2u) << twice;
    for (const auto& command : own) EXPECT_EQ(set.grants.at(command).size(), 1u) << command;
    EXPECT_EQ(set.opener_allow, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
}

TEST_F(GrantTable, ChecksInOrder) {
    struct Case {
        const char* command;
        const char* window;
        bool local;
        const char* expected;
    };
    // Channel commands pass from any window and origin. Grants are checked before plugin presence,
    // so dialog|message has a grant but no listed plugin and is refused as not found. process|exit
    // has no grant and falls to the ACL first. A name with no grant that is not an own command,
    // such as Get_tokens, passes this check.
    for (auto [command, window, local, expected] : {
             Case{"plugin:__VELTO_CHANNEL__|fetch", "other", false, "allowed"},
             Case{"get_tokens", "main", true, "allowed"},
             Case{"get_tokens", "main", false, "Command get_tokens not allowed by ACL"},
             Case{"get_tokens", "second", true, "Command get_tokens not allowed by ACL"},
             Case{"plugin:app|version", "main", false, "Command plugin:app|version not allowed by ACL"},
             Case{"plugin:os|platform", "main", true, "Command plugin:os|platform not allowed by ACL"},
             Case{"plugin:opener|open_path", "main", true, "Command plugin:opener|open_path not allowed by ACL"},
             Case{"plugin:opener|open_url", "main", true, "allowed"},
             Case{"plugin:dialog|message", "main", true, "plugin dialog not found"},
             Case{"plugin:process|restart", "main", true, "plugin process not found"},
             Case{"plugin:process|exit", "main", true, "Command plugin:process|exit not allowed by ACL"},
             Case{"plugin:", "main", true, "Command plugin: not allowed by ACL"},
             Case{"Get_tokens", "main", false, "allowed"},  // unknown names go on to "not found"
         }) {
        EXPECT_EQ(refusal(command, window, local), expected) << command << " " << window << " " << local;
    }
}

TEST_F(GrantTable, OpenerScopeAllowsWebMailAndPhoneOnly) {
    for (const char* yes :
         {"https://example.com/x?y", "http://a", "mailto:someone@example.com", "tel:+331234", "https://"})
        EXPECT_TRUE(velto::opener_allows(set, yes)) << yes;
    for (const char* no : {"ftp://example.com", "file:///etc/passwd", "javascript:alert(1)", "HTTPS://x", " https://x",
                           "data:text/html,x", ""})
        EXPECT_FALSE(velto::opener_allows(set, no)) << no;
}

TEST(Glob, MatchesWholeTexts) {
    // * matches any run, including an empty one, and ? matches one character. The whole text must
    // match.
    EXPECT_TRUE(velto::glob_match("main", "main"));
    EXPECT_FALSE(velto::glob_match("main", "main2"));
    EXPECT_TRUE(velto::glob_match("m*", "main"));
    EXPECT_TRUE(velto::glob_match("*", ""));
    EXPECT_TRUE(velto::glob_match("a*b*c", "aXXbYYc"));
    EXPECT_FALSE(velto::glob_match("a*b*c", "aXXbYY"));
    EXPECT_TRUE(velto::glob_match("m?in", "main"));
}

}  // namespace
