/*
 * Finds the first malformed UTF-8 sequence in a byte string and describes it with its starting
 * index, or returns nothing when all bytes are well-formed. sequence_at applies the
 * well-formedness rules to one sequence, including the narrowed second-byte ranges, and either
 * returns its length or fills a Fault. utf8_error_description walks the string one sequence at a
 * time and stops at the first fault.
 */
#include "utf8_error.hpp"

namespace app_lib {
namespace {

struct Fault {
    std::size_t bad_length = 0;  // 0: the input ended inside a sequence
};

// Length of the valid sequence at i, or the fault found there.
std::optional<std::size_t> sequence_at(std::string_view s, std::size_t i, Fault& fault) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs A0..BF next, which rules out overlong forms, and ED allows at most 9F, which
        // rules out surrogates; F0 and F4 below do the same for overlong forms and code points
        // above U+10FFFF.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        fault.bad_length = 1;
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) {
            fault.bad_length = 0;
            return std::nullopt;
        }
        unsigned char b = byte(i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) {
            // The k bytes before the bad one are reported as the invalid sequence: for E2 41, k is
            // 1, giving "sequence of 1 bytes".
            fault.bad_length = k;
            return std::nullopt;
        }
    }
    return length;
}

}  // namespace

std::optional<std::string> utf8_error_description(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        Fault fault;
        auto length = sequence_at(bytes, i, fault);
        if (!length) {
            if (fault.bad_length == 0) return "incomplete utf-8 byte sequence from index " + std::to_string(i);
            return "invalid utf-8 sequence of " + std::to_string(fault.bad_length) + " bytes from index " +
                   std::to_string(i);
        }
        i += *length;
    }
    return std::nullopt;
}

}  // namespace app_lib
