/*
 * Writes a buffer to a descriptor in a loop until every byte is out, retrying when the write is
 * interrupted.
 */
#include "posix/write_fully.hpp"

#include <unistd.h>

#include <cerrno>

namespace velto {

int write_fully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // After a partial write, the bytes already written are skipped and the loop writes the
        // rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace velto
