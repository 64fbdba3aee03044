/*
 * Tests velto::serve_ipc_call against the shell as the program builds it. call() sends one request
 * (method, path, origin, window) with a body reader and a responder that records the single
 * answer. The tests cover how the path's kind and command name are decoded and how errors come
 * back. They also check that method, kind, window and origin are refused before any body byte is
 * read, and that an admitted body is bounded in size and depth. A last test checks the bridge
 * script's origin guard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/app_state.hpp"
#include "bridge/bridge_script.hpp"
#include "bridge/ipc_call.hpp"
#include "commands/dispatch.hpp"
#include "runtime/builder.hpp"
#include "startup/app_context.hpp"

namespace {

// sent shows the responder ran; ok and the parsed JSON value are what it was given.
struct Answer {
    bool sent = false;
    bool ok = false;
    nlohmann::json value;
};

// The shell as the program builds it, with the program's dispatcher, and a "log" plugin whose
// one command answers nothing.
class IpcCall : public ::testing::Test {
protected:
    // build_app_context().value() throws if the context cannot be built, failing the whole
    // fixture.
    velto::AppHandle app{[] {
        velto::Builder builder;
        velto::Plugin log;
        log.name = "log";
        // The log command sets no result, so a call to it answers JSON null.
        log.commands["log"] = [](const velto::AppHandle&, velto::InvokeRequest&) {};
        builder.plugins.push_back(std::move(log));
        builder.invoke_handler = &app_lib::dispatch_command;
        return velto::make_app_state(std::move(builder), app_lib::build_app_context().value());
    }()};
    // read is the body reader's offset and persists across calls, so tests reset it to 0 before
    // each call.
    std::size_t read = 0;  // bytes of the body read

    Answer call(std::string_view path, std::string body = "{}", std::string_view method = "POST",
                std::string window = "main", std::string origin = "velto://localhost") {
        Answer answer;
        // Fails if the responder is invoked twice. The answer text is parsed as JSON, so a
        // non-JSON answer throws.
        velto::Responder responder([&answer](bool ok, std::string json_text) {
            EXPECT_FALSE(answer.sent);
            answer = {true, ok, nlohmann::json::parse(json_text)};
        });
        // Copies the captured body from offset read onward and returns 0 once all of it has been
        // served.
        auto read_body = [&](std::uint8_t* buffer, std::size_t size) -> std::ptrdiff_t {
            std::size_t n = std::min(size, body.size() - read);
            std::memcpy(buffer, body.data() + read, n);
            read += n;
            return static_cast<std::ptrdiff_t>(n);
        };
        velto::serve_ipc_call(app, {method, path, std::move(origin), std::move(window)}, read_body, responder);
        // serve_ipc_call must answer before returning; a call left unanswered fails here.
        EXPECT_TRUE(answer.sent) << path;
        return answer;
    }
};

TEST_F(IpcCall, DecodesTheKindAndTheCommandName) {
    struct Case {
        const char* path;
        std::string body;
        bool ok;
        nlohmann::json value;
    };
    for (const auto& [path, body, ok, value] : {
             // The command name is percent-decoded, and invalid bytes turn into U+FFFD. Names are
             // case-sensitive. An unknown plugin, a known plugin command the program lacks, and an
             // ACL refusal each give their own message. Arguments must be an object holding every
             // required key. An empty body is treated as no arguments, so plugin:app|version still
             // answers. A bytes payload cannot supply named keys.
             Case{"/json/plugin%3Aapp%7Cversion", "", true, "2.2.3"},
             Case{"/json/plugin:app|version", "{}", true, "2.2.3"},
             Case{"/json/plugin:log|log", "{}", true, nullptr},
             Case{"/json/Get_tokens", "{}", false, "Command Get_tokens not found"},
             Case{"/json/get%FF%FEtokens", "{}", false, "Command get\uFFFD\uFFFDtokens not found"},
             Case{"/json/plugin:dialog|message", "{}", false, "plugin dialog not found"},
             Case{"/json/plugin:window|title", "{}", false,
                  "Command plugin:window|title is not available in this program"},
             Case{"/json/plugin:os|platform", "{}", false, "Command plugin:os|platform not allowed by ACL"},
             Case{"/json/save_tokens", "{", false, "invalid IPC request: the arguments are not JSON"},
             Case{"/json/save_tokens", R"({"accessToken":"a","refreshToken":"r"})", false,
                  "invalid args `idToken` for command `save_tokens`: command save_tokens missing required key idToken"},
             Case{"/json/save_tokens", "[1]", false,
                  "invalid args `accessToken` for command `save_tokens`: command save_tokens missing required key "
                  "accessToken"},
             Case{"/json/save_tokens", R"({"accessToken":null})", false,
                  "invalid args `accessToken` for command `save_tokens`: invalid type: null, expected a string"},
             Case{"/json/save_tokens", "", false,
                  "invalid args `accessToken` for command `save_tokens`: command save_tokens missing required key "
                  "accessToken"},
             Case{"/bytes/save_tokens", "abc", false,
                  "invalid args `accessToken` for command `save_tokens`: command save_tokens expected a value for key "
                  "accessToken but the IPC call used a bytes payload"},
         }) {
        // Resets the reader offset left by the previous case.
        read = 0;
        Answer answer = call(path, body);
        EXPECT_EQ(answer.ok, ok) << path << " " << body;
        EXPECT_EQ(answer.value, value) << path << " " << body;
    }
}

// Every case offers a body twice the limit, yet read stays 0. A wrong method, a missing method or
// an unknown or missing kind give the bare "invalid IPC request". A wrong or empty window or
// origin reads as an ACL refusal of the named command.
TEST_F(IpcCall, RefusesAMalformedCallOrAStrangerBeforeReadingItsBody) {
    const std::string large(velto::kMaxIpcBodySize * 2, 'x');
    struct Case {
        const char* what;
        const char* path;
        const char* method;
        const char* window;
        const char* origin;
        const char* refusal;
    };
    for (const auto& [what, path, method, window, origin, refusal] : {
             Case{"another method", "/json/get_tokens", "GET", "main", "velto://localhost", "invalid IPC request"},
             Case{"no method", "/json/get_tokens", "", "main", "velto://localhost", "invalid IPC request"},
             Case{"no kind", "/get_tokens", "POST", "main", "velto://localhost", "invalid IPC request"},
             Case{"an unknown kind", "/text/get_tokens", "POST", "main", "velto://localhost", "invalid IPC request"},
             Case{"another window", "/json/get_tokens", "POST", "second", "velto://localhost",
                  "Command get_tokens not allowed by ACL"},
             Case{"no window", "/json/get_tokens", "POST", "", "velto://localhost",
                  "Command get_tokens not allowed by ACL"},
             Case{"another origin", "/json/get_tokens", "POST", "main", "https://example.com",
                  "Command get_tokens not allowed by ACL"},
             Case{"no origin", "/bytes/get_app_data", "POST", "main", "", "Command get_app_data not allowed by ACL"},
         }) {
        read = 0;
        Answer answer = call(path, large, method, window, origin);
        EXPECT_FALSE(answer.ok) << what;
        EXPECT_EQ(answer.value, refusal) << what;
        EXPECT_EQ(read, 0u) << what;
    }
}

TEST_F(IpcCall, BoundsTheBodyOfAnAdmittedCall) {
    Answer answer = call("/json/save_tokens", std::string(velto::kMaxIpcBodySize * 2, ' '));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.value, "invalid IPC request: the body is larger than 1048576 bytes");
    // Reading stops one byte past the limit, as in read_ipc_body.
    EXPECT_EQ(read, velto::kMaxIpcBodySize + 1);
    read = 0;
    // About 400,000 bytes is within the size limit, but 200,000 levels exceed the depth bound, and
    // the result is reported as arguments that are not JSON.
    Answer deep =
        call("/json/save_tokens", R"({"accessToken":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}");
    EXPECT_FALSE(deep.ok);
    EXPECT_EQ(deep.value, "invalid IPC request: the arguments are not JSON");
}

// The script must return early unless the page's origin is the local one, must build call
// addresses on the IPC origin with a bytes/ or json/ kind, and must not contain the text _ORIGIN
// anywhere.
TEST(BridgeScript, CallsTheIpcOriginFromTheLocalOriginOnly) {
    std::string script = velto::bridge_script();
    EXPECT_NE(script.find("window.location.origin !== 'velto://localhost') return;"), std::string::npos);
    EXPECT_NE(script.find("address = 'ipc://localhost/' + (raw ? 'bytes/' : 'json/')"), std::string::npos);
    EXPECT_EQ(script.find("_ORIGIN"), std::string::npos);
}

}  // namespace
