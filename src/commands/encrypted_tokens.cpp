/*
 * Writes and reads the token record as JSON in which each token is an array of byte numbers.
 * Reading accepts two forms. One is an object with exactly the three named fields: unknown keys
 * are skipped, and duplicate or missing fields fail. The other is an array of exactly three byte
 * arrays. Errors take their positions from the JsonReader, and each nested container goes through
 * enter so the reader's depth limit applies.
 */
#include "commands/encrypted_tokens.hpp"

#include <array>
#include <optional>

namespace app_lib {
namespace {

// field() maps an index in this table to a member, so this order (access, refresh, id) is also the
// element order of the array form.
constexpr std::array<std::string_view, 3> kFields = {"access_token", "refresh_token", "id_token"};

void append_bytes(std::string& out, const std::vector<std::uint8_t>& bytes) {
    out.push_back('[');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += std::to_string(bytes[i]);
    }
    out.push_back(']');
}

std::vector<std::uint8_t>& field(EncryptedTokens& tokens, std::size_t index) {
    return index == 0 ? tokens.access_token : index == 1 ? tokens.refresh_token : tokens.id_token;
}

std::string expected_type(std::string_view found, std::string_view expected) {
    return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}

// An integer from 0 to 255, or the error for anything else.
std::expected<std::uint8_t, JsonError> read_byte(JsonReader& reader) {
    // start is taken before the number is consumed, so errors point at its first byte.
    std::size_t start = reader.offset();
    auto next = reader.peek();
    if (next && (*next == '-' || (*next >= '0' && *next <= '9'))) {
        auto number = reader.read_number();
        if (!number) return std::unexpected(number.error());
        std::string_view digits = number->text;
        if (!number->integer)
            return std::unexpected(
                reader.error_at(start, expected_type("floating point `" + float_text(*number) + "`", "u8")));
        // The format has no sign, so "-0" is refused like any other negative number.
        bool negative = digits.starts_with('-');
        // Leading zeros cannot occur, so a value above 255 has more than three digits or is above "255".
        bool too_big = digits.size() > 3 || (digits.size() == 3 && digits > "255");
        // With equal lengths, text order matches numeric order: "256" compares above "255" and
        // fails, "199" passes, and "1000" fails on its length alone.
        if (negative || too_big)
            return std::unexpected(
                reader.error_at(start, "invalid value: integer `" + std::string(number->text) + "`, expected u8"));
        unsigned value = 0;
        // Only up to three digits with a value of at most 255 reach here, so the result fits the
        // byte.
        for (char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
        return static_cast<std::uint8_t>(value);
    }
    // Any other value is read through describe_value so the message names what was found, such as
    // "invalid type: boolean `true`, expected u8".
    auto found = reader.describe_value();
    if (!found) return std::unexpected(found.error());
    return std::unexpected(reader.error_at(start, expected_type(*found, "u8")));
}

std::expected<std::vector<std::uint8_t>, JsonError> read_byte_array(JsonReader& reader) {
    // peek skips white space first, so start below is the offset of the value itself.
    auto next = reader.peek();
    std::size_t start = reader.offset();
    if (next != '[') {
        auto found = reader.describe_value();
        if (!found) return std::unexpected(found.error());
        return std::unexpected(reader.error_at(start, expected_type(*found, "a sequence")));
    }
    if (auto entered = reader.enter(); !entered) return std::unexpected(entered.error());
    std::vector<std::uint8_t> bytes;
    if (reader.peek() != ']') {
        while (true) {
            auto byte = read_byte(reader);
            if (!byte) return std::unexpected(byte.error());
            bytes.push_back(*byte);
            next = reader.peek();
            if (!next) return std::unexpected(reader.error("EOF while parsing a list"));
            if (*next == ']') break;
            if (*next != ',') return std::unexpected(reader.error("expected `,` or `]`"));
            reader.take();
            // "[1,]" is refused as a trailing comma rather than reported as a bad byte.
            if (reader.peek() == ']') return std::unexpected(reader.error("trailing comma"));
        }
    }
    reader.take();
    reader.leave();
    return bytes;
}

std::expected<EncryptedTokens, JsonError> read_object_form(JsonReader& reader) {
    if (auto entered = reader.enter(); !entered) return std::unexpected(entered.error());
    EncryptedTokens tokens;
    // Records which fields have been read, for the duplicate check and for the missing-field check
    // after the closing brace.
    std::array<bool, 3> seen{};
    if (reader.peek() != '}') {
        while (true) {
            auto next = reader.peek();
            if (!next) return std::unexpected(reader.error("EOF while parsing an object"));
            if (*next != '"') return std::unexpected(reader.error("key must be a string"));
            // The key's opening quote, where a duplicate-field error points.
            std::size_t key_start = reader.offset();
            auto key = reader.read_string();
            if (!key) return std::unexpected(key.error());
            next = reader.peek();
            if (!next) return std::unexpected(reader.error("EOF while parsing an object"));
            if (*next != ':') return std::unexpected(reader.error("expected `:`"));
            reader.take();
            std::optional<std::size_t> index;
            // Keys are compared after decoding, so a field name spelled with escapes still
            // matches.
            for (std::size_t i = 0; i < kFields.size(); ++i)
                if (*key == kFields[i]) index = i;
            if (index) {
                if (seen[*index]) return std::unexpected(reader.error_at(key_start, "duplicate field `" + *key + "`"));
                seen[*index] = true;
                auto bytes = read_byte_array(reader);
                if (!bytes) return std::unexpected(bytes.error());
                field(tokens, *index) = std::move(*bytes);
            } else if (auto skipped = reader.skip_value(); !skipped) {
                return std::unexpected(skipped.error());
            }
            next = reader.peek();
            if (!next) return std::unexpected(reader.error("EOF while parsing an object"));
            if (*next == '}') break;
            if (*next != ',') return std::unexpected(reader.error("expected `,` or `}`"));
            reader.take();
            if (reader.peek() == '}') return std::unexpected(reader.error("trailing comma"));
        }
    }
    // Offset of the closing brace, where a missing-field error points; fields are checked in
    // kFields order, so the first missing one is named.
    std::size_t end = reader.offset();
    reader.take();
    reader.leave();
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (!seen[i]) return std::unexpected(reader.error_at(end, "missing field `" + std::string(kFields[i]) + "`"));
    return tokens;
}

std::expected<EncryptedTokens, JsonError> read_array_form(JsonReader& reader) {
    if (auto entered = reader.enter(); !entered) return std::unexpected(entered.error());
    EncryptedTokens tokens;
    // count is the number of elements before the early "]": "[[1],[2]]" gives "invalid length 2,
    // expected struct EncryptedTokens with 3 elements".
    auto too_few = [&](std::size_t count) {
        return std::unexpected(reader.error("invalid length " + std::to_string(count) + ", expected " +
                                            std::string(expecting_encrypted_tokens()) + " with 3 elements"));
    };
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        auto next = reader.peek();
        if (!next) return std::unexpected(reader.error("EOF while parsing a list"));
        if (*next == ']') return too_few(i);
        if (i > 0) {
            if (*next != ',') return std::unexpected(reader.error("expected `,` or `]`"));
            reader.take();
            if (reader.peek() == ']') return std::unexpected(reader.error("trailing comma"));
        }
        auto bytes = read_byte_array(reader);
        if (!bytes) return std::unexpected(bytes.error());
        field(tokens, i) = std::move(*bytes);
    }
    auto next = reader.peek();
    if (!next) return std::unexpected(reader.error("EOF while parsing a list"));
    // A fourth element is refused as "trailing characters" as soon as its comma is seen.
    if (*next == ',') return std::unexpected(reader.error("trailing characters"));
    if (*next != ']') return std::unexpected(reader.error("expected `,` or `]`"));
    reader.take();
    reader.leave();
    return tokens;
}

}  // namespace

