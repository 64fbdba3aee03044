#pragma once

#include <string>
#include <string_view>

namespace app_lib {

// `bytes` between double quotation marks with quote, backslash and control characters escaped
// and every byte that is not part of valid UTF-8 written as \xHH: "a\"b", "caf\xE9".
std::string debug_quoted(std::string_view bytes);

}  // namespace app_lib
