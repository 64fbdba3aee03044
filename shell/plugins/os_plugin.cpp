/*
 * Makes the "os" plugin, which gives pages the OS facts as a frozen global object defined by a
 * page script.
 */
#include "plugins/os_plugin.hpp"

#include <nlohmann/json.hpp>

#include "platform/platform.hpp"

namespace velto {

Plugin os_plugin() {
    // The facts are read once, when the plugin is made, so every page sees these values rather
    // than fresh ones.
    platform::OsFacts facts = platform::os_facts();
    nlohmann::json object{{"eol", facts.eol},
                          {"os_type", facts.os_type},
                          {"platform", facts.platform},
                          {"family", facts.family},
                          {"version", facts.version},
                          {"arch", facts.arch},
                          {"exe_extension", facts.exe_extension}};
    Plugin plugin;
    plugin.name = "os";
    // The property is neither writable nor configurable and the object is frozen, so a page's
    // scripts cannot replace or change it.
    plugin.page_scripts.push_back(
        "Object.defineProperty(window, '__VELTO_OS_PLUGIN_INTERNALS__', {value: "
        "Object.freeze(" +
        object.dump() + "), writable: false, configurable: false});");
    return plugin;
}

}  // namespace velto
