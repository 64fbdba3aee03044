/*
 * Quotes a byte string for error messages. character_length finds each valid UTF-8 character.
 * One-byte characters get escapes for quote, backslash and control codes, longer characters are
 * copied as they are, and bytes that start no valid character are written as \xHH.
 */
#include "commands/debug_text.hpp"

#include <cstdio>

#include "text/utf8.hpp"

namespace app_lib {
namespace {

// Length of the valid UTF-8 character at i, 0 when the byte there starts none.
std::size_t character_length(std::string_view s, std::size_t i) {
    // Takes the shortest prefix that is valid on its own; when a lead byte's continuation is wrong
    // or cut off the result is 0, so only that byte is escaped.
    for (std::size_t n = 1; n <= 4 && i + n <= s.size(); ++n)
        if (velto::is_valid_utf8(s.substr(i, n))) return n;
    return 0;
}

}  // namespace

std::string debug_quoted(std::string_view bytes) {
    std::string out = "\"";
    char escape[16];
    for (std::size_t i = 0; i < bytes.size();) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        std::size_t length = character_length(bytes, i);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
            ++i;
            continue;
        }
        if (length == 1) {
            switch (byte) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\0': out += "\\0"; break;
                default:
                    if (byte < 0x20 || byte == 0x7F) {
                        std::snprintf(escape, sizeof escape, "\\u{%x}", byte);
                        out += escape;
                    } else {
                        out.push_back(static_cast<char>(byte));
                    }
            }
        } else {
            out.append(bytes.substr(i, length));
        }
        i += length;
    }
    out += "\"";
    return out;
}

}  // namespace app_lib