std::string serialize_encrypted_tokens(const EncryptedTokens& tokens) {
    std::string out;
    // The reserve is an estimate: four characters per byte covers three digits and a comma, and
    // the string grows when the fixed key text needs more.
    out.reserve(16 + 4 * (tokens.access_token.size() + tokens.refresh_token.size() + tokens.id_token.size()));
    out += "{\"access_token\":";
    append_bytes(out, tokens.access_token);
    out += ",\"refresh_token\":";
    append_bytes(out, tokens.refresh_token);
    out += ",\"id_token\":";
    append_bytes(out, tokens.id_token);
    out += "}";
    return out;
}

std::string_view expecting_encrypted_tokens() { return "struct EncryptedTokens"; }

std::expected<EncryptedTokens, JsonError> read_encrypted_tokens_fields(JsonReader& reader) {
    auto next = reader.peek();
    // The first character after white space picks the form; anything else is described for the
    // error.
    if (next == '{') return read_object_form(reader);
    if (next == '[') return read_array_form(reader);
    std::size_t start = reader.offset();
    auto found = reader.describe_value();
    if (!found) return std::unexpected(found.error());
    return std::unexpected(reader.error_at(start, expected_type(*found, expecting_encrypted_tokens())));
}

std::expected<EncryptedTokens, JsonError> parse_encrypted_tokens(std::string_view text) {
    JsonReader reader(text);
    auto tokens = read_encrypted_tokens_fields(reader);
    if (!tokens) return tokens;
    // After the record only white space may remain; peek skips it, so any other character fails.
    if (reader.peek()) return std::unexpected(reader.error("trailing characters"));
    return tokens;
}

}  // namespace app_lib
