#include "update_task.hpp"

namespace app_lib {

// The update check is not part of this program yet: there is nothing to start.
void start_update_task(const velto::AppHandle&) {}

}  // namespace app_lib
