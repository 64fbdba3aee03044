/*
 * Tests the type description used in argument errors. json_type_detail writes a float in plain
 * decimal, never exponent form, with the shortest digits that read back and .0 on whole values.
 * string_arg puts that description into a message naming the key and the command.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/command_args.hpp"

namespace {

TEST(JsonTypeDetail, WritesFloatsInTheShortestFormThatReadsBack) {
    struct Case {
        const char* json;
        std::string detail;
    };
    for (const auto& [json, detail] : {
             // 1e23 becomes 23 zeros after the 1, and 5e-324 becomes 323 zeros after the point
             // before the 5.
             Case{"1.5", "floating point `1.5`"},
             Case{"2.0", "floating point `2.0`"},
             Case{"-0.0", "floating point `-0.0`"},
             Case{"0.1", "floating point `0.1`"},
             Case{"1e23", "floating point `100000000000000000000000.0`"},
             Case{"-1.25e-7", "floating point `-0.000000125`"},
             Case{"123456.789e3", "floating point `123456789.0`"},
             Case{"1e300", "floating point `1" + std::string(300, '0') + ".0`"},
             Case{"5e-324", "floating point `0." + std::string(323, '0') + "5`"},
             Case{"1.7976931348623157e308", "floating point `17976931348623157" + std::string(292, '0') + ".0`"},
         }) {
        EXPECT_EQ(velto::json_type_detail(nlohmann::json::parse(json)), detail) << json;
    }
}

TEST(StringArg, NamesTheKeyAndTheValueFound) {
    // The responder ignores its result; only string_arg's error is checked.
    velto::InvokeRequest request{"save_tokens",       nlohmann::json::parse(R"({"accessToken":1e23})"), "main",
                                 "velto://localhost", velto::Responder([](bool, std::string) {}),       {}};
    EXPECT_EQ(velto::string_arg(request, "accessToken").error(),
              "invalid args `accessToken` for command `save_tokens`: invalid type: floating point "
              "`100000000000000000000000.0`, expected a string");
}

}  // namespace
