/*
 * Turns each CommandError alternative into the text the page receives: file-system errors become
 * the OS error text, JSON errors get a "JSON error: " prefix, and the crypto and other cases are
 * wrapped as a failed plugin named encryption, decryption or other.
 */
#include "commands/command_error.hpp"

#include "posix/os_error.hpp"

namespace app_lib {
namespace {

// Merges the lambdas into one visitor, so std::visit calls the overload that matches the held
// alternative.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang 16).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string plugin_init_error_text(std::string_view name, std::string_view message) {
    return "failed to initialize plugin `" + std::string(name) + "`: " + std::string(message);
}

std::string command_error_to_shell_error(const CommandError& error) {
    return std::visit(
        Overloaded{
            [](const CommandError::Io& io) { return velto::os_error_text(io.error); },
            [](const CommandError::Json& json) { return "JSON error: " + json_error_text(json.error); },
            [](const CommandError::Encryption& e) {
                return plugin_init_error_text("encryption", display_crypto_error(e.error));
            },
            [](const CommandError::Decryption& d) { return plugin_init_error_text("decryption", d.message); },
            [](const CommandError::Other& other) { return plugin_init_error_text("other", other.message); },
        },
        error.value);
}

// Only the crypto error's display text is kept.
CommandError to_decryption_error(const CryptoError& error) {
    return {CommandError::Decryption{display_crypto_error(error)}};
}

}  // namespace app_lib
