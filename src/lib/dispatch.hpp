#pragma once

#include "invoke.hpp"

namespace app_lib {

// The invoke handler: answers whether the request named one of the program's commands.
bool dispatch_command(velto::InvokeRequest& request);

}  // namespace app_lib
