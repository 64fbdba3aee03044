/*
 * Builds and queries a hash-and-displace perfect hash over asset paths. Each path's SipHash output
 * is split into a bucket selector g and two slot inputs f1 and f2. Building places the largest
 * buckets first, looking for one displacement pair per bucket that sends all its keys to free and
 * distinct slots, and starts over with a new hash key when a bucket cannot be placed. A lookup
 * repeats the same arithmetic with the stored pair, so the builder and perfect_hash_slot must
 * agree on displace and on both moduli.
 */
#include "assets/perfect_hash.hpp"

#include <algorithm>
#include <numeric>

#include "assets/siphash.hpp"

namespace velto {
namespace {

// About five keys per bucket, rounded up: 12 keys give 3 buckets.
constexpr std::size_t kBucketSize = 5;

std::uint32_t displace(std::uint32_t f1, std::uint32_t f2, std::uint32_t d1, std::uint32_t d2) {
    // Unsigned 32-bit arithmetic, so the builder and the lookup get the same value on any
    // platform.
    return d2 + f1 * d1 + f2;  // wraps modulo 2^32
}

std::optional<PerfectHash> try_build(const std::vector<std::string>& keys, std::uint64_t key) {
    std::size_t n = keys.size();
    std::size_t bucket_count = (n + kBucketSize - 1) / kBucketSize;
    std::vector<PathHashes> hashes;
    hashes.reserve(n);
    for (const auto& k : keys) hashes.push_back(hash_path(key, k));

    std::vector<std::vector<std::size_t>> buckets(bucket_count);
    for (std::size_t i = 0; i < n; ++i) buckets[hashes[i].g % bucket_count].push_back(i);
    std::vector<std::size_t> bucket_order(bucket_count);
    std::iota(bucket_order.begin(), bucket_order.end(), 0);
    // Large buckets go first while most slots are still free; stable_sort keeps equal-sized
    // buckets in index order, so the result is reproducible.
    std::stable_sort(bucket_order.begin(), bucket_order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

    // Every slot starts at n, meaning empty, since n is never a key index.
    PerfectHash table{key, std::vector<Displacement>(bucket_count), std::vector<std::size_t>(n, n)};
    // Marks the slots taken by the current trial; raising current clears every mark at once, which
    // catches two keys of one bucket landing on the same slot without wiping the array.
    std::vector<std::uint64_t> generation(n, 0);
    std::uint64_t current = 0;
    std::vector<std::pair<std::size_t, std::size_t>> placed;
    for (std::size_t b : bucket_order) {
        bool done = buckets[b].empty();
        // d1 and d2 each stay below n, so a bucket gets at most n squared trials; the first pair
        // that fits is kept.
        for (std::uint32_t d1 = 0; d1 < n && !done; ++d1) {
            for (std::uint32_t d2 = 0; d2 < n && !done; ++d2) {
                ++current;
                placed.clear();
                bool fits = true;
                for (std::size_t i : buckets[b]) {
                    std::size_t slot = displace(hashes[i].f1, hashes[i].f2, d1, d2) % n;
                    if (table.order[slot] != n || generation[slot] == current) {
                        fits = false;
                        break;
                    }
                    generation[slot] = current;
                    placed.emplace_back(slot, i);
                }
                if (!fits) continue;
                // Slots are claimed only once the whole bucket fits, so a failed trial leaves the
                // table untouched.
                for (auto [slot, i] : placed) table.order[slot] = i;
                table.displacements[b] = {d1, d2};
                done = true;
            }
        }
        // One bucket that cannot be placed discards the whole attempt, and the caller tries the
        // next hash key.
        if (!done) return std::nullopt;
    }
    return table;
}

}  // namespace

PathHashes hash_path(std::uint64_t key, std::string_view path) {
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(path.data()), path.size());
    Hash128 h = siphash13_128(0, key, bytes);
    // g is the high half of the first word, f1 its low half and f2 the low half of the second
    // word; the first SipHash key word is fixed at 0.
    return {static_cast<std::uint32_t>(h.h1 >> 32), static_cast<std::uint32_t>(h.h1), static_cast<std::uint32_t>(h.h2)};
}

std::optional<std::size_t> perfect_hash_slot(std::uint64_t key, std::span<const Displacement> displacements,
                                             std::size_t table_length, std::string_view path) {
    // An empty index, as build_perfect_hash returns for no keys, has no slot.
    if (displacements.empty() || table_length == 0) return std::nullopt;
    PathHashes h = hash_path(key, path);
    // Same bucket choice as try_build: g modulo the displacement count, which equals the bucket
    // count.
    auto [d1, d2] = displacements[h.g % displacements.size()];
    return displace(h.f1, h.f2, d1, d2) % table_length;
}

PerfectHash build_perfect_hash(const std::vector<std::string>& keys) {
    if (keys.empty()) return {};
    // A fixed seed sequence keeps the generated index the same from build to build.
    std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
    // Keys must be distinct: two equal paths land on the same slot in every trial, so no hash key
    // would ever succeed. The shift-xor steps give the same key sequence on every run.
    for (int attempt = 0;; ++attempt) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        if (auto table = try_build(keys, seed)) return *table;
    }
}

}  // namespace velto
