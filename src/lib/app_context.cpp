/*
 * Builds the application context from the embedded configuration, capabilities, asset index and
 * window icon. The first parse error is returned as text, and nothing is built.
 */
#include "app_context.hpp"

#include "embedded.hpp"

namespace app_lib {

std::expected<velto::Context, std::string> build_app_context() {
    auto config = velto::parse_config(velto::embedded_config_document());
    if (!config) return std::unexpected(config.error());
    auto capabilities = velto::capabilities_from_json(velto::embedded_capabilities_document());
    if (!capabilities) return std::unexpected(capabilities.error());
    return velto::Context{std::move(*config), velto::embedded_asset_index(), velto::embedded_window_icon(),
                          std::move(*capabilities)};
}

}  // namespace app_lib
