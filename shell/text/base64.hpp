#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding required).

#include <expected>
#include <string>
#include <string_view>

namespace velto {

// The decoded bytes, or why the text is no base64: "Invalid symbol 33, offset 4.".
std::expected<std::string, std::string> base64_decode(std::string_view text);

}  // namespace velto
