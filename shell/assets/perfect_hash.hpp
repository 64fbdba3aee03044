#pragma once
// Perfect hash over a fixed key set (hash, displace): the key's SipHash-1-3 picks a bucket,
// the bucket's displacement pair places it in the entry table.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velto {

using Displacement = std::pair<std::uint32_t, std::uint32_t>;

struct PathHashes {
    std::uint32_t g, f1, f2;
};

PathHashes hash_path(std::uint64_t key, std::string_view path);

// Entry-table slot of a path; the caller still compares the path stored there.
std::optional<std::size_t> perfect_hash_slot(std::uint64_t key, std::span<const Displacement> displacements,
                                             std::size_t table_length, std::string_view path);

struct PerfectHash {
    std::uint64_t key = 0;
    std::vector<Displacement> displacements;
    std::vector<std::size_t> order;  // order[slot] = index of the key placed in that slot
};

// Builds the table for distinct keys, trying hash keys from a fixed seed sequence.
PerfectHash build_perfect_hash(const std::vector<std::string>& keys);

}  // namespace velto
