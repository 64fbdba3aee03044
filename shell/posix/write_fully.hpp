#pragma once
// Writing a whole buffer to a descriptor.

#include <string_view>

namespace velto {

// Writes all of `bytes`, again after an interrupted or partial write; answers 0, or the error
// number of the write that failed.
int write_fully(int fd, std::string_view bytes);

}  // namespace velto
