#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_fixture.hpp"
#include "assets/perfect_hash.hpp"
#include "assets/siphash.hpp"

namespace {

std::span<const std::uint8_t> bytes(const std::vector<std::uint8_t>& v) { return v; }

TEST(SipHash, MatchesTheReferenceVectors) {
    // Reference key 00 01 ... 0f with the standard 2-4 rounds.
    const std::uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
    EXPECT_EQ(velto::siphash_64(2, 4, k0, k1, bytes({})), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(velto::siphash_64(2, 4, k0, k1, bytes({0x00})), 0x74f839c593dc67fdULL);
    std::vector<std::uint8_t> fifteen;
    for (std::uint8_t i = 0; i < 15; ++i) fifteen.push_back(i);
    EXPECT_EQ(velto::siphash_64(2, 4, k0, k1, fifteen), 0xa129ca6149be45e5ULL);
    velto::Hash128 wide = velto::siphash_128(2, 4, k0, k1, bytes({}));
    EXPECT_EQ(wide.h1, 0xe6a825ba047f81a3ULL);
    EXPECT_EQ(wide.h2, 0x930255c71472f66dULL);
}

std::vector<std::string> asset_like_paths(std::size_t count) {
    std::vector<std::string> paths{"/index.html", "/favicon.png", "/chat-embed.js"};
    for (std::size_t i = 0; paths.size() < count; ++i)
        paths.push_back("/js/" + std::to_string(i * 37 % 1000) + "." + std::to_string(i * 7919) + ".js");
    paths.resize(count);
    return paths;
}

TEST(PerfectHash, PlacesEveryKeyInItsOwnSlot) {
    for (std::size_t count : {1u, 2u, 9u, 41u, 500u}) {
        auto paths = asset_like_paths(count);
        velto::PerfectHash table = velto::build_perfect_hash(paths);
        EXPECT_EQ(table.displacements.size(), (count + 4) / 5) << count;
        std::vector<bool> seen(count, false);
        for (std::size_t i = 0; i < count; ++i) {
            auto slot = velto::perfect_hash_slot(table.key, table.displacements, count, paths[i]);
            ASSERT_TRUE(slot);
            EXPECT_EQ(table.order[*slot], i) << paths[i];
            EXPECT_FALSE(seen[*slot]);
            seen[*slot] = true;
        }
    }
}

TEST(AssetLookup, FindsEveryEntryAndMissesEverythingElse) {
    std::map<std::string, std::string> files;
    for (const auto& path : asset_like_paths(41)) files[path] = "content of " + path;
    auto assets = make_asset_index(files);
    for (const auto& [path, content] : files) {
        auto found = velto::find_asset(assets->index, path);
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(std::string(found->begin(), found->end()), content);
    }
    for (const char* other :
         {"", "/", "index.html", "/INDEX.HTML", "/index.html ", "/js/", "/js/0.0.js.map", "/favicon.png/", "/env.js"})
        EXPECT_FALSE(velto::find_asset(assets->index, other)) << other;
}

TEST(AssetLookup, AnEmptyIndexFindsNothing) {
    velto::AssetIndex empty{};
    EXPECT_FALSE(velto::find_asset(empty, "/index.html"));
}

}  // namespace
