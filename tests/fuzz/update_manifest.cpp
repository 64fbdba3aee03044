// An update endpoint's answer body through the release manifest reader.

#include "fuzz_check.hpp"
#include "updater/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto manifest = velto::parse_release_manifest(fuzz_text(data, size));
    if (!manifest) {
        fuzz_require(!manifest.error().message.empty(), "a refusal says why");
        return 0;
    }
    // Any accepted manifest carries exactly one of platforms and package. The != fails both when
    // neither is present and when both are.
    fuzz_require(manifest->platforms.has_value() != manifest->package.has_value(),
                 "a manifest names platforms or one package");
    if (manifest->pub_date) fuzz_require(velto::check_rfc3339(*manifest->pub_date).has_value(), "the date is checked");
    return 0;
}
