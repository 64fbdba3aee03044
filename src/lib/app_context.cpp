#include "app_context.hpp"

#include "embedded.hpp"

namespace app_lib {

std::expected<velto::Context, std::string> build_app_context() {
    auto config = velto::parse_config(velto::embedded_config_document());
    if (!config) return std::unexpected(config.error());
    return velto::Context{std::move(*config), velto::embedded_asset_index(), velto::embedded_window_icon()};
}

}  // namespace app_lib
