#pragma once
// The token file's record and its text: compact JSON, one number per byte,
// {"access_token":[...],"refresh_token":[...],"id_token":[...]}.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "commands/json_error.hpp"
#include "commands/json_reader.hpp"

namespace app_lib {

struct EncryptedTokens {
    std::vector<std::uint8_t> access_token;
    std::vector<std::uint8_t> refresh_token;
    std::vector<std::uint8_t> id_token;
};

std::string serialize_encrypted_tokens(const EncryptedTokens& tokens);

// Reads the whole text: the record in object or array form, surrounded by white space only.
std::expected<EncryptedTokens, JsonError> parse_encrypted_tokens(std::string_view text);
// Reads the record at the reader's cursor.
std::expected<EncryptedTokens, JsonError> read_encrypted_tokens_fields(JsonReader& reader);
// "struct EncryptedTokens": what the reader's errors say it expected.
std::string_view expecting_encrypted_tokens();

}  // namespace app_lib
