/*
 * Reads a file of bounded size only if it is a regular file. It classifies the path with lstat,
 * opens it without following a final link and without blocking, checks the opened descriptor again
 * with fstat, then reads in chunks while enforcing the limit. Descriptor closes the file on every
 * return path, and file_read_error_text turns each error kind into text.
 */
#include "posix/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix/os_error.hpp"

namespace velto {
namespace {

// `code` stays 0 for every kind except System.
std::unexpected<FileReadError> fail(FileReadError::Kind kind, int code = 0) {
    return std::unexpected(FileReadError{kind, code});
}

// Owns one descriptor and closes it when it goes out of scope, so each early return releases it.
// Copying is disabled so it is closed only once.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::expected<std::string, FileReadError> read_regular_file(const std::filesystem::path& path,
                                                            std::uintmax_t max_size) {
    struct stat info {};
    // lstat does not follow a final link, so a link is classified as itself and falls to
    // NotRegular below.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return fail(FileReadError::Kind::Missing);
        return fail(FileReadError::Kind::System, errno);
    }
    // A directory is reported as System with EISDIR rather than as NotRegular.
    if (S_ISDIR(info.st_mode)) return fail(FileReadError::Kind::System, EISDIR);
    if (!S_ISREG(info.st_mode)) return fail(FileReadError::Kind::NotRegular);
    // O_NONBLOCK keeps the open from waiting on a FIFO put in place after the check. O_NOFOLLOW
    // makes a final link fail with ELOOP, which maps to NotRegular.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return fail(errno == ELOOP ? FileReadError::Kind::NotRegular : FileReadError::Kind::System, errno);
    // The file may have been swapped since the check above.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return fail(FileReadError::Kind::NotRegular);
    // The size is checked before any read. For example, with max_size 4096 and st_size 5000 the
    // result is TooLarge and nothing is read.
    if (static_cast<std::uintmax_t>(info.st_size) > max_size) return fail(FileReadError::Kind::TooLarge);
    std::string text;
    char buffer[8192];
    while (true) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileReadError::Kind::System, errno);
        }
        // A read of zero bytes is end of file, so the text gathered so far is the result.
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
        // It may be growing while it is read.
        if (text.size() > max_size) return fail(FileReadError::Kind::TooLarge);
    }
}

std::string file_read_error_text(const FileReadError& error, std::uintmax_t max_size) {
    switch (error.kind) {
        case FileReadError::Kind::Missing: return os_error_text(ENOENT);
        case FileReadError::Kind::NotRegular: return "not a regular file";
        case FileReadError::Kind::TooLarge: return "larger than " + std::to_string(max_size) + " bytes";
        case FileReadError::Kind::System: break;
    }
    // System, and any kind that leaves the switch, gets the system's text for the stored code.
    return os_error_text(error.code);
}

}  // namespace velto
