#include "opener_plugin.hpp"

namespace velto {

Plugin opener_plugin(OpenerSettings) {
    Plugin plugin;
    plugin.name = "opener";
    return plugin;
}

}  // namespace velto
