#pragma once
// A message that the shell's script in a framed page posts to the native side, read as JSON.

#include <string_view>

#include <nlohmann/json.hpp>

namespace velto {

// The message, or a discarded value when the text is larger than a page's call may be
// (kMaxIpcBodySize), nests deeper than kMaxJsonDepth or is not JSON.
nlohmann::json read_framed_message(std::string_view text);

}  // namespace velto
