// A signature (base64 of the signature file, as the manifest carries it) through the signature
// reader, then through the verification of a fixed package against a fixed key.

#include <array>

#include "fuzz_check.hpp"
#include "minisign_keys.hpp"
#include "updater/minisign.hpp"

namespace {

// "untrusted comment: minisign public key 37447496060FBEAC\nRWSsvg8GlnRENxmNK5NGBRBfYiEqv6Ag6wBV0fRRT18t6Wz2tcPg112E\n"
constexpr std::string_view kPublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMzc0NDc0OTYwNjBGQkVBQwpSV1Nzdmc4R2xuUkVOeG1OSzVOR0JSQmZZaUVxdj"
    "ZBZzZ3QlYwZlJSVDE4dDZXejJ0Y1BnMTEyRQo=";
constexpr std::string_view kPackage = "Tovra-Lumentrix 2.3.0 package";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte odd: the rest is the base64 text; even: the rest is the file, encoded here.
    std::string_view rest = fuzz_text(data + 1, size - 1);
    std::string text = data[0] & 1 ? std::string(rest) : base64_of(std::string(rest));
    auto signature = velto::read_minisign_signature(text);
    if (!signature) fuzz_require(!velto::display_update_error(signature.error()).empty(), "a refusal says why");
    std::span<const std::uint8_t> package(reinterpret_cast<const std::uint8_t*>(kPackage.data()), kPackage.size());
    auto verified = velto::verify_minisign(package, kPublicKey, text);
    fuzz_require(verified.has_value() <= signature.has_value(), "only a readable signature verifies");
    return 0;
}
