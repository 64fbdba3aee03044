#pragma once

#include <string_view>

namespace velto {

// Glob match over the whole text: "*" stands for any run of characters, "?" for one.
bool glob_match(std::string_view pattern, std::string_view text);

}  // namespace velto
