/*
 * Parses, prints and ranks semantic versions. Parsing splits off build metadata at the first "+",
 * then the pre-release part at the first "-", and reads three numbers from the rest. A numeric
 * pre-release identifier may not have a leading zero, while a build identifier may. semver_order
 * compares the numbers first, then the pre-release and build lists through identifiers_order.
 */
#include "text/semver.hpp"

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

bool is_numeric(std::string_view part) {
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

// A lone "0" is allowed; "01" is not.
bool has_leading_zero(std::string_view number) { return number.size() > 1 && number.front() == '0'; }

enum class IdentifierFault { None, Invalid, LeadingZero };

// Dot-separated identifiers of letters, digits and hyphens; in a pre-release part a numeric
// identifier has no leading zero.
IdentifierFault check_identifiers(std::string_view text, bool pre_release) {
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot - start);
        if (!is_identifier_part(part)) return IdentifierFault::Invalid;
        // Only in the pre-release part; build metadata such as "001" passes.
        if (pre_release && is_numeric(part) && has_leading_zero(part)) return IdentifierFault::LeadingZero;
        if (dot == std::string_view::npos) return IdentifierFault::None;
        start = dot + 1;
    }
}

std::expected<std::uint64_t, std::string> parse_number(std::string_view part, std::string_view what) {
    if (part.empty()) return std::unexpected("empty string, expected a semver version");
    // Digits are checked before the leading zero, so "0x" reports an unexpected character. As a
    // result, from_chars below can only fail by overflow.
    if (!is_numeric(part))
        return std::unexpected(std::string("unexpected character in ") + std::string(what) + " version number");
    if (has_leading_zero(part))
        return std::unexpected(std::string("invalid leading zero in ") + std::string(what) + " version number");
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // For example 18446744073709551616, one above the largest uint64, gives this error.
    if (error == std::errc::result_out_of_range)
        return std::unexpected(std::string("value of ") + std::string(what) + " version number exceeds u64::MAX");
    return value;
}

// Numbers of any length: fewer digits rank lower (leading zeros aside), then digit by digit.
std::strong_ordering numeric_order(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    // Length decides first: "9" ranks below "10" because it has fewer digits after stripping, and
    // "007" equals "7". Build identifiers can reach here with leading zeros.
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
}

// Dot-separated identifiers: numeric ones numerically and below alphanumeric ones, others in
// ASCII order; with an equal prefix the longer list ranks higher.
std::strong_ordering identifiers_order(std::string_view a, std::string_view b) {
    while (true) {
        // Reached with an empty list only on entry: two empty lists are equal, and an empty one
        // ranks below a non-empty one (false <=> true).
        if (a.empty() || b.empty()) return !a.empty() <=> !b.empty();
        std::size_t a_dot = a.find('.');
        std::size_t b_dot = b.find('.');
        std::string_view a_part = a.substr(0, a_dot);
        std::string_view b_part = b.substr(0, b_dot);
        bool a_number = is_numeric(a_part);
        bool b_number = is_numeric(b_part);
        // For a numeric part against an alphanumeric one, b_number <=> a_number gives false <=>
        // true when a is numeric, so the numeric part ranks lower: "1" comes before "alpha".
        std::strong_ordering order = a_number && b_number   ? numeric_order(a_part, b_part)
                                     : a_number != b_number ? (b_number <=> a_number)
                                                            : (a_part.compare(b_part) <=> 0);
        if (order != 0) return order;
        a = a_dot == std::string_view::npos ? std::string_view{} : a.substr(a_dot + 1);
        b = b_dot == std::string_view::npos ? std::string_view{} : b.substr(b_dot + 1);
        // One list ran out after an equal prefix: "alpha" against "alpha.1" leaves a empty and b
        // at "1", so a ranks lower.
        if (a.empty() != b.empty()) return !a.empty() <=> !b.empty();
        if (a.empty()) return std::strong_ordering::equal;
    }
}

}  // namespace

std::strong_ordering semver_order(const SemVer& a, const SemVer& b) {
    if (auto order = a.major <=> b.major; order != 0) return order;
    if (auto order = a.minor <=> b.minor; order != 0) return order;
    if (auto order = a.patch <=> b.patch; order != 0) return order;
    // With equal numbers, a version without a pre-release ranks higher: 1.0.0 is above 1.0.0-rc.1.
    if (a.pre.empty() != b.pre.empty())
        return a.pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
    // Two empty pre-release parts compare equal here, passing the decision to build, where no
    // build ranks below any build.
    if (auto order = identifiers_order(a.pre, b.pre); order != 0) return order;
    return identifiers_order(a.build, b.build);
}

std::expected<SemVer, std::string> parse_semver(std::string_view text) {
    SemVer version;
    if (std::size_t plus = text.find('+'); plus != std::string_view::npos) {
        version.build = text.substr(plus + 1);
        if (check_identifiers(version.build, false) != IdentifierFault::None)
            return std::unexpected("invalid build metadata");
        text = text.substr(0, plus);
    }
    if (std::size_t dash = text.find('-'); dash != std::string_view::npos) {
        version.pre = text.substr(dash + 1);
        // LeadingZero is kept apart from Invalid so that "1.0.0-01" gets its own message.
        IdentifierFault fault = check_identifiers(version.pre, true);
        if (fault == IdentifierFault::LeadingZero)
            return std::unexpected("invalid leading zero in pre-release identifier");
        if (fault == IdentifierFault::Invalid) return std::unexpected("invalid pre-release identifier");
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
    std::string text =
        std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
    if (!version.pre.empty()) text += "-" + version.pre;
    if (!version.build.empty()) text += "+" + version.build;
    return text;
}

}  // namespace velto
