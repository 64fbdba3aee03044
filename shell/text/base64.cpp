/*
 * Decodes padded base64. Every symbol before the padding is checked first, so a bad character is
 * reported by its offset before a wrong length is. Any "=" that is not among the last two
 * characters counts as such a bad symbol.
 */
#include "text/base64.hpp"

#include <cstdint>

namespace velto {
namespace {

int symbol_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string invalid_symbol(unsigned char c, std::size_t offset) {
    return "Invalid symbol " + std::to_string(c) + ", offset " + std::to_string(offset) + ".";
}

}  // namespace

std::expected<std::string, std::string> base64_decode(std::string_view text) {
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    std::size_t symbols = text.size() - padding;
    for (std::size_t i = 0; i < symbols; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (symbol_value(c) < 0) return std::unexpected(invalid_symbol(c, i));
    }
    if (text.size() % 4 != 0) return std::unexpected("Invalid input length.");
    std::string out;
    out.reserve(symbols * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < symbols; ++i) {
        bits = (bits << 6) | static_cast<std::uint32_t>(symbol_value(static_cast<unsigned char>(text[i])));
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A length that is a multiple of four, with at most two padding characters, leaves 0, 2 or 3
    // symbols over. Two symbols carry 12 bits for one byte: "TQ==" gives 19 and 16, so bits is
    // 1232, its low four bits are zero, and the byte is 77.
    if (count == 2) {
        if ((bits & 0x0f) != 0)
            return std::unexpected(invalid_symbol(static_cast<unsigned char>(text[symbols - 1]), symbols - 1));
        out.push_back(static_cast<char>(bits >> 4));
    } else if (count == 3) {
        if ((bits & 0x03) != 0)
            return std::unexpected(invalid_symbol(static_cast<unsigned char>(text[symbols - 1]), symbols - 1));
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return out;
}

}  // namespace velto
