#pragma once

#include <optional>
#include <string>

namespace app_lib {

// The answer of get_tokens: three texts, or three nulls when there is no usable token file.
struct Tokens {
    std::optional<std::string> access_token;
    std::optional<std::string> refresh_token;
    std::optional<std::string> id_token;
};

// {"access_token":...,"refresh_token":...,"id_token":...}
std::string serialize_tokens(const Tokens& tokens);

}  // namespace app_lib
