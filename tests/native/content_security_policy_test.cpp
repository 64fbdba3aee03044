/*
 * Checks two things. velto::origins_named_in must return the origin of each service a
 * configuration script names in its quoted strings. velto::content_security_policy must add the
 * given origins only to the image and connection directives. Scripts stay limited to the local
 * scheme, objects, base URIs and framing by others are shut off, and eval is never allowed.
 */
#include <gtest/gtest.h>

#include "assets/content_security_policy.hpp"

namespace {

TEST(ContentSecurityPolicy, OriginsNamedInAScriptAreTheServicesOnly) {
    // The script uses double, single and backtick quotes. Two strings share one origin and appear
    // once in the result. Paths and queries are dropped but a non-default port is kept. A scheme
    // that does not start the string ("xhttp") gives nothing, and so does a scheme with no host.
    const char* script = R"js(window.env = { LUMENTRIX_API_HOST: "http://127.0.0.1:8090/lumentrix",
  AUTHORIZATION_URL: 'http://127.0.0.1:8090', FILES: `https://files.test:8443/x?y=1`, OTHER: "http://127.0.0.1:8090/iam",
  NOTE: "xhttp://no.test", EMPTY: "https://" };)js";
    EXPECT_EQ(velto::origins_named_in(script),
              (std::vector<std::string>{"http://127.0.0.1:8090", "https://files.test:8443"}));
}

TEST(ContentSecurityPolicy, TheDocumentsPolicyNamesTheServicesForImagesAndConnectionsAlone) {
    std::string policy = velto::content_security_policy({"https://api.test", "http://127.0.0.1:9"});
    // Returns the directive from its name up to the next ';', or to the end of the policy when no
    // ';' follows. A missing directive gives an empty string, so the comparison fails with a
    // readable diff.
    auto directive = [&](std::string_view name) {
        std::size_t at = policy.find(std::string(name) + " ");
        if (at == std::string::npos) return std::string();
        return policy.substr(at, policy.find(';', at) - at);
    };
    // The expected strings fix the order of sources too: fixed sources first, then the given
    // origins in the order they were passed.
    EXPECT_EQ(directive("script-src"), "script-src 'self' velto://localhost");
    EXPECT_EQ(directive("img-src"), "img-src 'self' velto://localhost data: https://api.test http://127.0.0.1:9");
    EXPECT_EQ(directive("connect-src"),
              "connect-src 'self' velto://localhost ipc://localhost https://api.test http://127.0.0.1:9");
    EXPECT_EQ(directive("frame-src"), "frame-src http: https:");
    for (std::string_view rule : {"object-src 'none'", "base-uri 'none'", "frame-ancestors 'none'"})
        EXPECT_NE(policy.find(rule), std::string::npos) << rule;
    EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos);
    // The unsafe-inline check is confined to script-src, so other directives are not held to it.
    EXPECT_EQ(directive("script-src").find("unsafe-inline"), std::string::npos);
}

}  // namespace
