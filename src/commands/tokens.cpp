/*
 * Writes the three tokens as a JSON object in a fixed key order, each value an escaped string or
 * null.
 */
#include "commands/tokens.hpp"

#include "commands/json_text.hpp"

namespace app_lib {

std::string serialize_tokens(const Tokens& tokens) {
    return "{\"access_token\":" + json_string_or_null(tokens.access_token) +
           ",\"refresh_token\":" + json_string_or_null(tokens.refresh_token) +
           ",\"id_token\":" + json_string_or_null(tokens.id_token) + "}";
}

}  // namespace app_lib
