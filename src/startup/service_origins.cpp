/*
 * Builds the content security policy from a fixed list of service origins plus any origins named
 * in the embedded "/env.js". Extra origins come after the fixed ones in the order the script names
 * them.
 */
#include "startup/service_origins.hpp"

#include <algorithm>

#include "assets/content_security_policy.hpp"

namespace app_lib {

std::vector<std::string> operator_origins() {
    return {"https://api.staging.tovra.example",  "https://api.tovra.example",
            "https://auth.staging.tovra.example", "https://auth.tovra.example",
            "https://files.dev.tovra.example",    "https://files.preprod.tovra.example",
            "https://files.tovra.example"};
}

std::string document_policy(const velto::AssetIndex& assets) {
    std::vector<std::string> origins = operator_origins();
    // Without that asset the policy covers the fixed origins alone.
    if (auto env = velto::find_asset(assets, "/env.js")) {
        std::string_view script(reinterpret_cast<const char*>(env->data()), env->size());
        // An origin already in the list is skipped, so each appears once.
        for (std::string& origin : velto::origins_named_in(script))
            if (std::find(origins.begin(), origins.end(), origin) == origins.end())
                origins.push_back(std::move(origin));
    }
    return velto::content_security_policy(origins);
}

}  // namespace app_lib
