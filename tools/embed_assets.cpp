// Build step: turns a web build directory into brotli streams and the perfect-hash index that
// the program serves its pages from, plus the default window icon.
//
//   embed_assets <web-dir> <icon.png> <out-dir>
//
// Writes <out-dir>/assets_index.cpp (index tables), assets_blob.bin (all streams, then the
// icon's RGBA pixels) and assets_blob.S (which includes the blob into the executable). Files
// are rewritten only when their content changes. Each stream is also kept in <out-dir>/streams/
// under a hash of its content, so a file is compressed again only when it changed.

#include <brotli/encode.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/perfect_hash.hpp"
#include "assets/siphash.hpp"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_if_changed(const fs::path& path, const std::string& content) {
    if (fs::exists(path) && read_file(path) == content) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string compress(const std::string& content) {
    std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
    if (size == 0) size = content.size() + 1024;
    std::string out(size, '\0');
    if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                               reinterpret_cast<const uint8_t*>(content.data()), &size,
                               reinterpret_cast<uint8_t*>(out.data())))
        throw std::runtime_error("brotli compression failed");
    out.resize(size);
    return out;
}

// The stream of `content`: the one kept from an earlier run, or a new one, kept for the next.
std::string cached_stream(const fs::path& cache, const std::string& content, std::vector<fs::path>& used) {
    auto hash = velto::siphash_128(2, 4, 0x7465737473747265ull, 0x616d7363616368ull,
                                   {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
    char name[48];
    std::snprintf(name, sizeof name, "%016llx%016llx.br", static_cast<unsigned long long>(hash.h1),
                  static_cast<unsigned long long>(hash.h2));
    fs::path path = cache / name;
    used.push_back(path);
    if (fs::exists(path)) return read_file(path);
    std::string stream = compress(content);
    fs::path partial = path;
    partial += ".part";
    write_if_changed(partial, stream);
    fs::rename(partial, path);
    return stream;
}

std::string cpp_string(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string icon_pixels(const fs::path& png, unsigned& width, unsigned& height) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(png.c_str(), &error);
    if (pixbuf == nullptr) {
        std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot read icon " + png.string() + ": " + message);
    }
    if (!gdk_pixbuf_get_has_alpha(pixbuf)) {
        GdkPixbuf* with_alpha = gdk_pixbuf_add_alpha(pixbuf, FALSE, 0, 0, 0);
        g_object_unref(pixbuf);
        pixbuf = with_alpha;
    }
    width = static_cast<unsigned>(gdk_pixbuf_get_width(pixbuf));
    height = static_cast<unsigned>(gdk_pixbuf_get_height(pixbuf));
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    std::string rgba;
    for (unsigned y = 0; y < height; ++y) rgba.append(reinterpret_cast<const char*>(pixels + y * stride), width * 4);
    g_object_unref(pixbuf);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 4) {
        std::cerr << "usage: embed_assets <web-dir> <icon.png> <out-dir>\n";
        return 2;
    }
    fs::path web_dir = argv[1];
    fs::path out_dir = argv[3];
    if (!fs::is_directory(web_dir)) throw std::runtime_error("not a directory: " + web_dir.string());
    if (!fs::exists(web_dir / "index.html")) throw std::runtime_error("no index.html in " + web_dir.string());
    fs::create_directories(out_dir);

    std::vector<std::string> paths;
    std::vector<std::string> contents;
    for (const auto& item : fs::recursive_directory_iterator(web_dir)) {
        if (!item.is_regular_file()) continue;
        paths.push_back("/" + fs::relative(item.path(), web_dir).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) contents.push_back(read_file(web_dir / path.substr(1)));

    // Identical contents share one stream.
    fs::path cache = out_dir / "streams";
    fs::create_directories(cache);
    std::vector<fs::path> used;
    std::string blob;
    std::map<std::string, std::pair<std::size_t, std::size_t>> streams;  // content -> offset, length
    std::vector<std::pair<std::size_t, std::size_t>> entry_streams;
    for (const auto& content : contents) {
        auto it = streams.find(content);
        if (it == streams.end()) {
            std::string stream = cached_stream(cache, content, used);
            it = streams.emplace(content, std::pair{blob.size(), stream.size()}).first;
            blob += stream;
        }
        entry_streams.push_back(it->second);
    }
    unsigned icon_width = 0, icon_height = 0;
    std::string icon = icon_pixels(argv[2], icon_width, icon_height);
    std::size_t icon_offset = blob.size();
    blob += icon;

    velto::PerfectHash table = velto::build_perfect_hash(paths);

    std::ostringstream index;
    index << "// Generated by embed_assets from " << web_dir.filename().string() << "; do not edit.\n"
          << "#include \"startup/embedded.hpp\"\n\n"
          << "extern \"C\" const unsigned char velto_assets_blob[];\n\n"
          << "namespace velto {\nnamespace {\n\n"
          << "constexpr Displacement kDisplacements[] = {";
    for (std::size_t i = 0; i < table.displacements.size(); ++i)
        index << (i ? ", " : "") << "{" << table.displacements[i].first << "u, " << table.displacements[i].second
              << "u}";
    if (table.displacements.empty()) index << "{0u, 0u}";
    index << "};\n\nconst AssetEntry kEntries[] = {\n";
    for (std::size_t slot = 0; slot < table.order.size(); ++slot) {
        std::size_t i = table.order[slot];
        index << "    {" << cpp_string(paths[i]) << ", {velto_assets_blob + " << entry_streams[i].first << ", "
              << entry_streams[i].second << "}},\n";
    }
    index << "};\n\n}  // namespace\n\n"
          << "AssetIndex embedded_asset_index() {\n"
          << "    return AssetIndex{" << table.key << "ull, std::span<const Displacement>(kDisplacements, "
          << table.displacements.size() << "), std::span<const AssetEntry>(kEntries, " << table.order.size()
          << ")};\n}\n\n"
          << "WindowIcon embedded_window_icon() {\n"
          << "    return WindowIcon{" << icon_width << ", " << icon_height << ", {velto_assets_blob + " << icon_offset
          << ", " << icon.size() << "}};\n}\n\n"
          << "}  // namespace velto\n";

    fs::path blob_path = fs::absolute(out_dir / "assets_blob.bin");
    std::string assembly =
        "    .section .rodata\n    .global velto_assets_blob\n    .type velto_assets_blob, @object\n"
        "    .balign 16\nvelto_assets_blob:\n    .incbin \"" +
        blob_path.string() + "\"\n    .byte 0\n    .section .note.GNU-stack,\"\",@progbits\n";
    write_if_changed(blob_path, blob);
    write_if_changed(out_dir / "assets_blob.S", assembly);
    write_if_changed(out_dir / "assets_index.cpp", index.str());
    for (const auto& item : fs::directory_iterator(cache))
        if (std::find(used.begin(), used.end(), item.path()) == used.end()) fs::remove(item.path());
    std::cout << "embedded " << paths.size() << " files in " << streams.size() << " streams (" << blob.size()
              << " bytes)\n";
    return 0;
} catch (const std::exception& error) {
    std::cerr << "embed_assets: " << error.what() << "\n";
    return 1;
}
