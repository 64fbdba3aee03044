// A save_tokens request body through the command-argument reader, as the dispatcher reads it:
// the first byte chooses a JSON or a raw byte body, the rest is the body.

#include <charconv>

#include "bridge/command_args.hpp"
#include "fuzz_check.hpp"

namespace {

// The wording of a float must read back to the same value.
void check_float_text(const nlohmann::json& value) {
    // Values that are not floats, including integers and strings, return at once.
    if (!value.is_number_float()) return;
    double number = value.get<double>();
    std::string text = velto::json_float_text(number);
    double read = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    fuzz_require(error == std::errc{} && end == text.data() + text.size() && read == number,
                 "a float's text reads back to the same value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, so there is nothing to try.
    if (size == 0) return 0;
    std::string_view body = fuzz_text(data + 1, size - 1);
    std::variant<nlohmann::json, velto::RawBody> payload;
    // An odd first byte sends the remaining bytes as a raw body. An even one needs them to parse
    // as JSON, with exceptions off, and text that doesn't parse is skipped.
    if (data[0] & 1) {
        payload = velto::RawBody{{data + 1, data + size}};
    } else {
        auto parsed = nlohmann::json::parse(body, nullptr, false);
        if (parsed.is_discarded()) return 0;
        payload = std::move(parsed);
    }
    std::string answer;
    // The responder stores whatever JSON text it is given in answer, so the rejection check below
    // can inspect it.
    velto::InvokeRequest request{"save_tokens",
                                 std::move(payload),
                                 "main",
                                 "velto://localhost",
                                 velto::Responder([&](bool, std::string json_text) { answer = std::move(json_text); }),
                                 {}};
    // The keys are read in order. The first one that string_arg refuses is rejected, and then the
    // loop stops.
    for (std::string_view key : {"accessToken", "refreshToken", "idToken"}) {
        // When the body is a JSON object, the value under the key, if any, has its float wording
        // checked before it is read as a string.
        if (const auto* args = std::get_if<nlohmann::json>(&request.payload); args && args->is_object())
            if (auto it = args->find(key); it != args->end()) check_float_text(*it);
        auto value = velto::string_arg(request, key);
        if (value) continue;
        std::string prefix = "invalid args `" + std::string(key) + "` for command `save_tokens`: ";
        fuzz_require(value.error().starts_with(prefix), "the error names the key and the command");
        request.responder.reject(value.error());
        fuzz_require(!answer.empty() && nlohmann::json::accept(answer), "the rejection is sent as JSON text");
        break;
    }
    return 0;
}
