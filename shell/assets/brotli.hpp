#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velto {

// Decompresses one complete brotli stream; nothing for a damaged or truncated stream.
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stream);

}  // namespace velto
