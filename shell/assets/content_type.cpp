/*
 * Sniffs a content type from leading bytes in a fixed order: the signature table, RIFF containers,
 * ISO media boxes, BMP, then leading XML or HTML markup. When sniffing finds nothing, the path
 * extension decides. choose_content_type combines the two for the asset protocol.
 */
#include "assets/content_type.hpp"

#include <array>
#include <cctype>

namespace velto {
namespace {

// Content too short for the whole magic never matches, so the tar check at offset 257 needs at
// least 262 bytes.
bool starts_with(std::span<const std::uint8_t> c, std::size_t offset, std::string_view magic) {
    if (c.size() < offset + magic.size()) return false;
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (c[offset + i] != static_cast<std::uint8_t>(magic[i])) return false;
    return true;
}

struct Signature {
    std::size_t offset;
    std::string_view magic;
    std::string_view type;
};

using namespace std::string_view_literals;

// Entries are tried in order and the first match wins; the sv suffix keeps embedded zero bytes in
// each magic, where a plain literal would end at the first zero.
constexpr std::array kSignatures{
    Signature{0, "\x89PNG\r\n\x1a\n"sv, "image/png"},
    Signature{0, "\xFF\xD8\xFF"sv, "image/jpeg"},
    Signature{0, "GIF87a"sv, "image/gif"},
    Signature{0, "GIF89a"sv, "image/gif"},
    Signature{0, "\x00\x00\x01\x00"sv, "image/vnd.microsoft.icon"},
    Signature{0, "II*\x00"sv, "image/tiff"},
    Signature{0, "MM\x00*"sv, "image/tiff"},
    Signature{0, "8BPS"sv, "image/vnd.adobe.photoshop"},
    Signature{0, "ID3"sv, "audio/mpeg"},
    Signature{0, "OggS"sv, "audio/ogg"},
    Signature{0, "fLaC"sv, "audio/x-flac"},
    Signature{0, "MThd"sv, "audio/midi"},
    Signature{0, "\x1A\x45\xDF\xA3"sv, "video/webm"},
    Signature{0, "FLV\x01"sv, "video/x-flv"},
    Signature{0, "wOFF"sv, "font/woff"},
    Signature{0, "wOF2"sv, "font/woff2"},
    Signature{0, "\x00\x01\x00\x00\x00"sv, "font/ttf"},
    Signature{0, "OTTO"sv, "font/otf"},
    Signature{0, "%PDF"sv, "application/pdf"},
    Signature{0, "{\\rtf"sv, "application/rtf"},
    Signature{0, "PK\x03\x04"sv, "application/zip"},
    Signature{0, "\x1F\x8B"sv, "application/gzip"},
    Signature{0, "BZh"sv, "application/x-bzip2"},
    Signature{0, "7z\xBC\xAF\x27\x1C"sv, "application/x-7z-compressed"},
    Signature{0, "\xFD\x37zXZ\x00"sv, "application/x-xz"},
    Signature{0, "Rar!\x1A\x07"sv, "application/vnd.rar"},
    Signature{257, "ustar"sv, "application/x-tar"},
    Signature{0, "\x00\x61sm"sv, "application/wasm"},
    Signature{0, "\x7F\x45LF"sv, "application/x-executable"},
    Signature{0, "MZ"sv, "application/vnd.microsoft.portable-executable"},
};

// The RIFF form type sits at offset 8, after the four-byte chunk size; an unknown form type falls
// through to the later checks.
std::optional<std::string_view> sniff_riff(std::span<const std::uint8_t> c) {
    if (!starts_with(c, 0, "RIFF")) return std::nullopt;
    if (starts_with(c, 8, "WEBP")) return "image/webp";
    if (starts_with(c, 8, "WAVE")) return "audio/x-wav";
    if (starts_with(c, 8, "AVI ")) return "video/x-msvideo";
    return std::nullopt;
}

std::optional<std::string_view> sniff_iso_media(std::span<const std::uint8_t> c) {
    // The size check ensures the four brand bytes at offset 8 exist; any ftyp brand not listed is
    // reported as video/mp4.
    if (!starts_with(c, 4, "ftyp") || c.size() < 12) return std::nullopt;
    std::string_view brand(reinterpret_cast<const char*>(c.data() + 8), 4);
    if (brand == "avif" || brand == "avis") return "image/avif";
    if (brand == "heic" || brand == "heix" || brand == "mif1") return "image/heif";
    if (brand == "qt  ") return "video/quicktime";
    if (brand == "M4A ") return "audio/mp4";
    return "video/mp4";
}

bool is_bmp(std::span<const std::uint8_t> c) {
    // "BM", then the file size, then four reserved zero bytes.
    return starts_with(c, 0, "BM") && c.size() >= 14 && c[6] == 0 && c[7] == 0 && c[8] == 0 && c[9] == 0;
}

// Compares case-insensitively against an upper-case tag; apart from "<!--", the tag must be
// followed by a space, ">", tab or line break, so "<A" does not match "<ABBR", and a tag ending
// the text does not count.
bool markup_at(std::string_view text, std::string_view tag) {
    if (text.size() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != tag[i]) return false;
    if (tag == "<!--") return true;
    if (text.size() == tag.size()) return false;
    char next = text[tag.size()];
    return next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r';
}

std::optional<std::string_view> sniff_markup(std::span<const std::uint8_t> c) {
    std::string_view text(reinterpret_cast<const char*>(c.data()), c.size());
    // A UTF-8 byte order mark and leading whitespace are skipped first; empty or all-whitespace
    // content has no type.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::size_t start = text.find_first_not_of(" \t\r\n\f");
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    // This XML test is case-sensitive, unlike the HTML tags, and runs before them.
    if (text.starts_with("<?xml")) return "text/xml";
    // clang-format off
    static constexpr std::array kHtmlTags{"<!DOCTYPE HTML"sv, "<HTML"sv, "<HEAD"sv,  "<SCRIPT"sv, "<IFRAME"sv,
                                          "<H1"sv,            "<DIV"sv,  "<FONT"sv,  "<TABLE"sv,  "<A"sv,
                                          "<STYLE"sv,         "<TITLE"sv, "<B"sv,    "<BODY"sv,   "<BR"sv,
                                          "<P"sv,             "<!--"sv};
    // clang-format on
    for (auto tag : kHtmlTags)
        if (markup_at(text, tag)) return "text/html";
    return std::nullopt;
}

}  // namespace

// Order decides: a table signature beats every later check, and markup is only considered when no
// binary signature matched.
std::optional<std::string_view> sniff_content_type(std::span<const std::uint8_t> content) {
    for (const auto& s : kSignatures)
        if (starts_with(content, s.offset, s.magic)) return s.type;
    if (auto riff = sniff_riff(content)) return riff;
    if (auto media = sniff_iso_media(content)) return media;
    if (is_bmp(content)) return "image/bmp";
    return sniff_markup(content);
}

std::string_view content_type_for_extension(std::string_view path) {
    std::size_t dot = path.rfind('.');
    // Without a dot the whole path is compared, and the comparison is case-sensitive, so "A.CSS"
    // falls to the default.
    std::string_view ext = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (ext == "bin") return "application/octet-stream";
    if (ext == "css" || ext == "less" || ext == "sass" || ext == "styl") return "text/css";
    if (ext == "csv") return "text/csv";
    if (ext == "html") return "text/html";
    if (ext == "ico") return "image/vnd.microsoft.icon";
    if (ext == "js" || ext == "mjs") return "text/javascript";
    if (ext == "json") return "application/json";
    if (ext == "jsonld") return "application/ld+json";
    if (ext == "mp4") return "video/mp4";
    if (ext == "rtf") return "application/rtf";
    if (ext == "svg") return "image/svg+xml";
    if (ext == "txt") return "text/plain";
    // Any unlisted extension, or none, is served as text/html.
    return "text/html";
}

std::string_view choose_content_type(std::string_view requested_path, std::span<const std::uint8_t> content) {
    // SVG skips sniffing, since an SVG beginning with "<?xml" would otherwise be served as
    // text/xml.
    if (requested_path.ends_with(".svg")) return content_type_for_extension(requested_path);
    // A sniffed type wins over the extension, so PNG bytes stored as "a.txt" are served as
    // image/png.
    if (auto sniffed = sniff_content_type(content); sniffed && *sniffed != "text/plain") return *sniffed;
    return content_type_for_extension(requested_path);
}

}  // namespace velto
