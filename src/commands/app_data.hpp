#pragma once
// get_app_data: the application version and facts about the device and the user account.

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "app/app.hpp"
#include "platform/system_info.hpp"
#include "startup/app_info.hpp"

namespace app_lib {

struct AppData {
    std::string app_version;
    std::string os_name;
    std::string os_version;
    std::string os_type;
    std::optional<std::string> mac_address;
    std::string username;
};

struct AppDataError {
    struct MacAddress {
        std::string text;
    };
    struct Username {
        std::string text;
    };
    std::variant<MacAddress, Username> value;
};

// The plain form asks the application's system facts.
std::expected<AppData, AppDataError> get_app_data(const velto::AppHandle& app);
std::expected<AppData, AppDataError> get_app_data(velto::SystemInfo& system);

// {"app_version":...,"os_name":...,"os_version":...,"os_type":...,"mac_address":...,"username":...}
std::string serialize_app_data(const AppData& data);

// "Failed to get MAC address: " + text, or "Failed to get username: " + text.
std::string display_app_data_error(const AppDataError& error);
// The text the page receives: plugin "app_data".
std::string app_data_error_to_shell_error(const AppDataError& error);

// 0A:1B:2C:3D:4E:5F
std::string format_mac_address(const velto::HardwareAddress& address);

}  // namespace app_lib
