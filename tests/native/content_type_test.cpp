/*
 * Tests how a served asset's content type is found. velto::sniff_content_type recognises binary
 * signatures and leading HTML or XML markup, and returns nothing otherwise.
 * velto::content_type_for_extension maps a path by its extension. velto::choose_content_type
 * combines the two: an .svg path keeps its extension's type, and elsewhere a sniffed type beats
 * the extension.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/content_type.hpp"

namespace {

// Views the string's own storage without copying, so the span is valid only while that string
// lives and is unchanged.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ContentType, SniffsSignaturesAndLeadingMarkup) {
    struct Case {
        std::string content;
        const char* type;  // nullptr: not recognised
    };
    // Contents with embedded zero bytes are built with an explicit length, because the const char*
    // constructor would stop at the first zero. HTML is still recognised after leading whitespace
    // or a leading comment. Bare SVG, script, stylesheet text, a tag that merely begins with
    // "html", and empty input are all unrecognised.
    const Case cases[] = {
        {std::string("\x89PNG\r\n\x1a\n....", 12), "image/png"},
        {"\xFF\xD8\xFF\xE0 jfif", "image/jpeg"},
        {"GIF89a......", "image/gif"},
        {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "image/webp"},
        {std::string("\0\0\1\0\1\0", 6), "image/vnd.microsoft.icon"},
        {"wOF2....", "font/woff2"},
        {"wOFF....", "font/woff"},
        {"%PDF-1.7", "application/pdf"},
        {"PK\x03\x04....", "application/zip"},
        {std::string("\0asm\1\0\0\0", 8), "application/wasm"},
        {std::string("\0\0\0\x18"
                     "ftypmp42",
                     12),
         "video/mp4"},
        {"<!DOCTYPE html><html>", "text/html"},
        {"<!doctype html>", "text/html"},
        {"  \n<html lang=\"en\">", "text/html"},
        {"\xEF\xBB\xBF<!-- comment -->", "text/html"},
        {"<?xml version=\"1.0\"?><svg/>", "text/xml"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", nullptr},
        {"(()=>{})();", nullptr},
        {"import{a}from\"./x.js\";", nullptr},
        {"body{margin:0}", nullptr},
        {"<htmlx>", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto type = velto::sniff_content_type(bytes(c.content));
        if (c.type == nullptr) {
            EXPECT_FALSE(type) << c.content << " gave " << type.value_or("");
        } else {
            // value_or("none") makes a missed sniff compare unequal to the expected type instead
            // of throwing on an empty optional.
            EXPECT_EQ(type.value_or("none"), c.type) << c.content;
        }
    }
}

TEST(ContentType, ExtensionTable) {
    struct Case {
        const char* path;
        const char* type;
    };
    // Only the last extension counts, so a.js.LICENSE.txt is plain text. A name with no dot is
    // looked up whole, so "js" matches while "noextension" does not. Any name the table lacks,
    // woff2 here, falls back to text/html.
    for (auto [path, type] :
         {Case{"a.bin", "application/octet-stream"}, Case{"a.css", "text/css"}, Case{"a.less", "text/css"},
          Case{"a.sass", "text/css"}, Case{"a.styl", "text/css"}, Case{"a.csv", "text/csv"},
          Case{"a.html", "text/html"}, Case{"a.ico", "image/vnd.microsoft.icon"}, Case{"a.js", "text/javascript"},
          Case{"a.mjs", "text/javascript"}, Case{"a.json", "application/json"}, Case{"a.jsonld", "application/ld+json"},
          Case{"a.mp4", "video/mp4"}, Case{"a.rtf", "application/rtf"}, Case{"a.svg", "image/svg+xml"},
          Case{"a.js.LICENSE.txt", "text/plain"}, Case{"a.woff2", "text/html"}, Case{"noextension", "text/html"},
          Case{"js", "text/javascript"}}) {
        EXPECT_EQ(velto::content_type_for_extension(path), type) << path;
    }
}

// The same XML text is image/svg+xml under .svg and text/xml under .xml. HTML text in a .js path
// is served as HTML. When sniffing finds nothing, as with the stylesheet, the extension decides.
TEST(ContentType, SvgGoesByExtensionAndSniffingWinsOtherwise) {
    std::string xml = "<?xml version=\"1.0\"?><svg/>";
    EXPECT_EQ(velto::choose_content_type("logo.svg", bytes(xml)), "image/svg+xml");
    EXPECT_EQ(velto::choose_content_type("logo.xml", bytes(xml)), "text/xml");
    std::string page = "<!DOCTYPE html>";
    EXPECT_EQ(velto::choose_content_type("js/unknown.js", bytes(page)), "text/html");
    std::string png("\x89PNG\r\n\x1a\n", 8);
    EXPECT_EQ(velto::choose_content_type("favicon.png", bytes(png)), "image/png");
    EXPECT_EQ(velto::choose_content_type("styles/main.css", bytes("body{}")), "text/css");
}

}  // namespace
