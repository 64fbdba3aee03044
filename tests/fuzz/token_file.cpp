// The token file's text through the strict reader into the token record, as get_tokens reads it.

#include "commands/encrypted_tokens.hpp"
#include "crypto/white_space.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz_text(data, size);
    if (app_lib::trim_white_space(text).empty()) return 0;
    auto tokens = app_lib::parse_encrypted_tokens(text);
    if (!tokens) {
        const app_lib::JsonError& error = tokens.error();
        fuzz_require(!error.message.empty() && error.line >= 1 && error.column >= 1, "an error names its place");
        fuzz_require(!app_lib::json_error_text(error).empty(), "an error has a text");
        return 0;
    }
    // A record read back from its own text is the same record.
    auto again = app_lib::parse_encrypted_tokens(app_lib::serialize_encrypted_tokens(*tokens));
    fuzz_require(again.has_value(), "the written record reads back");
    fuzz_require(again->access_token == tokens->access_token && again->refresh_token == tokens->refresh_token &&
                     again->id_token == tokens->id_token,
                 "the written record reads back unchanged");
    return 0;
}
