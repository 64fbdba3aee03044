/*
 * Reads a command's string argument from a page's request and words its errors for the page.
 * json_type_detail names a JSON value's kind and value, and renders floats through float_text.
 */
#include "command_args.hpp"

#include <charconv>

namespace velto {
namespace {

// Fixed notation without a precision writes the shortest round-trip digits with no exponent. The
// buffer holds the widest fixed double, which runs to about 309 integer digits, so 1e23 becomes 24
// digits.
std::string float_text(double value) {
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text = error == std::errc{} ? std::string(buffer, end) : std::to_string(value);
    // ".0" is added only to digit text that has no point, so 1e23 ends in ".0" and a digitless
    // text such as "inf" is left as it is.
    if (text.find('.') == std::string::npos && text.find_first_of("0123456789") != std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string json_type_detail(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        case nlohmann::json::value_t::boolean: return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        case nlohmann::json::value_t::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        // Unsigned values are read as uint64 so that those above the signed range print correctly.
        case nlohmann::json::value_t::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case nlohmann::json::value_t::number_float: return "floating point `" + float_text(value.get<double>()) + "`";
        case nlohmann::json::value_t::string: return "string " + value.dump();
        default: return "unknown";
    }
}

std::expected<std::string, std::string> string_arg(const InvokeRequest& request, std::string_view key) {
    auto invalid = [&](const std::string& detail) {
        return std::unexpected("invalid args `" + std::string(key) + "` for command `" + request.command + "`: " + detail);
    };
    // A raw byte body carries no keys, so the call fails before any lookup.
    if (std::holds_alternative<RawBody>(request.payload))
        return invalid("command " + request.command + " expected a value for key " + std::string(key) +
                       " but the IPC call used a bytes payload");
    const auto& args = std::get<nlohmann::json>(request.payload);
    // A non-object payload is reported as a missing key rather than a wrong type.
    auto it = args.is_object() ? args.find(key) : args.end();
    if (!args.is_object() || it == args.end())
        return invalid("command " + request.command + " missing required key " + std::string(key));
    if (!it->is_string()) return invalid("invalid type: " + json_type_detail(*it) + ", expected a string");
    return it->get<std::string>();
}

}  // namespace velto
