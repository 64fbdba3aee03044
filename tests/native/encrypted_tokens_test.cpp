/*
 * Tests the text form of app_lib::EncryptedTokens, three byte arrays. serialize_encrypted_tokens
 * writes compact JSON in field order. parse_encrypted_tokens takes an object with the three keys
 * in any order (unknown keys skipped) or a three-element array. Anything else is refused with a
 * message that names the fault and its line and column, counted from 1. The last test feeds huge
 * or malformed input and expects refusal only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/encrypted_tokens.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collapses a parse into one comparable string: "accepted" on success, otherwise the formatted
// error text.
std::string read_error(const std::string& text) {
    auto tokens = app_lib::parse_encrypted_tokens(text);
    return tokens ? "accepted" : app_lib::json_error_text(tokens.error());
}

// n opening then n closing brackets, n levels of nested arrays.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(EncryptedTokensText, IsCompactInFieldOrder) {
    // Aggregate order is access, refresh, id, the same order the serializer writes.
    app_lib::EncryptedTokens tokens{{7, 0, 255}, {}, {10}};
    EXPECT_EQ(app_lib::serialize_encrypted_tokens(tokens),
              R"({"access_token":[7,0,255],"refresh_token":[],"id_token":[10]})");
}

TEST(EncryptedTokensReader, AcceptsEveryFormTheRulesAllow) {
    struct Case {
        std::string text;
        Bytes access, refresh, id;
    };
    for (
        const auto& c : {
            Case{R"({"access_token":[7,0,255],"refresh_token":[],"id_token":[10]})", {7, 0, 255}, {}, {10}},
            Case{" \t\r\n{ \"id_token\" : [ 3 ] ,\n\"refresh_token\":[2],\"access_token\":[1 , 1]}\n\n",
                 {1, 1},
                 {2},
                 {3}},
            Case{
                R"({"extra":{"a":[1,{"b":null}],"c":"\u00e9\"\\"},"access_token":[1],"x":-1.5e3,"refresh_token":[2],"y":true,"id_token":[3],"z":"s"})",
                {1},
                {2},
                {3}},
            Case{R"({"\u0061ccess_token":[1],"refresh_token":[2],"id_token":[3]})", {1}, {2}, {3}},
            Case{R"({"Access_token":[9],"access_token":[1],"refresh_token":[2],"id_token":[3]})", {1}, {2}, {3}},
            Case{"[[1],[2,3],[]]", {1}, {2, 3}, {}},
            Case{" [ [ 255 ] , [ 0 ] , [ 9 ] ] ", {255}, {0}, {9}},
            Case{R"({"access_token":[0],"refresh_token":[],"id_token":[],"deep":)" + nested(126) + "}", {0}, {}, {}},
        }) {
        auto tokens = app_lib::parse_encrypted_tokens(c.text);
        // ASSERT ends the test on a failed parse, so tokens-> is never reached without a value.
        ASSERT_TRUE(tokens) << c.text << ": " << app_lib::json_error_text(tokens.error());
        EXPECT_EQ(tokens->access_token, c.access) << c.text;
        EXPECT_EQ(tokens->refresh_token, c.refresh) << c.text;
        EXPECT_EQ(tokens->id_token, c.id) << c.text;
    }
}

TEST(EncryptedTokensReader, RefusesEverythingElseWithLineAndColumn) {
    const std::string ok = R"("access_token":[1],"refresh_token":[2],"id_token":[3])";
    struct Case {
        std::string text;
        const char* error;
    };
    // A value's error points at the value's first character. With {"access_token":[ being 17
    // characters, a bad first byte is at column 18 and a non-array value at column 17. A missing
    // field is reported at the closing brace, and a duplicate where its key begins, even when the
    // key is spelled with an escape. Floats are type errors even when whole, and exponents are
    // shown expanded. Integers out of 0..255, -0 included, are value errors. Too short an array
    // reports its length at the closing bracket; a fourth element is trailing text.
    for (const auto& [text, error] : {
             // ok is 53 characters, so "{" + ok + "}" ends at column 55 and the stray x sits at
             // column 56.
             Case{"{" + ok + "}x", "trailing characters at line 1 column 56"},
             Case{"{" + ok + "}\n\n  {}", "trailing characters at line 3 column 3"},
             Case{"\xEF\xBB\xBF{" + ok + "}", "expected value at line 1 column 1"},
             Case{"\"tokens\"", "invalid type: string \"tokens\", expected struct EncryptedTokens at line 1 column 1"},
             Case{"  12", "invalid type: integer `12`, expected struct EncryptedTokens at line 1 column 3"},
             Case{"null", "invalid type: null, expected struct EncryptedTokens at line 1 column 1"},
             Case{"true", "invalid type: boolean `true`, expected struct EncryptedTokens at line 1 column 1"},
             Case{"", "EOF while parsing a value at line 1 column 1"},
             Case{R"({"access_token":[1],"access_token":[1],"refresh_token":[2],"id_token":[3]})",
                  "duplicate field `access_token` at line 1 column 21"},
             Case{"{\"id_token\":[3],\n\"refresh_token\":[2],\n\"\\u0069d_token\":[3]}",
                  "duplicate field `id_token` at line 3 column 1"},
             Case{R"({"refresh_token":[2],"id_token":[3]})", "missing field `access_token` at line 1 column 36"},
             Case{R"({"access_token":[1]})", "missing field `refresh_token` at line 1 column 20"},
             Case{"{}", "missing field `access_token` at line 1 column 2"},
             Case{R"({"access_token":[256],"refresh_token":[2],"id_token":[3]})",
                  "invalid value: integer `256`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[1,-1],"refresh_token":[2],"id_token":[3]})",
                  "invalid value: integer `-1`, expected u8 at line 1 column 20"},
             Case{R"({"access_token":[-0],"refresh_token":[2],"id_token":[3]})",
                  "invalid value: integer `-0`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[1.0],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: floating point `1.0`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[1e2],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: floating point `100.0`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[1e23],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: floating point `100000000000000000000000.0`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":["1"],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: string \"1\", expected u8 at line 1 column 18"},
             Case{R"({"access_token":[null],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: null, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[[1]],"refresh_token":[2],"id_token":[3]})",
                  "invalid type: sequence, expected u8 at line 1 column 18"},
             Case{R"({"access_token":"AQID","refresh_token":[2],"id_token":[3]})",
                  "invalid type: string \"AQID\", expected a sequence at line 1 column 17"},
             Case{R"({"access_token":[99999999999999999999999],"refresh_token":[2],"id_token":[3]})",
                  "invalid value: integer `99999999999999999999999`, expected u8 at line 1 column 18"},
             Case{R"({"access_token":[01],"refresh_token":[2],"id_token":[3]})",
                  "expected `,` or `]` at line 1 column 19"},
             Case{R"({"access_token":[1,],"refresh_token":[2],"id_token":[3]})", "trailing comma at line 1 column 20"},
             Case{"[[1],[2]]", "invalid length 2, expected struct EncryptedTokens with 3 elements at line 1 column 9"},
             Case{"[]", "invalid length 0, expected struct EncryptedTokens with 3 elements at line 1 column 2"},
             Case{"[[1],[2],[3],[4]]", "trailing characters at line 1 column 13"},
             Case{R"({"access_token":[1],"refresh_token":[2],"id_token":[3],"deep":)" + nested(127) + "}",
                  "recursion limit exceeded at line 1 column 189"},
             Case{"{\"x\":" + std::string(5000, '['), "recursion limit exceeded at line 1 column 132"},
             Case{nested(3), "invalid type: sequence, expected u8 at line 1 column 3"},
             Case{R"({"access_token":[1],"refresh_token":[2],"id_token":[3])",
                  "EOF while parsing an object at line 1 column 55"},
             Case{R"({"access_token":[1)", "EOF while parsing a list at line 1 column 19"},
             Case{R"({"access_token)", "EOF while parsing a string at line 1 column 15"},
             Case{R"({access_token:[1]})", "key must be a string at line 1 column 2"},
             Case{R"({"access_token"[1]})", "expected `:` at line 1 column 16"},
             Case{R"({"access_token":[1] "refresh_token":[2]})", "expected `,` or `}` at line 1 column 21"},
             Case{R"({"x":"a\qb"})", "invalid escape at line 1 column 9"},
             Case{"{\"x\":\"a\tb\"}",
                  "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 8"},
             Case{R"({"x":"\ud800"})", "lone leading surrogate in hex escape at line 1 column 7"},
             Case{R"({"x":nul})", "expected ident at line 1 column 9"},
             Case{R"({"x":-})", "invalid number at line 1 column 7"},
         }) {
        // Recursion: the outer object is level 1, so after {"x": (5 characters) the 127th bracket,
        // at column 5 + 127 = 132, would be level 128 and is refused. The same count gives column
        // 62 + 127 = 189 in the deep-field case, and "[[[]]]" fails at column 3 because its
        // innermost [] stands where a byte was expected.
        EXPECT_EQ(read_error(text), error) << text;
    }
}

// A million open brackets or braces, half a million arrays under a key, a 200,000-digit number,
// non-UTF-8 string bytes, and a key holding a zero byte (built with explicit length 8) must each
// come back as an error value.
TEST(EncryptedTokensReader, HostileTextEndsInAnErrorNotACrash) {
    for (std::string text :
         {std::string(1'000'000, '['), std::string(1'000'000, '{'), "{\"x\":" + std::string(500'000, '[') + "}",
          std::string("{\"x\":\"\xFF\xFE\"}"), "[" + std::string(200'000, '9') + "]", std::string("{\"\0\":1}", 8)}) {
        // Only refusal is checked here, not the message.
        EXPECT_NE(read_error(text), "accepted");
    }
}

}  // namespace
