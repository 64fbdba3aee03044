/*
 * Builds installer command lines as word lists, one for the installer executable and one for
 * msiexec. msiexec's LAUNCHAPPARGS property carries the program's own arguments, each escaped by
 * escape_launch_app_arg and joined with blanks by join_parameters. The same join turns any word
 * list into a single line.
 */
#include "updater/windows_install.hpp"

namespace velto {
namespace {

// Each '"' becomes four quotes; for example, a"b becomes a""""b.
std::string replace_quotes(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"')
            out += "\"\"\"\"";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

std::vector<std::string> installer_executable_parameters(InstallMode mode, const std::vector<std::string>& own_args,
                                                         const std::vector<std::string>& installer_args) {
    std::vector<std::string> words;
    // BasicUi adds no switch, so its list starts with "/UPDATE".
    if (mode == InstallMode::Quiet)
        words = {"/S", "/R"};
    else if (mode == InstallMode::Passive)
        words = {"/P", "/R"};
    words.push_back("/UPDATE");
    words.push_back("/ARGS");
    words.insert(words.end(), own_args.begin(), own_args.end());
    words.insert(words.end(), installer_args.begin(), installer_args.end());
    return words;
}

std::string escape_launch_app_arg(std::string_view argument) {
    // Four quotes stand for an empty argument. An argument without a blank or a quote is returned
    // as it is.
    if (argument.empty()) return "\"\"\"\"";
    if (argument.find_first_of(" \"") == std::string_view::npos) return std::string(argument);
    std::string escaped = replace_quotes(argument);
    std::size_t equals = escaped.find('=');
    // An option with '=' gets only its value quoted; for example, --name=a b becomes --name=""a
    // b"". Any other argument is wrapped whole, so a b becomes ""a b"".
    if (escaped.starts_with('-') && equals != std::string::npos)
        return escaped.substr(0, equals) + "=\"\"" + escaped.substr(equals + 1) + "\"\"";
    return "\"\"" + escaped + "\"\"";
}

std::vector<std::string> msi_parameters(std::string_view package_path, InstallMode mode,
                                        const std::vector<std::string>& installer_args,
                                        const std::vector<std::string>& own_args) {
    std::vector<std::string> words{"/i", std::string(package_path)};
    switch (mode) {
        case InstallMode::BasicUi: words.push_back("/qb+"); break;
        case InstallMode::Quiet: words.push_back("/quiet"); break;
        case InstallMode::Passive: words.push_back("/passive"); break;
    }
    words.push_back("/promptrestart");
    words.insert(words.end(), installer_args.begin(), installer_args.end());
    words.push_back("AUTOLAUNCHAPP=True");
    std::vector<std::string> escaped;
    for (const std::string& argument : own_args) escaped.push_back(escape_launch_app_arg(argument));
    // The whole joined list sits inside one pair of quotes, which is why each argument's own
    // quotes were doubled.
    words.push_back("LAUNCHAPPARGS=\"" + join_parameters(escaped) + "\"");
    return words;
}

std::string join_parameters(const std::vector<std::string>& words) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) line.push_back(' ');
        line += words[i];
    }
    return line;
}

}  // namespace velto
