/*
 * Turns the configuration JSON into a Config. Keys the program cannot do without are read with
 * at(), which throws when they are missing, as do values of the wrong type; parse_config catches
 * every json::exception and answers its message as the error. Optional keys go through the read
 * overloads, which leave the field's default when the key is absent or null. Two checks go beyond
 * JSON shape: the identifier must be a usable single folder name, and the package version must
 * parse as a semantic version.
 */
#include "app/config.hpp"

#include <nlohmann/json.hpp>

namespace velto {
namespace {

using nlohmann::json;

// A present value of the wrong type throws, and parse_config turns that into the error string; an
// absent or null key keeps the default from WindowConfig or Config.
template <typename T>
void read(const json& object, const char* key, T& out) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) out = it->get<T>();
}

// Fills an optional only when the key holds a value, so an absent key leaves it empty and the
// window uses no override.
template <typename T>
void read(const json& object, const char* key, std::optional<T>& out) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) out = it->get<T>();
}

WindowConfig read_window(const json& w) {
    WindowConfig window;
    // Only the label is required; url alone uses value() with "index.html" as the fallback, and
    // every other field goes through read.
    window.label = w.at("label").get<std::string>();
    read(w, "create", window.create);
    window.url = w.value("url", "index.html");
    read(w, "user_agent", window.user_agent);
    read(w, "drag_drop_enabled", window.drag_drop_enabled);
    read(w, "center", window.center);
    read(w, "x", window.x);
    read(w, "y", window.y);
    read(w, "width", window.width);
    read(w, "height", window.height);
    read(w, "min_width", window.min_width);
    read(w, "min_height", window.min_height);
    read(w, "max_width", window.max_width);
    read(w, "max_height", window.max_height);
    read(w, "resizable", window.resizable);
    read(w, "maximizable", window.maximizable);
    read(w, "minimizable", window.minimizable);
    read(w, "closable", window.closable);
    read(w, "title", window.title);
    read(w, "fullscreen", window.fullscreen);
    read(w, "focus", window.focus);
    read(w, "transparent", window.transparent);
    read(w, "maximized", window.maximized);
    read(w, "visible", window.visible);
    read(w, "decorations", window.decorations);
    read(w, "always_on_bottom", window.always_on_bottom);
    read(w, "always_on_top", window.always_on_top);
    read(w, "visible_on_all_workspaces", window.visible_on_all_workspaces);
    read(w, "content_protected", window.content_protected);
    read(w, "skip_taskbar", window.skip_taskbar);
    read(w, "shadow", window.shadow);
    read(w, "incognito", window.incognito);
    read(w, "zoom_hotkeys_enabled", window.zoom_hotkeys_enabled);
    read(w, "browser_extensions_enabled", window.browser_extensions_enabled);
    read(w, "use_https_scheme", window.use_https_scheme);
    read(w, "devtools", window.devtools);
    // Read as four bytes, in the order red, green, blue, alpha.
    read(w, "background_color", window.background_color);
    read(w, "javascript_disabled", window.javascript_disabled);
    return window;
}

}  // namespace

std::expected<Config, std::string> parse_config(std::string_view json_text) {
    try {
        json doc = json::parse(json_text);
        Config config;
        config.product_name = doc.at("product_name").get<std::string>();
        config.version = doc.at("version").get<std::string>();
        config.identifier = doc.at("identifier").get<std::string>();
        // The identifier is joined onto the local-data folder by app_local_data_dir, so
        // "com/example" would reach into a nested folder and is rejected, as is an empty name.
        if (config.identifier.empty() || config.identifier.find('/') != std::string::npos)
            return std::unexpected("the identifier must be a non-empty name without \"/\"");
        const json& app = doc.at("app");
        // Windows keep their document order; one window without a label fails the whole document.
        for (const json& w : app.at("windows")) config.windows.push_back(read_window(w));
        read(app, "with_global_velto", config.with_global_velto);
        config.frontend_dist = doc.at("build").at("frontend_dist").get<std::string>();
        // The bundle object is required, but its icon list may be absent.
        read(doc.at("bundle"), "icon", config.bundle_icons);
        if (auto it = doc.find("plugins"); it != doc.end())
            for (const auto& [name, settings] : it->items()) config.plugins.emplace(name, settings.dump());
        const json& package = doc.at("package");
        config.package.name = package.at("name").get<std::string>();
        auto version = parse_semver(package.at("version").get<std::string>());
        // The semver parser's own message follows the prefix.
        if (!version) return std::unexpected("invalid package version: " + version.error());
        config.package.version = *version;
        read(package, "authors", config.package.authors);
        read(package, "description", config.package.description);
        config.package.crate_name = config.package.name;
        return config;
    } catch (const json::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

}  // namespace velto
