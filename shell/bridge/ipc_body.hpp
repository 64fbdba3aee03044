#pragma once
// The body of a page's native call, read in pieces up to a bound.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace velto {

// Every real call fits many times over: the largest, `save_tokens`, carries three tokens of a
// few kilobytes each.
inline constexpr std::size_t kMaxIpcBodySize = 1'048'576;

// Reads at most `size` bytes into `buffer`; answers how many it read, 0 at the end, negative on
// a failure.
using ReadSome = std::function<std::ptrdiff_t(std::uint8_t* buffer, std::size_t size)>;

// The whole body, or the refusal text once it is longer than `limit`: what lies beyond the first
// bytes over the limit is never read.
std::expected<std::vector<std::uint8_t>, std::string> read_ipc_body(const ReadSome& read,
                                                                    std::size_t limit = kMaxIpcBodySize);

}  // namespace velto
