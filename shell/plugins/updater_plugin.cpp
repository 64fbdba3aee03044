#include "updater_plugin.hpp"

namespace velto {

Plugin updater_plugin() {
    Plugin plugin;
    plugin.name = "updater";
    return plugin;
}

}  // namespace velto
