/*
 * Tests that velto::read_framed_message parses only text within both velto::kMaxIpcBodySize bytes
 * and velto::kMaxJsonDepth nesting levels, and that it is valid JSON. Refusal shows as a discarded
 * json value rather than an exception. Each limit is probed at exactly its bound and one past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/framed_message.hpp"
#include "bridge/ipc_body.hpp"
#include "text/json_depth.hpp"

namespace {

// An object whose "args" nest `levels` arrays deep, the message itself counting as one level.
std::string command_nested(std::size_t levels) {
    // levels - 1 arrays because the enclosing object counts as the first level; levels must be at
    // least 1.
    return R"({"cmd":"c","args":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
}

// Builds a link message exactly size bytes long: the head, 'x' filler, then the two closing
// characters "}. size must exceed head.size() + 2.
std::string link_of_size(std::size_t size) {
    const std::string head = R"({"kind":"link","address":"https://a.example/)";
    return head + std::string(size - head.size() - 2, 'x') + R"("})";
}

TEST(FramedMessage, ReadsOnlyBoundedJson) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"navigation", R"({"kind":"form","address":"https://a.example/"})", true},
        {"command", R"({"cmd":"plugin:opener|open_url","args":{"url":"https://a.example/"}})", true},
        {"deepest allowed", command_nested(velto::kMaxJsonDepth), true},
        {"one level deeper", command_nested(velto::kMaxJsonDepth + 1), false},
        {"100,000 open brackets", std::string(100'000, '['), false},
        {"largest allowed", link_of_size(velto::kMaxIpcBodySize), true},
        {"one byte larger", link_of_size(velto::kMaxIpcBodySize + 1), false},
        {"no JSON", "{\"kind\":", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // is_discarded() is true for every refused text, whether it is too large, too deep or not
        // JSON.
        nlohmann::json message = velto::read_framed_message(c.text);
        EXPECT_EQ(!message.is_discarded(), c.read) << c.name;
    }
}

}  // namespace
