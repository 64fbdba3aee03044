/*
 * Owns every buffer that a velto::AssetIndex views. make_asset_index Brotli-compresses each
 * content, builds a perfect hash over the paths and lists the entries in the hash's order. The
 * index then points into the displacements and entries of the same object, which stays at a fixed
 * address behind its unique_ptr.
 */
#pragma once
// An asset index built in memory from (path, content) pairs, the way the build step makes one.

#include <brotli/encode.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_index.hpp"

struct OwnedAssetIndex {
    std::vector<std::string> paths;
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<velto::Displacement> displacements;
    std::vector<velto::AssetEntry> entries;
    velto::AssetIndex index;
};

inline std::vector<std::uint8_t> brotli_compress(const std::string& content) {
    // Room is the encoder's worst-case bound plus slack. size comes back as the bytes actually
    // written, and the resize trims to that.
    std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
    std::vector<std::uint8_t> out(size);
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                          reinterpret_cast<const uint8_t*>(content.data()), &size, out.data());
    out.resize(size);
    return out;
}

inline std::unique_ptr<OwnedAssetIndex> make_asset_index(const std::map<std::string, std::string>& files) {
    auto owned = std::make_unique<OwnedAssetIndex>();
    for (const auto& [path, content] : files) {
        owned->paths.push_back(path);
        owned->streams.push_back(brotli_compress(content));
    }
    velto::PerfectHash table = velto::build_perfect_hash(owned->paths);
    owned->displacements = table.displacements;
    for (std::size_t i : table.order) owned->entries.push_back({owned->paths[i], owned->streams[i]});
    owned->index = {table.key, owned->displacements, owned->entries};
    return owned;
}
