/*
 * Tests velto::read_ipc_body. It pulls a request body through a velto::ReadSome callback until the
 * callback returns 0. It refuses a body over the limit (velto::kMaxIpcBodySize unless one is
 * passed) after reading exactly one byte past it. A negative return from the callback fails the
 * read with its own message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "bridge/ipc_body.hpp"

namespace {

// A body of `size` bytes that counts what was read of it.
struct CountingBody {
    std::size_t size = 0;
    std::size_t served = 0;
    velto::ReadSome reader() {
        // Serves 'x' bytes until size is reached, then returns 0 to signal the end. served records
        // how far the reader pulled.
        return [this](std::uint8_t* buffer, std::size_t wanted) -> std::ptrdiff_t {
            std::size_t n = std::min(wanted, size - served);
            std::memset(buffer, 'x', n);
            served += n;
            return static_cast<std::ptrdiff_t>(n);
        };
    }
};

TEST(IpcBody, ABodyUpToTheLimitIsReadWhole) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16385}, velto::kMaxIpcBodySize}) {
        CountingBody source{size};
        auto body = velto::read_ipc_body(source.reader());
        ASSERT_TRUE(body) << size << ": " << body.error();
        EXPECT_EQ(body->size(), size);
    }
}

TEST(IpcBody, ALargerBodyIsRefusedAfterOneByteBeyondTheLimit) {
    for (std::size_t size : {velto::kMaxIpcBodySize + 1, std::size_t{150'000'000}}) {
        CountingBody source{size};
        auto body = velto::read_ipc_body(source.reader());
        ASSERT_FALSE(body) << size;
        EXPECT_EQ(body.error(), "invalid IPC request: the body is larger than 1048576 bytes");
        // Even a 150,000,000-byte source is read only to limit + 1, so the reader stops at the
        // first excess byte instead of draining the body.
        EXPECT_EQ(source.served, velto::kMaxIpcBodySize + 1) << size;
    }
    CountingBody small{11};
    // The second argument replaces the default limit, and the refusal message names the limit in
    // force.
    auto body = velto::read_ipc_body(small.reader(), 10);
    ASSERT_FALSE(body);
    EXPECT_EQ(body.error(), "invalid IPC request: the body is larger than 10 bytes");
    EXPECT_EQ(small.served, 11u);
}

TEST(IpcBody, AReadFailureRefusesTheCall) {
    // A negative return is a read failure.
    auto body = velto::read_ipc_body([](std::uint8_t*, std::size_t) -> std::ptrdiff_t { return -1; });
    ASSERT_FALSE(body);
    EXPECT_EQ(body.error(), "invalid IPC request: the body could not be read");
}

}  // namespace
