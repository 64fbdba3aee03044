/*
 * Reports fixed Linux facts. It takes the version from the numeric part of the kernel release and
 * the architecture from uname, and keeps the defaults when uname fails.
 */
#include <sys/utsname.h>

#include "platform/linux/linux_services.hpp"
#include "platform/platform.hpp"

namespace velto::platform {

OsFacts os_facts() {
    OsFacts facts{"\n", "linux", "linux", "unix", "", "x86_64", ""};
    utsname names{};
    if (uname(&names) == 0) {
        facts.version = numeric_release(names.release).value_or("");
        facts.arch = names.machine;
    }
    return facts;
}

}  // namespace velto::platform
