#pragma once
// Reading a command's arguments from the page's request, with the texts the page receives.

#include <expected>
#include <string>
#include <string_view>

#include "bridge/invoke.hpp"

namespace velto {

// The argument `key` as a string. The error is the whole text for the page:
// "invalid args `{key}` for command `{name}`: {detail}".
std::expected<std::string, std::string> string_arg(const InvokeRequest& request, std::string_view key);

// "null", "sequence", "map", "boolean `true`", "integer `5`", "floating point `1.5`", ...
std::string json_type_detail(const nlohmann::json& value);

// A floating-point value as the JSON reader words it: the shortest digits that read back to the
// same value, without an exponent, with ".0" when there is no fraction ("1e23" -> "100000000000000000000000.0").
std::string json_float_text(double value);

}  // namespace velto
