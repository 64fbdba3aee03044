#pragma once
// The update component: asks the endpoints for a newer release, downloads and verifies its
// package. Installing is in installer.hpp.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/semver.hpp"
#include "updater/update_error.hpp"
#include "updater/updater_settings.hpp"

namespace velto {

inline constexpr std::string_view kUpdaterUserAgent = "velto-plugin-updater/1.0.0";

// Larger than any real release manifest or package: a longer answer, declared or sent, is cut off.
inline constexpr std::uint64_t kMaxManifestSize = 1u << 20;
inline constexpr std::uint64_t kMaxPackageSize = 256u << 20;

struct Updater {
    UpdaterSettings settings;
    SemVer current_version;
    std::string product_name;
    std::filesystem::path extract_path;  // the program's own directory
    std::vector<std::string> own_args;   // the program's arguments, without its path
    std::string target = "linux";
    std::string arch = "x86_64";
};

struct Update {
    std::string version;  // the release version written out again: v2.3.0 becomes 2.3.0
    std::string current_version;
    std::string download_url;
    std::string signature;
    std::optional<std::string> pub_date;
    std::optional<std::string> notes;
    std::string product_name;
    std::string pubkey;
    InstallMode install_mode = InstallMode::Passive;
    std::vector<std::string> installer_args;
    std::vector<std::string> own_args;
    bool dangerous_insecure_transport_protocol = false;  // the download may be redirected to http
};

// Fails with EmptyEndpoints when there is no endpoint.
std::expected<Updater, UpdateError> make_updater(UpdaterSettings settings, SemVer current_version,
                                                 std::string product_name, std::filesystem::path extract_path,
                                                 std::vector<std::string> own_args);

// The endpoint with its placeholders replaced; the version percent-encoded.
std::string substitute_endpoint(std::string_view endpoint, std::string_view version, std::string_view target,
                                std::string_view arch);

// Nothing when the endpoints offer no newer release. Unless the insecure-transport setting is
// on, redirects stay on https and a package at another address is refused.
std::expected<std::optional<Update>, UpdateError> check_for_update(const Updater& updater);

using ChunkCallback = std::function<void(std::size_t chunk_length, std::optional<std::uint64_t> content_length)>;
using DownloadCompleteCallback = std::function<void()>;

// The package bytes, verified against the configured key.
std::expected<std::vector<std::uint8_t>, UpdateError> download_update(const Update& update,
                                                                      const ChunkCallback& on_chunk,
                                                                      const DownloadCompleteCallback& on_complete);

}  // namespace velto
