// The lossy UTF-8 decoder: always valid UTF-8 out, valid text unchanged.

#include "fuzz_check.hpp"
#include "text/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz_text(data, size);
    std::string text = velto::utf8_lossy(bytes);
    fuzz_require(velto::is_valid_utf8(text), "the decoded text is valid UTF-8");
    // Valid input must come out byte for byte. Invalid input must gain at least one U+FFFD, whose
    // UTF-8 encoding is EF BF BD.
    if (velto::is_valid_utf8(bytes))
        fuzz_require(text == bytes, "valid text is kept as it is");
    else
        fuzz_require(text.find("\xEF\xBF\xBD") != std::string::npos, "invalid text gains a replacement character");
    // Output that is already valid passes through a second decode unchanged.
    fuzz_require(velto::utf8_lossy(text) == text, "decoding twice changes nothing");
    return 0;
}
