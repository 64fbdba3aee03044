/*
 * Reads UTF-8 one sequence at a time. utf8_sequence_at classifies the bytes at an index, which
 * must lie inside the text. The other two functions walk the text with it: utf8_lossy replaces
 * each invalid subpart, and is_valid_utf8 stops at the first one.
 */
#include "text/utf8.hpp"

namespace velto {

Utf8Sequence utf8_sequence_at(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return {1, 0, false};
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second-byte ranges exclude overlong forms after E0 and F0, surrogates after
        // ED, and values above U+10FFFF after F4.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {0, 1, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return {0, k, true};
        unsigned char b = byte(i + k);
        // k bytes have been accepted when one is rejected. For E2 82 41 this answers invalid
        // length 2, and 41 is then read again as a character of its own.
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return {0, k, false};
    }
    return {length, 0, false};
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        Utf8Sequence sequence = utf8_sequence_at(bytes, i);
        if (sequence.length > 0) {
            out.append(bytes.substr(i, sequence.length));
            i += sequence.length;
        } else {
            out.append("\xEF\xBF\xBD");
            i += sequence.invalid_length;
        }
    }
    return out;
}

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        Utf8Sequence sequence = utf8_sequence_at(bytes, i);
        if (sequence.length == 0) return false;
        i += sequence.length;
    }
    return true;
}

}  // namespace velto
