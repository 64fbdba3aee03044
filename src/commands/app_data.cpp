/*
 * Builds the get_app_data answer from system facts and turns it, or its error, into the texts sent
 * to the page. A failed adapter read or user-name read ends with an AppDataError. A missing OS
 * version becomes "Unknown", and when no adapter has a nonzero address the MAC address stays
 * empty. Serializing and the error texts are plain string building over the fields.
 */
#include "commands/app_data.hpp"

#include <algorithm>
#include <cstdio>

#include "app/log.hpp"
#include "commands/command_error.hpp"
#include "commands/debug_text.hpp"
#include "commands/json_text.hpp"
#include "commands/log_target.hpp"

namespace app_lib {

std::expected<AppData, AppDataError> get_app_data(const velto::AppHandle& app) {
    return get_app_data(velto::system_info(app));
}

std::expected<AppData, AppDataError> get_app_data(velto::SystemInfo& system) {
    velto::log_info(kCommandsLogTarget, "Starting get_app_data command");

    auto adapters = system.adapter_addresses();
    if (!adapters) return std::unexpected(AppDataError{AppDataError::MacAddress{"Internal API error"}});
    std::optional<std::string> mac_address;
    // The first adapter whose bytes are not all zero is taken, so the field is null rather than
    // 00:00:00:00:00:00 when only zero addresses are reported.
    auto named = std::find_if(adapters->begin(), adapters->end(), [](const velto::HardwareAddress& address) {
        return std::any_of(address.begin(), address.end(), [](std::uint8_t byte) { return byte != 0; });
    });
    if (named != adapters->end()) mac_address = format_mac_address(*named);

    auto username = system.user_name();
    if (!username) {
        const velto::UserNameError& error = username.error();
        // The invalid value is shown through debug_quoted, so bytes that are not valid UTF-8
        // appear as \xHH escapes.
        std::string text = error.kind == velto::UserNameError::Kind::NotPresent
                               ? "environment variable not found"
                               : "environment variable was not valid unicode: " + debug_quoted(error.value);
        return std::unexpected(AppDataError{AppDataError::Username{std::move(text)}});
    }

    AppData data{
        std::string(kAppVersion), "linux", system.os_version().value_or("Unknown"), "Linux", std::move(mac_address),
        std::move(*username)};
    velto::log_info(kCommandsLogTarget, "Successfully completed get_app_data command");
    return data;
}

std::string serialize_app_data(const AppData& data) {
    return "{\"app_version\":" + json_string(data.app_version) + ",\"os_name\":" + json_string(data.os_name) +
           ",\"os_version\":" + json_string(data.os_version) + ",\"os_type\":" + json_string(data.os_type) +
           ",\"mac_address\":" + json_string_or_null(data.mac_address) + ",\"username\":" + json_string(data.username) +
           "}";
}

std::string display_app_data_error(const AppDataError& error) {
    if (const auto* mac = std::get_if<AppDataError::MacAddress>(&error.value))
        return "Failed to get MAC address: " + mac->text;
    return "Failed to get username: " + std::get<AppDataError::Username>(error.value).text;
}

std::string app_data_error_to_shell_error(const AppDataError& error) {
    return plugin_init_error_text("app_data", display_app_data_error(error));
}

std::string format_mac_address(const velto::HardwareAddress& address) {
    // 18 bytes hold six two-digit groups, five colons and the terminating null; only the first six
    // bytes of the address are printed.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", address[0], address[1], address[2], address[3],
                  address[4], address[5]);
    return text;
}

}  // namespace app_lib
