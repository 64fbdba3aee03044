#pragma once
// Unpacking a ZIP package (stored or deflated entries) into a private folder.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "update_error.hpp"

namespace velto {

// Writes every entry below `dir` and answers the entry names in archive order. An entry that
// is absolute or climbs out of `dir` fails the whole archive before anything is written.
std::expected<std::vector<std::string>, UpdateError> unpack_zip(std::span<const std::uint8_t> archive,
                                                                const std::filesystem::path& dir);

}  // namespace velto
