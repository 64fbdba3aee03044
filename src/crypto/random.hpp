#pragma once
// Draws from the operating system's cryptographically secure generator.

#include <cstdint>
#include <span>
#include <string>

namespace app_lib {

// False only when the generator has no entropy source.
bool fill_random(std::span<std::uint8_t> bytes);

// `length` characters, each uniform over "A"-"Z", "a"-"z", "0"-"9".
std::string random_alphanumeric(std::size_t length);

}  // namespace app_lib
