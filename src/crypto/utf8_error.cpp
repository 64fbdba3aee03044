/*
 * Walks the bytes one decoded sequence at a time and stops at the first fault, reporting its byte
 * index. A truncated sequence is checked before an invalid one.
 */
#include "crypto/utf8_error.hpp"

#include "text/utf8.hpp"

namespace app_lib {

std::optional<std::string> utf8_error_description(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        velto::Utf8Sequence sequence = velto::utf8_sequence_at(bytes, i);
        if (sequence.truncated) return "incomplete utf-8 byte sequence from index " + std::to_string(i);
        if (sequence.length == 0)
            return "invalid utf-8 sequence of " + std::to_string(sequence.invalid_length) + " bytes from index " +
                   std::to_string(i);
        i += sequence.length;
    }
    return std::nullopt;
}

}  // namespace app_lib
