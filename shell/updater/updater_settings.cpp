/*
 * Parses the updater's JSON settings into UpdaterSettings, returning the first problem as a
 * message. Each known key's type is checked, and a key that is absent or null leaves its default.
 * The windows keys and the insecure flag also accept a kebab-case alias, and giving both spellings
 * is an error. Endpoints are checked for https only after every key is read, so the check sees the
 * final value of the flag.
 */
#include "updater/updater_settings.hpp"

#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

namespace velto {
namespace {

using nlohmann::json;

// The value under `name` or its alias; both present is a duplicate.
std::expected<const json*, std::string> field(const json& object, const char* name, const char* alias) {
    // Returns nullptr when neither spelling is present. Callers test the outer result for a
    // duplicate and the pointer for presence; the pointer points into `object`.
    auto main = object.find(name);
    auto other = object.find(alias);
    if (main != object.end() && other != object.end())
        return std::unexpected(std::string("duplicate field `") + name + "`");
    if (main != object.end()) return &*main;
    if (other != object.end()) return &*other;
    return nullptr;
}

// All or nothing: the first item that is not a string fails the whole list, and an empty array
// gives an empty list.
std::expected<std::vector<std::string>, std::string> string_list(const json& value, const char* name) {
    if (!value.is_array())
        return std::unexpected(std::string("invalid type for `") + name + "`: expected a list of strings");
    std::vector<std::string> list;
    for (const json& item : value) {
        if (!item.is_string())
            return std::unexpected(std::string("invalid type for `") + name + "`: expected a list of strings");
        list.push_back(item.get<std::string>());
    }
    return list;
}

// Matching is exact and case-sensitive, so "Quiet" is an unknown variant.
std::expected<InstallMode, std::string> install_mode(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "basicUi") return InstallMode::BasicUi;
        if (text == "quiet") return InstallMode::Quiet;
        if (text == "passive") return InstallMode::Passive;
        return std::unexpected("unknown variant `" + text + "`, expected one of `basicUi`, `quiet`, `passive`");
    }
    return std::unexpected("invalid type for `installMode`: expected a string");
}

// Only installMode and installerArgs are read, and a null value keeps the default. The
// installerArgs error names the camel-case key even when the alias was used.
std::expected<void, std::string> read_windows(const json& windows, UpdaterSettings& settings) {
    if (!windows.is_object()) return std::unexpected("invalid type for `windows`: expected an object");
    auto mode = field(windows, "installMode", "install-mode");
    if (!mode) return std::unexpected(mode.error());
    if (*mode && !(*mode)->is_null()) {
        auto value = install_mode(**mode);
        if (!value) return std::unexpected(value.error());
        settings.install_mode = *value;
    }
    auto args = field(windows, "installerArgs", "installer-args");
    if (!args) return std::unexpected(args.error());
    if (*args && !(*args)->is_null()) {
        auto list = string_list(**args, "installerArgs");
        if (!list) return std::unexpected(list.error());
        settings.installer_args = std::move(*list);
    }
    return {};
}

// The scheme of an address, in lower case; nothing when the text starts with none.
std::optional<std::string> scheme_of(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return scheme;
}

}  // namespace

std::expected<UpdaterSettings, std::string> parse_updater_settings(std::string_view json_text) {
    // With exceptions off, nlohmann returns a discarded value for malformed text instead of
    // throwing.
    json object = json::parse(json_text, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return std::unexpected("invalid type: expected the updater settings object");
    UpdaterSettings settings;

    // Endpoints may be absent or null and stay empty; make_updater rejects that later with
    // EmptyEndpoints.
    if (auto it = object.find("endpoints"); it != object.end() && !it->is_null()) {
        auto list = string_list(*it, "endpoints");
        if (!list) return std::unexpected(list.error());
        settings.endpoints = std::move(*list);
    }
    // pubkey is required, has no alias, and null counts as the wrong type.
    auto pubkey = object.find("pubkey");
    if (pubkey == object.end()) return std::unexpected("missing field `pubkey`");
    if (!pubkey->is_string()) return std::unexpected("invalid type for `pubkey`: expected a string");
    settings.pubkey = pubkey->get<std::string>();
    if (auto it = object.find("windows"); it != object.end() && !it->is_null()) {
        if (auto done = read_windows(*it, settings); !done) return std::unexpected(done.error());
    }
    auto insecure = field(object, "dangerousInsecureTransportProtocol", "dangerous-insecure-transport-protocol");
    if (!insecure) return std::unexpected(insecure.error());
    if (*insecure && !(*insecure)->is_null()) {
        if (!(*insecure)->is_boolean())
            return std::unexpected("invalid type for `dangerousInsecureTransportProtocol`: expected a boolean");
        settings.dangerous_insecure_transport_protocol = (*insecure)->get<bool>();
    }

    // Every endpoint must start with an https scheme; an empty list passes.
    if (!settings.dangerous_insecure_transport_protocol) {
        for (const std::string& endpoint : settings.endpoints)
            if (scheme_of(endpoint) != "https") return std::unexpected(std::string(kInsecureEndpointText));
    }
    return settings;
}

}  // namespace velto
