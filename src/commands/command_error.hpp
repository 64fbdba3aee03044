#pragma once

#include <string>
#include <system_error>
#include <variant>

#include "commands/json_error.hpp"
#include "crypto/crypto_error.hpp"

namespace app_lib {

struct CommandError {
    struct Io {
        std::error_code error;  // a file-system error
    };
    struct Json {
        JsonError error;  // an error of the JSON writer
    };
    struct Encryption {
        CryptoError error;
    };
    struct Decryption {
        std::string message;  // the CryptoError's text
    };
    struct Other {
        std::string message;
    };
    std::variant<Io, Json, Encryption, Decryption, Other> value;
};

// "failed to initialize plugin `" + name + "`: " + message
std::string plugin_init_error_text(std::string_view name, std::string_view message);

// The text the page receives for a failed token command.
std::string command_error_to_shell_error(const CommandError& error);

CommandError to_decryption_error(const CryptoError& error);

}  // namespace app_lib
