#pragma once
// The token file "tokens.json" in the local-data directory.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/app.hpp"
#include "commands/command_error.hpp"
#include "commands/log_target.hpp"

namespace app_lib {

// The local-data directory, made with its parents and kept private to the user, joined with
// "tokens.json". A failure to make the directory is logged, and the path answered all the same.
std::expected<std::filesystem::path, CommandError> get_token_file_path(
    const std::expected<std::filesystem::path, velto::PathError>& data_dir);
std::expected<std::filesystem::path, CommandError> get_token_file_path(const velto::AppHandle& app);

// Writes `text` to a new file (mode 0600) in the same folder, flushes it and renames it over
// `path`, so the old file stays whole until the new one is complete.
std::expected<void, std::error_code> replace_file(const std::filesystem::path& path, std::string_view text);

// Larger than any token record: such a file is not read.
inline constexpr std::uintmax_t kMaxTokenFileSize = 1024 * 1024;

// The file's text, or the miss message: "File does not exist", or
// "Error while reading the token.json file: " + the error. Only a regular file of at most
// `kMaxTokenFileSize` bytes is read, never through a link, and reading never blocks.
std::expected<std::string, std::string> read_token_file(const std::filesystem::path& path);

// Deletes what interrupted saves left beside `path`: its temporary copies "<name>.XXXXXX".
void remove_temporary_copies(const std::filesystem::path& path);

}  // namespace app_lib
