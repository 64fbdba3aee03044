#pragma once
// Installing a verified package on Linux: recognised by its first bytes, written into a new
// private folder and started with an argument array.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "updater/update_error.hpp"
#include "updater/updater.hpp"
#include "updater/zip_archive.hpp"

namespace velto {

enum class PackageKind { Zip, Executable, Msi };

// ZIP ("PK" 03 04, 05 06, 07 08, or "PK00" then "PK" 03 04), executable ("MZ", or an ELF
// program on Linux), Windows Installer (D0 CF 11 E0 A1 B1 1A E1); nothing otherwise.
std::optional<PackageKind> recognise_package(std::span<const std::uint8_t> bytes);

// The system's msiexec here (Wine's), by its full path.
inline constexpr std::string_view kMsiexecProgram = "/usr/bin/msiexec";

struct InstallerLaunch {
    std::string program;                 // a full path, never looked up in PATH
    std::vector<std::string> arguments;  // without the program
    std::filesystem::path dir;           // the private folder holding the installer
};

// Writes the installer into "<product>-<version>-updater-XXXXXX" (mode 0700) in `temp_root`
// and says how to start it; only the installer is executable. InvalidUpdaterFormat before
// anything is written; any other failure, a cancelled unpack included, removes the folder again.
std::expected<InstallerLaunch, UpdateError> prepare_installer(const Update& update, std::span<const std::uint8_t> bytes,
                                                              const std::filesystem::path& temp_root,
                                                              const Cancelled& cancelled = {});

// Starts the installer, without waiting for it.
std::expected<void, UpdateError> start_installer(const InstallerLaunch& launch);

// $TMPDIR, else /tmp.
std::filesystem::path temp_root();

}  // namespace velto
