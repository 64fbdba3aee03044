#pragma once

#include <string>
#include <string_view>

namespace velto {

// Decodes "%XX" escapes; an invalid escape stays as written. The result may not be UTF-8.
std::string percent_decode(std::string_view text);

}  // namespace velto
