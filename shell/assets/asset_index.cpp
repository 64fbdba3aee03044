/*
 * Looks up an embedded asset: the perfect hash gives the one slot a path could occupy, the path
 * stored there confirms the match, and the entry's brotli stream is decompressed only when the
 * content is asked for.
 */
#include "assets/asset_index.hpp"

#include "assets/brotli.hpp"

namespace velto {

const AssetEntry* find_asset_entry(const AssetIndex& index, std::string_view path) {
    auto slot = perfect_hash_slot(index.key, index.displacements, index.entries.size(), path);
    if (!slot) return nullptr;
    const AssetEntry& entry = index.entries[*slot];
    // The hash sends any path, stored or not, to some slot, so this comparison is what rejects a
    // path that is not in the index.
    return entry.path == path ? &entry : nullptr;
}

std::optional<std::vector<std::uint8_t>> find_asset(const AssetIndex& index, std::string_view path) {
    const AssetEntry* entry = find_asset_entry(index, path);
    if (entry == nullptr) return std::nullopt;
    return brotli_decompress(entry->stream);
}

}  // namespace velto
