#pragma once
// Reading a small file that anything may have been put in the place of: only a regular file,
// never through a link at the last step, never waiting on a writer, of bounded size.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace velto {

struct FileReadError {
    enum class Kind { Missing, NotRegular, TooLarge, System };
    Kind kind;
    int code = 0;  // the system's error number, for System
};

// The file's bytes; a FIFO, a device, a link or anything longer than `max_size` is not read.
std::expected<std::string, FileReadError> read_regular_file(const std::filesystem::path& path, std::uintmax_t max_size);

// "not a regular file", "larger than <max_size> bytes" or the system's text ("Is a directory
// (os error 21)"); a missing file says "No such file or directory (os error 2)".
std::string file_read_error_text(const FileReadError& error, std::uintmax_t max_size);

}  // namespace velto
