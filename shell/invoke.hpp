#pragma once
// A native call from a page: command name, arguments, caller, and the way to answer it.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace velto {

struct RawBody {
    std::vector<std::uint8_t> bytes;
};

struct InvokeRequest {
    std::string command;
    std::variant<std::string, RawBody> payload;  // JSON text of the arguments, or raw bytes
    std::string window_label;
    std::string origin;
    // Exactly one of these is called, once.
    std::function<void(std::string json_answer)> resolve;
    std::function<void(std::string error_text)> reject;
};

}  // namespace velto
