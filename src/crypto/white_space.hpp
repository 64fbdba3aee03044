#pragma once

#include <string_view>

namespace app_lib {

// Removes from both ends every character with the Unicode White_Space property. The text is
// UTF-8; bytes that are not part of a white-space character are kept as they are.
std::string_view trim_white_space(std::string_view text);

}  // namespace app_lib
