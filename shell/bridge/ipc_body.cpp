#include "bridge/ipc_body.hpp"

#include <algorithm>

namespace velto {

std::expected<std::vector<std::uint8_t>, std::string> read_ipc_body(const ReadSome& read, std::size_t limit) {
    std::vector<std::uint8_t> body;
    std::uint8_t buffer[16384];
    while (true) {
        // One byte past the limit is enough to know that the body is too large.
        std::size_t wanted = std::min(sizeof buffer, limit + 1 - body.size());
        std::ptrdiff_t n = read(buffer, wanted);
        if (n < 0) return std::unexpected(std::string("invalid IPC request: the body could not be read"));
        if (n == 0) return body;
        body.insert(body.end(), buffer, buffer + n);
        if (body.size() > limit)
            return std::unexpected("invalid IPC request: the body is larger than " + std::to_string(limit) + " bytes");
    }
}

}  // namespace velto
