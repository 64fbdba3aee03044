/*
 * Reads a page's arguments for a command and words the error texts the page receives. string_arg
 * checks the payload kind, then the object shape and key, then the value's type, and names a wrong
 * value through json_type_detail. For a float, json_type_detail uses json_float_text, which takes
 * the shortest round-trip digits from scientific notation and writes them back out without an
 * exponent.
 */
#include "bridge/command_args.hpp"

#include <charconv>

namespace velto {
std::string json_float_text(double value) {
    // The shortest digits that read back to the value, then written out without an exponent.
    char buffer[64];
    // Scientific form with no precision gives the shortest digits that read back to the same
    // double, as "d.ddde±XX", so the digits and the exponent can be split apart.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc{}) return std::to_string(value);
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    std::string out;
    if (text.starts_with('-')) {
        out += '-';
        text.remove_prefix(1);
    }
    // Everything before 'e' is the digits with the point removed, for example "1.5e+00" gives
    // digits "15" and exponent 0.
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // std::from_chars does not accept a leading '+', so the '+' after 'e' is stepped over first.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // The value is 0.digits * 10^(exponent + 1).
    int point = exponent + 1;
    // Example 1e23 -> "1e+23": digits "1", point 24, so the second branch pads 23 zeros and adds
    // ".0". Example 0.001 -> "1e-03": point -2, so the first branch gives "0.001". Example 1.5:
    // point 1, so the last branch gives "1.5".
    if (point <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string json_type_detail(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        case nlohmann::json::value_t::boolean:
            return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        // Signed and unsigned integers are read as their own stored type, so a large unsigned
        // value prints without wrapping.
        case nlohmann::json::value_t::number_integer:
            return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case nlohmann::json::value_t::number_unsigned:
            return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case nlohmann::json::value_t::number_float:
            return "floating point `" + json_float_text(value.get<double>()) + "`";
        // dump writes the string quoted and escaped, as the page sees it.
        case nlohmann::json::value_t::string: return "string " + value.dump();
        default: return "unknown";
    }
}

std::expected<std::string, std::string> string_arg(const InvokeRequest& request, std::string_view key) {
    auto invalid = [&](const std::string& detail) {
        return std::unexpected("invalid args `" + std::string(key) + "` for command `" + request.command +
                               "`: " + detail);
    };
    // A raw byte body has no keys, so any keyed argument fails here.
    if (std::holds_alternative<RawBody>(request.payload))
        return invalid("command " + request.command + " expected a value for key " + std::string(key) +
                       " but the IPC call used a bytes payload");
    const auto& args = std::get<nlohmann::json>(request.payload);
    // Only an object is searched, so an array or scalar payload is reported as a missing key.
    auto it = args.is_object() ? args.find(key) : args.end();
    if (!args.is_object() || it == args.end())
        return invalid("command " + request.command + " missing required key " + std::string(key));
    if (!it->is_string()) return invalid("invalid type: " + json_type_detail(*it) + ", expected a string");
    return it->get<std::string>();
}

}  // namespace velto
