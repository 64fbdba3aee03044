#pragma once
// Which commands a page may call: the resolved grant table, checked before any command runs.

#include <expected>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

struct Grant {
    bool local = true;                         // granted to the application's own pages only
    std::vector<std::string> window_patterns;  // glob patterns over window labels
};

struct CapabilitySet {
    std::map<std::string, std::vector<Grant>, std::less<>> grants;  // full command name -> grants
    std::vector<std::string> opener_allow;                          // address patterns
    std::vector<std::string> opener_deny;
};

// Resolves a capability file against the permission catalogue (both JSON texts).
std::expected<CapabilitySet, std::string> resolve_capabilities(std::string_view capability_json,
                                                               std::string_view catalogue_json);

// The resolved set as JSON text, and back.
std::string capabilities_to_json(const CapabilitySet& set);
std::expected<CapabilitySet, std::string> capabilities_from_json(std::string_view json_text);

inline constexpr std::string_view kChannelFetchCommand = "plugin:__VELTO_CHANNEL__|fetch";

struct AccessRequest {
    std::string_view command;
    std::string_view window_label;
    bool local_origin = false;
};

// Nothing when the request may go on; otherwise the refusal text for the page.
// `own_commands` are the program's own (plugin-less) commands; `plugins` the registered plugins.
std::expected<void, std::string> check_access(const CapabilitySet& set, const AccessRequest& request,
                                              const std::set<std::string, std::less<>>& own_commands,
                                              const std::set<std::string, std::less<>>& plugins);

// The plugin a "plugin:<name>|<command>" request names, if it names one.
std::optional<std::string_view> plugin_of(std::string_view command);

// Whether the link opener may open this address.
bool opener_allows(const CapabilitySet& set, std::string_view address);

}  // namespace velto
