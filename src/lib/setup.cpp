/*
 * Succeeds at once without using the application handle.
 */
#include "setup.hpp"

namespace app_lib {

std::expected<void, std::string> setup_app(const velto::AppHandle&) { return {}; }

}  // namespace app_lib
