#pragma once
// Text of a system error as users see it: "No such file or directory (os error 2)".

#include <string>
#include <system_error>

namespace velto {

std::string os_error_text(int code);
std::string os_error_text(const std::error_code& error);

}  // namespace velto
