#pragma once
// Semantic versions ("2.2.3", "1.0.0-beta.1+build.5").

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

}  // namespace velto
