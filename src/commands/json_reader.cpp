/*
 * A cursor over JSON text: pos_ is the byte offset, peek skips white space and shows the next
 * character without consuming it, and each read function consumes one token and leaves pos_ just
 * past it. Readers of containers call enter on the opening bracket, which consumes it and counts
 * depth_ up to kMaxDepth. error_at turns an offset into a line and column. describe_value consumes
 * a scalar and names it for "invalid type" messages, and skip_value relies on it to pass over
 * scalars.
 */
#include "commands/json_reader.hpp"

#include <charconv>

#include "bridge/command_args.hpp"
#include "commands/debug_text.hpp"

namespace app_lib {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Encodes a code point in one to four bytes by its range: U+00E9 gives 0xC0|0x03 = C3, then
// 0x80|0x29 = A9.
void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string float_text(const JsonNumber& number) {
    double value = 0;
    auto [end, error] = std::from_chars(number.text.data(), number.text.data() + number.text.size(), value);
    // When the text does not convert fully to a double, for example when it is out of range, the
    // number's own text is shown instead.
    if (error != std::errc{} || end != number.text.data() + number.text.size()) return std::string(number.text);
    return velto::json_float_text(value);
}

std::optional<char> JsonReader::peek() {
    while (pos_ < text_.size()) {
        char c = text_[pos_];
        // Only space, tab, newline and carriage return count as white space; at the end of the
        // text the result is nullopt.
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
        ++pos_;
    }
    return std::nullopt;
}

JsonError JsonReader::error_at(std::size_t offset, std::string message) const {
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset && i < text_.size(); ++i) {
        if (text_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    return JsonError{std::move(message), line, offset - line_start + 1};
}

std::expected<void, JsonError> JsonReader::enter() {
    // The limit is checked before anything is consumed; on failure pos_ and depth_ are unchanged.
    if (depth_ == kMaxDepth) return std::unexpected(error("recursion limit exceeded"));
    ++depth_;
    ++pos_;
    return {};
}

std::expected<unsigned, JsonError> JsonReader::read_hex4() {
    unsigned value = 0;
    // Exactly four hex digits of either case; on a bad character pos_ is left on it.
    for (int i = 0; i < 4; ++i) {
        if (pos_ >= text_.size()) return std::unexpected(error("EOF while parsing a string"));
        char c = text_[pos_];
        unsigned digit;
        if (is_digit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::unexpected(error("invalid escape"));
        value = value * 16 + digit;
        ++pos_;
    }
    return value;
}

std::expected<std::string, JsonError> JsonReader::read_string() {
    // Called only when peek shows '"', so the first byte is skipped without a check.
    ++pos_;  // the opening quote
    std::string out;
    while (true) {
        if (pos_ >= text_.size()) return std::unexpected(error("EOF while parsing a string"));
        auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return out;
        }
        // Raw bytes below 0x20 are refused, while other bytes, non-ASCII included, are copied
        // unchanged without a UTF-8 check.
        if (c < 0x20) return std::unexpected(error("control character (\\u0000-\\u001F) found while parsing a string"));
        if (c != '\\') {
            out.push_back(static_cast<char>(c));
            ++pos_;
            continue;
        }
        ++pos_;
        if (pos_ >= text_.size()) return std::unexpected(error("EOF while parsing a string"));
        char escape = text_[pos_];
        switch (escape) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            case 'u': {
                // The backslash, so surrogate errors point at the start of the escape.
                std::size_t escape_start = pos_ - 1;
                ++pos_;
                auto code = read_hex4();
                if (!code) return std::unexpected(code.error());
                unsigned value = *code;
                if (value >= 0xDC00 && value <= 0xDFFF)
                    return std::unexpected(error_at(escape_start, "lone trailing surrogate in hex escape"));
                if (value >= 0xD800 && value <= 0xDBFF) {
                    if (text_.substr(pos_, 2) != "\\u")
                        return std::unexpected(error_at(escape_start, "lone leading surrogate in hex escape"));
                    pos_ += 2;
                    auto low = read_hex4();
                    if (!low) return std::unexpected(low.error());
                    if (*low < 0xDC00 || *low > 0xDFFF)
                        return std::unexpected(error_at(escape_start, "lone leading surrogate in hex escape"));
                    value = 0x10000 + ((value - 0xD800) << 10) + (*low - 0xDC00);
                }
                append_utf8(out, value);
                continue;  // read_hex4 moved past the digits
            }
            default: return std::unexpected(error("invalid escape"));
        }
        ++pos_;
    }
}

std::expected<JsonNumber, JsonError> JsonReader::read_number() {
    std::size_t start = pos_;
    // Past the end, at yields '\0', which matches none of the tests, so the grammar checks need no
    // separate bounds checks.
    auto at = [&](std::size_t i) { return i < text_.size() ? text_[i] : '\0'; };
    bool integer = true;
    if (at(pos_) == '-') ++pos_;
    // A leading 0 stands alone, so "012" reads as "0" and leaves "12" for the caller to refuse.
    if (at(pos_) == '0') {
        ++pos_;
    } else if (is_digit(at(pos_))) {
        while (is_digit(at(pos_))) ++pos_;
    } else {
        return std::unexpected(error("invalid number"));
    }
    if (at(pos_) == '.') {
        integer = false;
        ++pos_;
        if (!is_digit(at(pos_))) return std::unexpected(error("invalid number"));
        while (is_digit(at(pos_))) ++pos_;
    }
    if (at(pos_) == 'e' || at(pos_) == 'E') {
        integer = false;
        ++pos_;
        if (at(pos_) == '+' || at(pos_) == '-') ++pos_;
        if (!is_digit(at(pos_))) return std::unexpected(error("invalid number"));
        while (is_digit(at(pos_))) ++pos_;
    }
    // integer is true only without a fraction and an exponent, so "1.0" and "1e2" are not
    // integers.
    return JsonNumber{text_.substr(start, pos_ - start), integer};
}

std::expected<void, JsonError> JsonReader::read_literal(std::string_view word) {
    // Points at the first byte that differs, or at the end of the text when the input ends inside
    // the word: "tru" gives EOF, while "trux" points at the x.
    if (text_.substr(pos_, word.size()) != word) {
        // Point at the first byte that differs.
        std::size_t i = 0;
        while (pos_ + i < text_.size() && i < word.size() && text_[pos_ + i] == word[i]) ++i;
        if (pos_ + i >= text_.size()) return std::unexpected(error_at(text_.size(), "EOF while parsing a value"));
        return std::unexpected(error_at(pos_ + i, "expected ident"));
    }
    pos_ += word.size();
    return {};
}

// Consumes the scalar it describes, but for [ and { it consumes nothing; skip_value handles those
// two before it gets here.
std::expected<std::string, JsonError> JsonReader::describe_value() {
    auto next = peek();
    if (!next) return std::unexpected(error("EOF while parsing a value"));
    switch (*next) {
        case '[': return "sequence";
        case '{': return "map";
        case '"': {
            auto text = read_string();
            if (!text) return std::unexpected(text.error());
            // A string is described by the debug_quoted form of its decoded text.
            return "string " + debug_quoted(*text);
        }
        case 't':
        case 'f': {
            bool value = *next == 't';
            if (auto read = read_literal(value ? "true" : "false"); !read) return std::unexpected(read.error());
            return std::string("boolean `") + (value ? "true" : "false") + "`";
        }
        case 'n':
            if (auto read = read_literal("null"); !read) return std::unexpected(read.error());
            return "null";
        default:
            if (*next == '-' || is_digit(*next)) {
                auto number = read_number();
                if (!number) return std::unexpected(number.error());
                if (number->integer) return "integer `" + std::string(number->text) + "`";
                return "floating point `" + float_text(*number) + "`";
            }
            return std::unexpected(error("expected value"));
    }
}

std::expected<void, JsonError> JsonReader::skip_value() {
    auto next = peek();
    if (next == '[') return skip_array();
    if (next == '{') return skip_object();
    // A scalar is checked and consumed by describing it, and the description is discarded.
    auto scalar = describe_value();
    if (!scalar) return std::unexpected(scalar.error());
    return {};
}

std::expected<void, JsonError> JsonReader::skip_array() {
    if (auto entered = enter(); !entered) return entered;
    if (peek() == ']') {
        take();
        leave();
        return {};
    }
    while (true) {
        if (auto value = skip_value(); !value) return value;
        auto next = peek();
        if (!next) return std::unexpected(error("EOF while parsing a list"));
        if (*next == ']') break;
        if (*next != ',') return std::unexpected(error("expected `,` or `]`"));
        take();
        if (peek() == ']') return std::unexpected(error("trailing comma"));
    }
    take();
    leave();
    return {};
}

std::expected<void, JsonError> JsonReader::skip_object() {
    if (auto entered = enter(); !entered) return entered;
    if (peek() == '}') {
        take();
        leave();
        return {};
    }
    while (true) {
        auto next = peek();
        if (!next) return std::unexpected(error("EOF while parsing an object"));
        if (*next != '"') return std::unexpected(error("key must be a string"));
        if (auto key = read_string(); !key) return std::unexpected(key.error());
        next = peek();
        if (!next) return std::unexpected(error("EOF while parsing an object"));
        if (*next != ':') return std::unexpected(error("expected `:`"));
        take();
        if (auto value = skip_value(); !value) return value;
        next = peek();
        if (!next) return std::unexpected(error("EOF while parsing an object"));
        if (*next == '}') break;
        if (*next != ',') return std::unexpected(error("expected `,` or `}`"));
        take();
        if (peek() == '}') return std::unexpected(error("trailing comma"));
    }
    take();
    leave();
    return {};
}

}  // namespace app_lib
