/*
 * Small POSIX helpers for the installer step. They create a private folder with `mkdtemp`, create
 * files with `open` that refuses an existing name or link, write a buffer completely, and map
 * errno codes to `UpdateError`s of kind Io.
 */
#include "updater/private_files.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "posix/os_error.hpp"
#include "posix/write_fully.hpp"

namespace velto {

UpdateError io_error(int code) { return {UpdateErrorKind::Io, os_error_text(code)}; }

std::expected<std::filesystem::path, UpdateError> make_private_dir(const std::filesystem::path& parent,
                                                                   const std::string& prefix) {
    // `mkdtemp` overwrites the trailing "XXXXXX" in this buffer, so the returned path is the name
    // that was actually created.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(io_error(errno));
    return std::filesystem::path(pattern);
}

void remove_private_dir(const std::filesystem::path& dir) {
    std::error_code ignored;
    // The error_code overload keeps `remove_all` from throwing; a partial removal goes unreported.
    std::filesystem::remove_all(dir, ignored);
}

std::expected<int, UpdateError> create_new_file(const std::filesystem::path& path, mode_t mode) {
    // O_EXCL fails if anything already has this name, and O_NOFOLLOW refuses a link in the last
    // component. O_CLOEXEC keeps the descriptor from passing into a spawned installer. The process
    // umask can still narrow `mode`.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return std::unexpected(io_error(errno));
    return fd;
}

std::expected<void, UpdateError> write_all(int fd, std::span<const std::uint8_t> bytes) {
    if (int error = write_fully(fd, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}); error != 0)
        return std::unexpected(io_error(error));
    return {};
}

std::expected<void, UpdateError> write_and_close(int fd, std::span<const std::uint8_t> bytes) {
    // On a write failure the descriptor is still closed, and the write error is returned rather
    // than any close error.
    if (auto written = write_all(fd, bytes); !written) {
        ::close(fd);
        return written;
    }
    // A failing close after a full write is still reported, since data may not have reached the
    // file.
    if (::close(fd) != 0) return std::unexpected(io_error(errno));
    return {};
}

}  // namespace velto
