/*
 * Formats a system error number as its message, with trailing spaces and line breaks removed,
 * followed by "(os error N)".
 */
#include "posix/os_error.hpp"

#include <cstring>

namespace velto {

std::string os_error_text(int code) {
    std::string message = std::strerror(code);
    while (!message.empty() && (message.back() == ' ' || message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message + " (os error " + std::to_string(code) + ")";
}

std::string os_error_text(const std::error_code& error) {
    // Codes from any other category keep their own message, without the "os error" suffix.
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return os_error_text(error.value());
    return error.message();
}

}  // namespace velto
