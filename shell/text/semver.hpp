#pragma once
// Semantic versions ("2.2.3", "1.0.0-beta.1+build.5").

#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace velto {

struct SemVer {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::string pre;    // without the "-"
    std::string build;  // without the "+"
};

std::expected<SemVer, std::string> parse_semver(std::string_view text);

std::string to_string(const SemVer& version);

// Precedence of two versions: major, minor and patch numerically, then the pre-release part
// (a version with one ranks below the same version without), then the build metadata, which
// also takes part (2.2.3+1 ranks above 2.2.3).
std::strong_ordering semver_order(const SemVer& a, const SemVer& b);

}  // namespace velto
