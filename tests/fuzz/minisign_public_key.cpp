// A public key (base64 of the key file, as the configuration carries it) through the key reader.

#include "fuzz_check.hpp"
#include "minisign_keys.hpp"
#include "updater/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte odd: the rest is the base64 text; even: the rest is the file, encoded here.
    std::string_view rest = fuzz_text(data + 1, size - 1);
    std::string text = data[0] & 1 ? std::string(rest) : base64_of(std::string(rest));
    auto key = velto::read_minisign_public_key(text);
    if (!key) fuzz_require(!velto::display_update_error(key.error()).empty(), "a refusal says why");
    return 0;
}
