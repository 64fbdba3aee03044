/*
 * Turns a capability document and a permission catalogue, both JSON, into a CapabilitySet: the
 * grants that allow each command, plus URL patterns the opener allows and denies. The set can be
 * written to a JSON form and read back. When a call comes in, check_access decides whether a
 * window may run a command, and opener_allows decides whether an address may be opened.
 */
#include "bridge/capabilities.hpp"

#include <nlohmann/json.hpp>

#include "text/glob.hpp"

namespace velto {
namespace {

using nlohmann::json;

// Walks a permission and those it includes depth first, adding commands and scope URLs to the
// output lists; an unknown id or nesting beyond 16 levels throws. A permission reached twice adds
// its entries twice.
void expand(const json& catalogue, const std::string& id, std::vector<std::string>& commands,
            std::vector<std::string>& allow, std::vector<std::string>& deny, int depth) {
    if (depth > 16) throw std::runtime_error("permission " + id + " nests too deeply");
    auto entry = catalogue.find(id);
    if (entry == catalogue.end()) throw std::runtime_error("unknown permission " + id);
    // Absent keys read as empty arrays, so a permission may hold only commands, only inner
    // permissions or only a scope.
    for (const auto& command : entry->value("commands", json::array())) commands.push_back(command.get<std::string>());
    for (const auto& inner : entry->value("permissions", json::array()))
        expand(catalogue, inner.get<std::string>(), commands, allow, deny, depth + 1);
    if (auto scope = entry->find("scope"); scope != entry->end()) {
        for (const auto& item : scope->value("allow", json::array()))
            allow.push_back(item.at("url").get<std::string>());
        for (const auto& item : scope->value("deny", json::array())) deny.push_back(item.at("url").get<std::string>());
    }
}

}  // namespace

std::expected<CapabilitySet, std::string> resolve_capabilities(std::string_view capability_json,
                                                               std::string_view catalogue_json) {
    // Parse errors, missing or mistyped keys and the errors thrown by expand all come back as the
    // error text.
    try {
        json capability = json::parse(capability_json);
        json catalogue = json::parse(catalogue_json);
        Grant grant;
        // A missing "local" reads as true; check_access lets only grants with local true allow a
        // command.
        grant.local = capability.value("local", true);
        grant.window_patterns = capability.at("windows").get<std::vector<std::string>>();
        CapabilitySet set;
        for (const auto& id : capability.at("permissions")) {
            std::vector<std::string> commands;
            expand(catalogue, id.get<std::string>(), commands, set.opener_allow, set.opener_deny, 0);
            // Every command reached from any listed permission gets a copy of this capability's
            // single grant.
            for (const auto& command : commands) set.grants[command].push_back(grant);
        }
        return set;
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

std::string capabilities_to_json(const CapabilitySet& set) {
    json grants = json::object();
    for (const auto& [command, list] : set.grants) {
        json items = json::array();
        // Each command maps to a list of {"local", "windows"} objects, the layout that
        // capabilities_from_json reads back.
        for (const auto& grant : list) items.push_back({{"local", grant.local}, {"windows", grant.window_patterns}});
        grants[command] = items;
    }
    return json{{"grants", grants}, {"opener", {{"allow", set.opener_allow}, {"deny", set.opener_deny}}}}.dump();
}

std::expected<CapabilitySet, std::string> capabilities_from_json(std::string_view json_text) {
    try {
        json doc = json::parse(json_text);
        CapabilitySet set;
        for (const auto& [command, list] : doc.at("grants").items())
            for (const auto& item : list)
                set.grants[command].push_back(
                    Grant{item.at("local").get<bool>(), item.at("windows").get<std::vector<std::string>>()});
        set.opener_allow = doc.at("opener").at("allow").get<std::vector<std::string>>();
        set.opener_deny = doc.at("opener").at("deny").get<std::vector<std::string>>();
        return set;
    } catch (const std::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

std::optional<std::string_view> plugin_of(std::string_view command) {
    if (!command.starts_with("plugin:")) return std::nullopt;
    // 7 skips "plugin:"; "plugin:fs|read" gives "fs", and a command without "|" has no plugin.
    std::string_view rest = command.substr(7);
    std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    return rest.substr(0, bar);
}

std::expected<void, std::string> check_access(const CapabilitySet& set, const AccessRequest& request,
                                              const std::set<std::string, std::less<>>& own_commands,
                                              const std::set<std::string, std::less<>>& plugins) {
    // The channel fetch command skips both the grant check and the plugin check.
    if (request.command == kChannelFetchCommand) return {};
    // Commands that neither start with "plugin:" nor appear in own_commands need no grant.
    bool guarded = request.command.starts_with("plugin:") || own_commands.contains(request.command);
    if (guarded) {
        bool granted = false;
        // A grant counts only when the request comes from the local origin, the grant is for local
        // pages and one of its window patterns matches the label; any one such grant is enough.
        if (auto it = set.grants.find(request.command); it != set.grants.end() && request.local_origin) {
            for (const Grant& grant : it->second) {
                if (!grant.local) continue;
                for (const auto& pattern : grant.window_patterns)
                    if (glob_match(pattern, request.window_label)) granted = true;
            }
        }
        if (!granted) return std::unexpected("Command " + std::string(request.command) + " not allowed by ACL");
    }
    // A granted plugin command still fails when its plugin is not registered.
    if (auto plugin = plugin_of(request.command); plugin && !plugins.contains(*plugin))
        return std::unexpected("plugin " + std::string(*plugin) + " not found");
    return {};
}

bool opener_allows(const CapabilitySet& set, std::string_view address) {
    // Deny patterns are checked first and beat any allow match; an address matching neither is
    // refused.
    for (const auto& pattern : set.opener_deny)
        if (glob_match(pattern, address)) return false;
    for (const auto& pattern : set.opener_allow)
        if (glob_match(pattern, address)) return true;
    return false;
}

}  // namespace velto
