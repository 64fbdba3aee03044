#pragma once
// The updater's settings: the configuration's plugin entry "updater".

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

enum class InstallMode { BasicUi, Quiet, Passive };

struct UpdaterSettings {
    std::vector<std::string> endpoints;
    std::string pubkey;  // base64 of a minisign public-key file
    InstallMode install_mode = InstallMode::Passive;
    std::vector<std::string> installer_args;
    bool dangerous_insecure_transport_protocol = false;
};

inline constexpr std::string_view kInsecureEndpointText =
    "The configured updater endpoint must use a secure protocol like `https`.";

// Reads the settings object (JSON text); keys other than the updater's own are ignored. Every
// endpoint must use https unless `dangerousInsecureTransportProtocol` is set.
std::expected<UpdaterSettings, std::string> parse_updater_settings(std::string_view json_text);

}  // namespace velto
