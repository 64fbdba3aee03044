#pragma once

#include <cstddef>
#include <string>

namespace app_lib {

// An error of the JSON reader (with the line and column, counted from 1) or of the writer (line 0).
struct JsonError {
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;
};

// message + " at line L column C"; the message alone for a writer error.
inline std::string json_error_text(const JsonError& error) {
    if (error.line == 0) return error.message;
    return error.message + " at line " + std::to_string(error.line) + " column " + std::to_string(error.column);
}

}  // namespace app_lib
