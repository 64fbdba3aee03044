#include "os_plugin.hpp"

namespace velto {

Plugin os_plugin() {
    Plugin plugin;
    plugin.name = "os";
    return plugin;
}

}  // namespace velto
