#pragma once
// Builds small ZIP archives in memory for the tests: stored or deflated entries, any names.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = false;
};

inline std::string deflate_raw(const std::string& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::vector<std::uint8_t> build_zip(const std::vector<ZipEntry>& entries) {
    std::string archive, directory;
    auto put = [](std::string& out, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    for (const ZipEntry& entry : entries) {
        std::string stored = entry.deflate ? deflate_raw(entry.data) : entry.data;
        auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                                    static_cast<uInt>(entry.data.size())));
        auto offset = static_cast<std::uint32_t>(archive.size());
        std::uint16_t method = entry.deflate ? 8 : 0;
        put(archive, 0x04034b50, 4);
        put(archive, 20, 2);
        put(archive, 0, 2);
        put(archive, method, 2);
        put(archive, 0, 4);
        put(archive, crc, 4);
        put(archive, static_cast<std::uint32_t>(stored.size()), 4);
        put(archive, static_cast<std::uint32_t>(entry.data.size()), 4);
        put(archive, static_cast<std::uint32_t>(entry.name.size()), 2);
        put(archive, 0, 2);
        archive += entry.name + stored;

        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);
        put(directory, 20, 2);
        put(directory, 0, 2);
        put(directory, method, 2);
        put(directory, 0, 4);
        put(directory, crc, 4);
        put(directory, static_cast<std::uint32_t>(stored.size()), 4);
        put(directory, static_cast<std::uint32_t>(entry.data.size()), 4);
        put(directory, static_cast<std::uint32_t>(entry.name.size()), 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 2);
        put(directory, 0, 4);
        put(directory, offset, 4);
        directory += entry.name;
    }
    auto directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put(archive, 0x06054b50, 4);
    put(archive, 0, 2);
    put(archive, 0, 2);
    put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    put(archive, static_cast<std::uint32_t>(entries.size()), 2);
    put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    put(archive, directory_offset, 4);
    put(archive, 0, 2);
    return {archive.begin(), archive.end()};
}
