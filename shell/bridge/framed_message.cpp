/*
 * Reads a framed page's posted message as JSON, refusing text that is too large or too deeply
 * nested before the parser sees it.
 */
#include "bridge/framed_message.hpp"

#include "bridge/ipc_body.hpp"
#include "text/json_depth.hpp"

namespace velto {

nlohmann::json read_framed_message(std::string_view text) {
    if (text.size() > kMaxIpcBodySize || !json_depth_within(text))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace velto
