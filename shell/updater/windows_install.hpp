#pragma once
// The Windows installer command lines, as pure functions: the words the installer executable
// or msiexec receives, joined with single blanks on Windows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/updater_settings.hpp"

namespace velto {

// Mode switches, "/UPDATE", "/ARGS", the program's own arguments, the configured ones.
std::vector<std::string> installer_executable_parameters(InstallMode mode, const std::vector<std::string>& own_args,
                                                         const std::vector<std::string>& installer_args);

// "/i", the package, the mode switch, "/promptrestart", the configured arguments,
// "AUTOLAUNCHAPP=True" and LAUNCHAPPARGS="<the program's own arguments, escaped>".
std::vector<std::string> msi_parameters(std::string_view package_path, InstallMode mode,
                                        const std::vector<std::string>& installer_args,
                                        const std::vector<std::string>& own_args);

// One argument as LAUNCHAPPARGS carries it.
std::string escape_launch_app_arg(std::string_view argument);

// The words joined with single blanks, unquoted.
std::string join_parameters(const std::vector<std::string>& words);

}  // namespace velto
