/*
 * Builds the application context from the embedded configuration, capabilities, assets and window
 * icon. It adds a document policy drawn from the asset index. A failed configuration or
 * capabilities parse returns its error text before anything else is built.
 */
#include "startup/app_context.hpp"

#include "startup/embedded.hpp"
#include "startup/service_origins.hpp"

namespace app_lib {

std::expected<velto::Context, std::string> build_app_context() {
    auto config = velto::parse_config(velto::embedded_config_document());
    if (!config) return std::unexpected(config.error());
    auto capabilities = velto::capabilities_from_json(velto::embedded_capabilities_document());
    if (!capabilities) return std::unexpected(capabilities.error());
    velto::AssetIndex assets = velto::embedded_asset_index();
    // The index is read here for the policy before its copy goes into the context.
    std::string policy = document_policy(assets);
    return velto::Context{std::move(*config), assets, velto::embedded_window_icon(), std::move(*capabilities),
                          std::move(policy)};
}

}  // namespace app_lib
