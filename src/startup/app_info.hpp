#pragma once
// What the program says about itself. The product name and version are the configuration
// document's, which the build hands to the compiler.

#include <string_view>

namespace app_lib {

inline constexpr std::string_view kProductName = APP_PRODUCT_NAME;
inline constexpr std::string_view kAppVersion = APP_VERSION;
// The maker, named in the About box.
inline constexpr std::string_view kAppMaker = "Tovra";

}  // namespace app_lib
