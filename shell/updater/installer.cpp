/*
 * Turns a verified package into a started installer in five steps: recognise the package by its
 * first bytes, make a private folder under the given root, write or unpack the installer there,
 * describe how to launch it, and later spawn it. `prepare_installer` drives the first four steps
 * and `start_installer` runs the last one separately, so a caller can inspect the launch before
 * starting it. A ZIP is unpacked whole, and its first top-level `.exe` or `.msi` becomes the
 * installer. Once the folder exists, any later failure removes it with everything written so far.
 */
#include "updater/installer.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "posix/spawn.hpp"
#include "updater/private_files.hpp"
#include "updater/proxy_env.hpp"
#include "updater/windows_install.hpp"
#include "updater/zip_archive.hpp"

namespace velto {
namespace {

// A span shorter than the prefix answers false before `std::equal` can read past its end.
bool starts_with(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool is_elf(std::span<const std::uint8_t> bytes) { return starts_with(bytes, {0x7f, 'E', 'L', 'F'}); }

// The first file directly in the folder whose extension is exactly "exe" or "msi".
std::optional<std::pair<std::string, PackageKind>> installer_in(const std::vector<std::string>& names) {
    // Names are looked at in the order `unpack_zip` gave them, so the first match wins even if a
    // later entry also qualifies.
    for (const std::string& name : names) {
        // A name containing '/' sits in a subfolder of the archive and is never chosen.
        if (name.find('/') != std::string::npos) continue;
        // The suffix check is case-sensitive, and the size test rejects a bare ".exe" or ".msi"
        // that has no name before the dot.
        if (name.ends_with(".exe") && name.size() > 4) return std::pair{name, PackageKind::Executable};
        if (name.ends_with(".msi") && name.size() > 4) return std::pair{name, PackageKind::Msi};
    }
    return std::nullopt;
}

// An MSI is never executed itself: msiexec is the program and the package path goes into its
// arguments. An executable is started directly, with no extra program in front.
InstallerLaunch launch_for(const Update& update, PackageKind kind, const std::filesystem::path& file,
                           const std::filesystem::path& dir) {
    InstallerLaunch launch;
    launch.dir = dir;
    if (kind == PackageKind::Msi) {
        launch.program = std::string(kMsiexecProgram);
        launch.arguments = msi_parameters(file.string(), update.install_mode, update.installer_args, update.own_args);
    } else {
        launch.program = file.string();
        launch.arguments = installer_executable_parameters(update.install_mode, update.own_args, update.installer_args);
    }
    return launch;
}

// The installer written into `dir`: the ZIP's own, unpacked with the rest, or the package itself.
std::expected<std::pair<std::filesystem::path, PackageKind>, UpdateError> write_installer(
    const Update& update, PackageKind kind, std::span<const std::uint8_t> bytes, const std::filesystem::path& dir,
    const Cancelled& cancelled) {
    if (kind == PackageKind::Zip) {
        auto names = unpack_zip(bytes, dir, cancelled);
        if (!names) return std::unexpected(names.error());
        auto installer = installer_in(*names);
        // The files already unpacked stay on disk here; `prepare_installer` removes the folder
        // after this error.
        if (!installer) return std::unexpected(UpdateError{UpdateErrorKind::BinaryNotFoundInArchive, {}});
        std::filesystem::path file = dir / installer->first;
        // Only the program that is started may be run.
        if (installer->second == PackageKind::Executable && ::chmod(file.c_str(), 0700) != 0)
            return std::unexpected(io_error(errno));
        return std::pair{file, installer->second};
    }
    // With product "App" and version "1.2.0" this gives "App-1.2.0-installer.exe", or ".msi" for
    // an MSI. An ELF program gets no extension.
    std::string name = update.product_name + "-" + update.version + "-installer";
    if (kind == PackageKind::Msi)
        name += ".msi";
    else if (!is_elf(bytes))
        name += ".exe";
    std::filesystem::path file = dir / name;
    // An MSI is only read by msiexec, so it gets 0600; only a file started directly gets the
    // execute bit.
    auto fd = create_new_file(file, kind == PackageKind::Msi ? 0600 : 0700);
    if (!fd) return std::unexpected(fd.error());
    if (auto written = write_and_close(*fd, bytes); !written) return std::unexpected(written.error());
    return std::pair{file, kind};
}

}  // namespace

std::optional<PackageKind> recognise_package(std::span<const std::uint8_t> bytes) {
    if (starts_with(bytes, {'P', 'K', 3, 4}) || starts_with(bytes, {'P', 'K', 5, 6}) ||
        starts_with(bytes, {'P', 'K', 7, 8}) || starts_with(bytes, {'P', 'K', '0', '0', 'P', 'K', 3, 4}))
        return PackageKind::Zip;
    // ZIP is tested first, then executable, then MSI, and the first match decides. An empty span
    // matches nothing and answers nullopt.
    if (starts_with(bytes, {'M', 'Z'}) || is_elf(bytes)) return PackageKind::Executable;
    if (starts_with(bytes, {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1})) return PackageKind::Msi;
    return std::nullopt;
}

std::filesystem::path temp_root() {
    // `process_environment` treats an empty TMPDIR as unset, so the fallback applies then too.
    if (auto dir = process_environment("TMPDIR")) return *dir;
    return "/tmp";
}

std::expected<InstallerLaunch, UpdateError> prepare_installer(const Update& update, std::span<const std::uint8_t> bytes,
                                                              const std::filesystem::path& root,
                                                              const Cancelled& cancelled) {
    auto kind = recognise_package(bytes);
    // The format is checked before any folder is made, so a rejected package leaves nothing on
    // disk.
    if (!kind) return std::unexpected(UpdateError{UpdateErrorKind::InvalidUpdaterFormat, {}});
    // With product "App" and version "1.2.0" the folder is "App-1.2.0-updater-" followed by six
    // random characters.
    auto dir = make_private_dir(root, update.product_name + "-" + update.version + "-updater-");
    if (!dir) return std::unexpected(dir.error());
    auto installer = write_installer(update, *kind, bytes, *dir, cancelled);
    if (!installer) {
        remove_private_dir(*dir);
        return std::unexpected(installer.error());
    }
    return launch_for(update, installer->second, installer->first, *dir);
}

std::expected<void, UpdateError> start_installer(const InstallerLaunch& launch) {
    pid_t pid = 0;
    // The process id is not kept, so nothing ever waits for or reaps the installer.
    if (int error = spawn_program(pid, launch.program, launch.arguments); error != 0)
        return std::unexpected(io_error(error));
    return {};
}

}  // namespace velto
