#pragma once
// A native call from a page: command name, arguments, caller, and the way to answer it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_handle.hpp"

namespace velto {

struct RawBody {
    std::vector<std::uint8_t> bytes;
};

// Sends the one answer of a call; later answers are ignored.
class Responder {
public:
    using Send = std::function<void(bool ok, std::string json_text)>;
    explicit Responder(Send send) : state_(std::make_shared<State>(std::move(send))) {}

    void resolve(const nlohmann::json& value) const { finish(true, json_text(value)); }
    // Answers with JSON text made by the caller's own serialiser.
    void resolve_json_text(std::string json_text) const { finish(true, std::move(json_text)); }
    // The page's call fails with this text.
    void reject(std::string_view text) const { finish(false, json_text(std::string(text))); }
    bool answered() const { return state_->answered; }

private:
    // Text from the page may hold invalid UTF-8 (a command name, say): it is sent with U+FFFD.
    static std::string json_text(const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    struct State {
        explicit State(Send s) : send(std::move(s)) {}
        Send send;
        bool answered = false;
    };
    void finish(bool ok, std::string json_text) const {
        if (state_->answered) return;
        state_->answered = true;
        state_->send(ok, std::move(json_text));
    }
    std::shared_ptr<State> state_;
};

// The JSON arguments, or a raw byte body.
using InvokePayload = std::variant<nlohmann::json, RawBody>;

struct InvokeRequest {
    std::string command;  // as sent, byte for byte
    InvokePayload payload;
    std::string window_label;
    std::string origin;  // of the page that made the call
    Responder responder;
    AppHandle app;
};

}  // namespace velto
