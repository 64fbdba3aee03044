// Two version texts (split at the first line feed) through the version parser and the order.

#include "fuzz_check.hpp"
#include "text/semver.hpp"

namespace {

// Flips an ordering: less becomes greater, greater becomes less, and equal stays equal.
std::strong_ordering reversed(std::strong_ordering order) { return 0 <=> order; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz_text(data, size);
    std::size_t split = text.find('\n');
    std::string_view first = text.substr(0, split);
    // Without a line feed, both texts are the same, so the order check compares a version with
    // itself.
    std::string_view second = split == std::string_view::npos ? first : text.substr(split + 1);
    auto a = velto::parse_semver(first);
    auto b = velto::parse_semver(second);
    for (const auto* parsed : {&a, &b}) {
        if (!*parsed) {
            fuzz_require(!parsed->error().empty(), "a refusal says why");
            continue;
        }
        const velto::SemVer& version = **parsed;
        // Printing a parsed version and parsing the text again must give a version that orders
        // equal and prints the same.
        auto again = velto::parse_semver(velto::to_string(version));
        fuzz_require(again.has_value(), "a version's text reads back");
        fuzz_require(velto::semver_order(*again, version) == 0 && velto::to_string(*again) == velto::to_string(version),
                     "a version's text reads back to an equal version");
        fuzz_require(velto::semver_order(version, version) == 0, "a version equals itself");
    }
    // Antisymmetry, checked only when both texts parse: if a orders before b, then b orders after
    // a.
    if (a && b)
        fuzz_require(velto::semver_order(*a, *b) == reversed(velto::semver_order(*b, *a)),
                     "the order is antisymmetric");
    return 0;
}
