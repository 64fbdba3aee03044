/*
 * Parses version text into SemVer and writes it back. The build part after the first "+" is split
 * off before the pre-release part after the first "-", so a hyphen inside build metadata stays
 * there: "1.0.0+a-b" has build "a-b" and no pre-release. The three numbers are then read from the
 * text around the first two dots.
 */
#include "semver.hpp"

#include <cctype>
#include <charconv>

namespace velto {
namespace {

bool is_identifier_part(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

bool valid_identifiers(std::string_view text) {
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        // With no dot left, dot - start wraps around, and substr clamps it to the rest of the
        // text. An empty part, as in "1.0.0-a..b" or after a trailing dot, is rejected.
        if (!is_identifier_part(text.substr(start, dot - start))) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

std::expected<std::uint64_t, std::string> parse_number(std::string_view part, std::string_view what) {
    if (part.empty()) return std::unexpected("empty string, expected a semver version");
    // Checked before from_chars, so "0x" reports a leading zero rather than a bad character.
    if (part.size() > 1 && part.front() == '0')
        return std::unexpected(std::string("invalid leading zero in ") + std::string(what) + " version number");
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc{} || end != part.data() + part.size())
        return std::unexpected(std::string("unexpected character in ") + std::string(what) + " version number");
    return value;
}

}  // namespace

std::expected<SemVer, std::string> parse_semver(std::string_view text) {
    SemVer version;
    if (std::size_t plus = text.find('+'); plus != std::string_view::npos) {
        version.build = text.substr(plus + 1);
        if (!valid_identifiers(version.build)) return std::unexpected("invalid build metadata");
        text = text.substr(0, plus);
    }
    if (std::size_t dash = text.find('-'); dash != std::string_view::npos) {
        version.pre = text.substr(dash + 1);
        if (!valid_identifiers(version.pre)) return std::unexpected("invalid pre-release identifier");
        text = text.substr(0, dash);
    }
    std::size_t first = text.find('.');
    std::size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos)
        return std::unexpected("unexpected end of input while parsing version number");
    auto major = parse_number(text.substr(0, first), "major");
    if (!major) return std::unexpected(major.error());
    auto minor = parse_number(text.substr(first + 1, second - first - 1), "minor");
    if (!minor) return std::unexpected(minor.error());
    auto patch = parse_number(text.substr(second + 1), "patch");
    if (!patch) return std::unexpected(patch.error());
    version.major = *major;
    version.minor = *minor;
    version.patch = *patch;
    return version;
}

std::string to_string(const SemVer& version) {
    std::string text = std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                       std::to_string(version.patch);
    // Empty parts are left out, so parsing the output gives back the same fields.
    if (!version.pre.empty()) text += "-" + version.pre;
    if (!version.build.empty()) text += "+" + version.build;
    return text;
}

}  // namespace velto
