/*
 * Trims Unicode white space from both ends of UTF-8 text by matching whole encoded characters from
 * a fixed table at each end. Trimming repeats until no table entry matches, so runs of mixed
 * spaces go. For example, "\xC2\xA0 ab\t" becomes "ab". A stray byte that begins no listed
 * character stops the trimming at that end.
 */
#include "crypto/white_space.hpp"

#include <array>

namespace app_lib {
namespace {

// The UTF-8 forms of the White_Space characters.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",      // U+0085
    "\xC2\xA0",      // U+00A0
    "\xE1\x9A\x80",  // U+1680
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",  // U+2000-200A
    "\xE2\x80\xA8", "\xE2\x80\xA9",                                                  // U+2028, U+2029
    "\xE2\x80\xAF",                                                                  // U+202F
    "\xE2\x81\x9F",                                                                  // U+205F
    "\xE3\x80\x80",                                                                  // U+3000
};

// Answers the byte length of the white-space character the text begins with, or 0 when none
// matches.
std::size_t leading_space(std::string_view text) {
    for (std::string_view space : kWhiteSpace)
        if (text.starts_with(space)) return space.size();
    return 0;
}

std::size_t trailing_space(std::string_view text) {
    for (std::string_view space : kWhiteSpace)
        if (text.ends_with(space)) return space.size();
    return 0;
}

}  // namespace

// Each loop removes one whole character per pass until the length found is 0; an empty text stays
// empty.
std::string_view trim_white_space(std::string_view text) {
    while (std::size_t n = leading_space(text)) text.remove_prefix(n);
    while (std::size_t n = trailing_space(text)) text.remove_suffix(n);
    return text;
}

}  // namespace app_lib
