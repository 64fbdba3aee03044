#pragma once
// The embedded assets: brotli streams found through a perfect-hash index keyed by path.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/perfect_hash.hpp"

namespace velto {

struct AssetEntry {
    std::string_view path;                 // "/index.html", "/js/main.<hash>.js", ...
    std::span<const std::uint8_t> stream;  // one brotli stream
};

struct AssetIndex {
    std::uint64_t key = 0;
    std::span<const Displacement> displacements;
    std::span<const AssetEntry> entries;
};

// The entry stored under exactly this path, if any.
const AssetEntry* find_asset_entry(const AssetIndex& index, std::string_view path);

// The decompressed content of the asset; nothing when absent or when its stream is damaged.
std::optional<std::vector<std::uint8_t>> find_asset(const AssetIndex& index, std::string_view path);

}  // namespace velto
