#include <sys/utsname.h>

#include "platform/platform.hpp"

namespace velto::platform {

OsFacts os_facts() {
    OsFacts facts{"\n", "linux", "linux", "unix", "", "x86_64", ""};
    utsname names{};
    if (uname(&names) == 0) {
        std::string release = names.release;
        std::size_t end = release.find_first_not_of("0123456789.");
        facts.version = release.substr(0, end);
        facts.arch = names.machine;
    }
    return facts;
}

}  // namespace velto::platform
