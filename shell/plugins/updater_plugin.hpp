#pragma once
// The updater: its settings come from the configuration's "updater" entry, refused when the
// application is built if an endpoint is not https (unless explicitly allowed).

#include <cstdint>
#include <expected>
#include <span>

#include "app/app.hpp"
#include "updater/update_error.hpp"
#include "updater/updater.hpp"

namespace velto {

Plugin updater_plugin();

// The update component for this application: its settings, running version, product name,
// own directory and command-line arguments.
std::expected<Updater, UpdateError> app_updater(const AppHandle& app);

// Writes the verified package as its installer, starts it, cleans up and ends the process
// with code 0. Answers only when the installer could not be written or started; what it wrote
// is removed again.
std::expected<void, UpdateError> install_update(const AppHandle& app, const Update& update,
                                                std::span<const std::uint8_t> package);

}  // namespace velto
