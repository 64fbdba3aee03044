#pragma once

#include <string>
#include <string_view>

namespace velto {

// Replaces every invalid UTF-8 sequence by U+FFFD (one per maximal invalid subpart).
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

}  // namespace velto
