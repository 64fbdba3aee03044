#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app_lib {

// The UTF-8 decoder's description of the first fault in `bytes`, nothing when they are valid:
// "invalid utf-8 sequence of N bytes from index I" or "incomplete utf-8 byte sequence from index I".
std::optional<std::string> utf8_error_description(std::string_view bytes);

}  // namespace app_lib
