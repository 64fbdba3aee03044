#pragma once
// Reading a command's arguments from the page's request, with the texts the page receives.

#include <expected>
#include <string>
#include <string_view>

#include "invoke.hpp"

namespace velto {

// The argument `key` as a string. The error is the whole text for the page:
// "invalid args `{key}` for command `{name}`: {detail}".
std::expected<std::string, std::string> string_arg(const InvokeRequest& request, std::string_view key);

// "null", "sequence", "map", "boolean `true`", "integer `5`", "floating point `1.5`", ...
std::string json_type_detail(const nlohmann::json& value);

}  // namespace velto
