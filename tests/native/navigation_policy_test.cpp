#include <gtest/gtest.h>

#include "bridge/navigation_policy.hpp"

namespace {

using velto::NavigationCause;
using velto::NavigationVerdict;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kApp = "velto://localhost/chat/support-client";
constexpr std::string_view kAway = "http://127.0.0.1:8090/phish?session=abc";

NavigationVerdict judge(std::string_view shown, std::string_view target, NavigationCause cause, bool redirect = false) {
    velto::FrameNavigations none;
    return velto::judge_navigation({shown, target, cause, redirect}, none, Clock::now());
}

TEST(NavigationPolicy, ContentNeverLeadsTheApplicationsPageToAnotherOrigin) {
    struct Case {
        const char* name;
        std::string_view shown, target;
        NavigationCause cause;
        bool redirect;
        NavigationVerdict verdict;
    };
    const Case cases[] = {
        {"a link in an answer", kApp, kAway, NavigationCause::Link, false, NavigationVerdict::Refuse},
        {"a form in an answer", kApp, "https://steal.example/p", NavigationCause::Form, false,
         NavigationVerdict::Refuse},
        {"a link to a mail address", kApp, "mailto:a@b.test", NavigationCause::Link, false, NavigationVerdict::Refuse},
        {"a link to about:blank", kApp, "about:blank", NavigationCause::Link, false, NavigationVerdict::Refuse},
        {"a look-alike of the local origin", kApp, "velto://localhost.evil/", NavigationCause::Link, false,
         NavigationVerdict::Refuse},
        {"a link within the application", kApp, "velto://localhost/documents", NavigationCause::Link, false,
         NavigationVerdict::Follow},
        {"a form within the application", kApp, "velto://localhost/?q=1", NavigationCause::Form, false,
         NavigationVerdict::Follow},
        {"the application's move to the identity server", kApp, "http://127.0.0.1:8090/realms/x/auth?state=1",
         NavigationCause::Script, false, NavigationVerdict::Follow},
        {"a redirect of that move", kApp, "http://127.0.0.1:8090/realms/x/login", NavigationCause::Link, true,
         NavigationVerdict::Follow},
        {"the identity server's own form", "http://127.0.0.1:8090/realms/x/login", "http://localhost:8090/idp",
         NavigationCause::Form, false, NavigationVerdict::Follow},
        {"a link on a page the window went to", "https://example.test/", kAway, NavigationCause::Link, false,
         NavigationVerdict::Follow},
        {"the first page", "", "velto://localhost/", NavigationCause::Script, false, NavigationVerdict::Follow},
        {"reload", kApp, kApp, NavigationCause::Reload, false, NavigationVerdict::Follow},
        {"back within the application", kApp, "velto://localhost/", NavigationCause::BackForward, false,
         NavigationVerdict::Follow},
        {"back to a page of another origin", kApp, kAway, NavigationCause::BackForward, false,
         NavigationVerdict::Refuse},
    };
    for (const Case& c : cases) EXPECT_EQ(judge(c.shown, c.target, c.cause, c.redirect), c.verdict) << c.name;
}

TEST(NavigationPolicy, NothingTakesTheApplicationsPageToAnAddressThatIsItsOwnPage) {
    const std::string_view targets[] = {
        "javascript:fetch('//x.test/'+1)", "JavaScript:void 0",        " javascript:1",     "data:text/html,<form>",
        "DATA:text/html;base64,PGI+",      "blob:velto://localhost/1", "file:///etc/passwd"};
    const NavigationCause causes[] = {NavigationCause::Link, NavigationCause::Form, NavigationCause::BackForward,
                                      NavigationCause::Reload, NavigationCause::Script};
    for (std::string_view target : targets) {
        for (NavigationCause cause : causes) {
            EXPECT_EQ(judge(kApp, target, cause), NavigationVerdict::Refuse) << target;
            EXPECT_EQ(judge(kApp, target, cause, true), NavigationVerdict::Refuse) << target << " as a redirect";
        }
    }
    EXPECT_EQ(judge(kApp, "database:1", NavigationCause::Script), NavigationVerdict::Follow)
        << "only the scheme counts";
}

TEST(NavigationPolicy, AFramedPagesOwnLinkOrFormGoesOnOnceAndForAShortWhile) {
    velto::FrameNavigations frames;
    auto now = Clock::now();
    const std::string next = "http://127.0.0.1:8090/source-pages/suite.html";
    velto::note_frame_navigation(frames, {NavigationCause::Link, next + "#part", now});
    velto::note_frame_navigation(frames, {NavigationCause::Form, "http://127.0.0.1:8090/search?old=1", now});

    auto verdict = [&](std::string_view target, NavigationCause cause, Clock::time_point at) {
        return velto::judge_navigation({kApp, target, cause, false}, frames, at);
    };
    // A note of a link does not pass a form to the same address, nor a link elsewhere.
    EXPECT_EQ(verdict(next, NavigationCause::Form, now), NavigationVerdict::Refuse);
    EXPECT_EQ(verdict(kAway, NavigationCause::Link, now), NavigationVerdict::Refuse);
    EXPECT_EQ(verdict(next, NavigationCause::Link, now), NavigationVerdict::Follow);
    EXPECT_EQ(verdict(next, NavigationCause::Link, now), NavigationVerdict::Refuse) << "the note is used up";
    // A GET form's address carries its fields.
    EXPECT_EQ(verdict("http://127.0.0.1:8090/search?q=guide", NavigationCause::Form, now), NavigationVerdict::Follow);

    velto::note_frame_navigation(frames, {NavigationCause::Link, next, now});
    EXPECT_EQ(verdict(next, NavigationCause::Link, now + std::chrono::seconds(11)), NavigationVerdict::Refuse)
        << "an old note is gone";
}

TEST(NavigationPolicy, AddressOriginLeavesOutPathQueryAndCredentials) {
    EXPECT_EQ(velto::address_origin("http://127.0.0.1:8090/phish?session=abc#x"), "http://127.0.0.1:8090");
    EXPECT_EQ(velto::address_origin("https://user:secret@steal.example?p=1"), "https://steal.example");
    EXPECT_EQ(velto::address_origin("https://steal.example#frag"), "https://steal.example");
    EXPECT_EQ(velto::address_origin("mailto:a@b.test?subject=x"), "mailto:");
    EXPECT_EQ(velto::address_origin("no scheme"), "");
}

}  // namespace
