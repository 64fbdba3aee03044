#include <gtest/gtest.h>

#include <string>

#include "text/json_depth.hpp"

namespace {

std::string nested(std::size_t levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        std::size_t bound;
        bool within;
    };
    const Case cases[] = {
        {"", 1, true},
        {"7", 0, true},
        {nested(3), 3, true},
        {nested(4), 3, false},
        {R"({"a":[{"b":[]}]})", 4, true},
        {R"({"a":[{"b":[]}]})", 3, false},
        {R"([[],[],[[]]])", 3, true},  // siblings do not add up
        {R"(["[[[[", "{{{{"])", 1, true},
        {R"(["\"[[[["])", 1, true},    // an escaped quote does not end the string
        {R"(["\\", [[]]])", 3, true},  // an escaped backslash does
        {R"(["\\", [[]]])", 2, false},
        {"]]]]" + nested(2), 2, true},  // stray closers do not buy depth
        {std::string(100'000, '['), velto::kMaxJsonDepth, false},
        {nested(velto::kMaxJsonDepth), velto::kMaxJsonDepth, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(velto::json_depth_within(c.text, c.bound), c.within) << c.text.substr(0, 40) << " / " << c.bound;
}

}  // namespace
