/*
 * Decompresses a brotli stream with the library's streaming decoder, feeding the input in chunks
 * of at most 4096 bytes and draining each chunk through a fixed 4096-byte buffer into a growing
 * vector.
 */
#include "assets/brotli.hpp"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace velto {

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> stream) {
    // The unique_ptr destroys the decoder on every return path.
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!decoder) return std::nullopt;
    constexpr std::size_t kWork = 4096;
    std::vector<std::uint8_t> out;
    // The compressed size is only a first guess; the vector grows as output arrives.
    out.reserve(stream.size());
    std::array<std::uint8_t, kWork> buffer{};
    std::size_t consumed = 0;
    while (true) {
        std::size_t chunk = std::min(kWork, stream.size() - consumed);
        const std::uint8_t* next_in = stream.data() + consumed;
        std::size_t available_in = chunk;
        BrotliDecoderResult result;
        do {
            std::uint8_t* next_out = buffer.data();
            std::size_t available_out = buffer.size();
            result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out,
                                                   nullptr);
            out.insert(out.end(), buffer.data(), next_out);
        } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
        // The decoder lowers available_in as it reads, so chunk minus what is left is the number
        // of bytes it took from this chunk.
        consumed += chunk - available_in;
        if (result == BROTLI_DECODER_RESULT_SUCCESS) return out;
        if (result == BROTLI_DECODER_RESULT_ERROR) return std::nullopt;
        // Reaching here means the decoder wants more input; when none remains the stream was cut
        // short, and no partial output is returned.
        if (consumed >= stream.size()) return std::nullopt;  // input ended inside the stream
    }
}

}  // namespace velto
