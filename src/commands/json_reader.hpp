#pragma once
// The pieces of a strict JSON reader: a cursor over the text that reads tokens, skips values
// and keeps the nesting depth bounded. Errors name the line and column of the offending byte.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "commands/json_error.hpp"

namespace app_lib {

struct JsonNumber {
    std::string_view text;  // as written
    bool integer = false;   // no fraction and no exponent
};

// A number with a fraction or an exponent as the errors word it ("1e2" -> "100.0").
std::string float_text(const JsonNumber& number);

class JsonReader {
public:
    // Arrays and objects nest at most this deep, the outermost counting as the first level.
    static constexpr int kMaxDepth = 127;

    explicit JsonReader(std::string_view text) : text_(text) {}

    // Skips white space (space, tab, line feed, carriage return) and answers the next byte.
    std::optional<char> peek();
    void take() { ++pos_; }
    std::size_t offset() const { return pos_; }

    JsonError error_at(std::size_t offset, std::string message) const;
    JsonError error(std::string message) const { return error_at(pos_, std::move(message)); }

    // Takes the "[" or "{" at the cursor as one more level of nesting.
    std::expected<void, JsonError> enter();
    void leave() { --depth_; }

    // At a '"': the string with its escapes decoded.
    std::expected<std::string, JsonError> read_string();
    // At a "-" or digit.
    std::expected<JsonNumber, JsonError> read_number();
    // Reads and drops one value of any kind.
    std::expected<void, JsonError> skip_value();
    // What the value at the cursor is, for "invalid type" errors: `string "x"`, `integer `5``,
    // `floating point `1.5``, `boolean `true``, `null`, and without reading them `sequence`, `map`.
    std::expected<std::string, JsonError> describe_value();

private:
    std::expected<void, JsonError> read_literal(std::string_view word);
    std::expected<void, JsonError> skip_array();
    std::expected<void, JsonError> skip_object();
    std::expected<unsigned, JsonError> read_hex4();

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace app_lib
