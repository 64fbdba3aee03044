/*
 * Answers false for every request, so none counts as a command.
 */
#include "dispatch.hpp"

namespace app_lib {

bool dispatch_command(velto::InvokeRequest&) { return false; }

}  // namespace app_lib
