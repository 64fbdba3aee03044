#pragma once
// Operations on the running application's windows, by label; event-loop thread only.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.hpp"

namespace velto {

bool has_window(const AppHandle& app, std::string_view label);

// Hands the script to the window's page; the error text when it cannot.
std::expected<void, std::string> evaluate_script(const AppHandle& app, std::string_view label, std::string_view script);

enum class EditingCommand { Cut, Copy, Paste, SelectAll };
std::expected<void, std::string> run_editing_command(const AppHandle& app, std::string_view label,
                                                     EditingCommand command);

// The user's preferred user-interface languages as tags ("fr-FR"), most preferred first.
std::vector<std::string> preferred_languages();

// Hands an address to the system's default handler.
std::expected<void, std::string> open_with_default_handler(std::string_view address);

}  // namespace velto
