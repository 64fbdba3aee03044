#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velto {

// What stands at one position of a byte text read as UTF-8.
struct Utf8Sequence {
    std::size_t length = 0;          // bytes of the valid sequence there; 0 when invalid
    std::size_t invalid_length = 0;  // otherwise: the maximal invalid subpart
    bool truncated = false;          // the text ends inside the sequence
};

Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t index);

// Replaces every invalid UTF-8 sequence by U+FFFD (one per maximal invalid subpart).
std::string utf8_lossy(std::string_view bytes);

bool is_valid_utf8(std::string_view bytes);

}  // namespace velto
