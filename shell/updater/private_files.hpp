#pragma once
// Files the installer step writes: created anew (never through an existing name or link),
// readable by the owner only.

#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

#include "updater/update_error.hpp"

namespace velto {

// A new directory "<prefix>XXXXXX" (six random characters) in `parent`, mode 0700.
std::expected<std::filesystem::path, UpdateError> make_private_dir(const std::filesystem::path& parent,
                                                                   const std::string& prefix);

// Removes such a folder with everything in it; what cannot be removed stays, unreported.
void remove_private_dir(const std::filesystem::path& dir);

// Opens a new file at `path` for writing with `mode` (0700 for a program to start, 0600 for
// anything else); answers its descriptor.
std::expected<int, UpdateError> create_new_file(const std::filesystem::path& path, mode_t mode);

// Writes all of `bytes`.
std::expected<void, UpdateError> write_all(int fd, std::span<const std::uint8_t> bytes);

// Writes all of `bytes`, then closes the descriptor.
std::expected<void, UpdateError> write_and_close(int fd, std::span<const std::uint8_t> bytes);

UpdateError io_error(int code);

}  // namespace velto
