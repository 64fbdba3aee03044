#pragma once
// Builds small ZIP archives in memory for the tests: stored or deflated entries, any names.

#include <zlib.h>

#include <cstdint>
#include <optional>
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

namespace zip_detail {

inline void put(std::string& out, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

struct EntryFields {
    const std::string& name;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint32_t stored_size;
    std::uint32_t size;
};

// A local file header, or with the local header's offset a central directory record; both
// followed by the name.
inline void put_entry_header(std::string& out, const EntryFields& entry, std::optional<std::uint32_t> local_offset) {
    bool central = local_offset.has_value();
    put(out, central ? 0x02014b50 : 0x04034b50, 4);
    if (central) put(out, 20, 2);  // version made by
    put(out, 20, 2);               // version needed
    put(out, 0, 2);                // flags
    put(out, entry.method, 2);
    put(out, 0, 4);  // time and date
    put(out, entry.crc, 4);
    put(out, entry.stored_size, 4);
    put(out, entry.size, 4);
    put(out, static_cast<std::uint32_t>(entry.name.size()), 2);
    put(out, 0, 2);  // extra field length
    if (central) {
        put(out, 0, 2);  // comment length
        put(out, 0, 2);  // disk number
        put(out, 0, 2);  // internal attributes
        put(out, 0, 4);  // external attributes
        put(out, *local_offset, 4);
    }
    out += entry.name;
}

}  // namespace zip_detail

// Archives laid out by hand, for the reader's refusals: central records are given apart from
// the local records and may name any offset, sizes and names.
struct CentralRecord {
    std::string name;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t stored_size = 0;
    std::uint32_t size = 0;
    std::uint32_t local_offset = 0;
};

// The record of `data` stored (or, with `stored` given, of those bytes under method 8) at `offset`.
inline CentralRecord record_of(const std::string& name, const std::string& data, std::uint32_t offset,
                               std::optional<std::string> stored = std::nullopt) {
    auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    return {name,
            static_cast<std::uint16_t>(stored ? 8 : 0),
            crc,
            static_cast<std::uint32_t>(stored ? stored->size() : data.size()),
            static_cast<std::uint32_t>(data.size()),
            offset};
}

// A local header with the record's fields and name, followed by `stored`.
inline std::string local_record(const CentralRecord& record, const std::string& stored) {
    std::string out;
    zip_detail::put_entry_header(out, {record.name, record.method, record.crc, record.stored_size, record.size},
                                 std::nullopt);
    return out + stored;
}

inline std::vector<std::uint8_t> assemble_zip(const std::string& local_part,
                                              const std::vector<CentralRecord>& records) {
    using zip_detail::put;
    std::string archive = local_part, directory;
    for (const CentralRecord& r : records)
        zip_detail::put_entry_header(directory, {r.name, r.method, r.crc, r.stored_size, r.size}, r.local_offset);
    auto directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put(archive, 0x06054b50, 4);
    put(archive, 0, 2);
    put(archive, 0, 2);
    put(archive, static_cast<std::uint32_t>(records.size()), 2);
    put(archive, static_cast<std::uint32_t>(records.size()), 2);
    put(archive, static_cast<std::uint32_t>(directory.size()), 4);
    put(archive, directory_offset, 4);
    put(archive, 0, 2);
    return {archive.begin(), archive.end()};
}

inline std::vector<std::uint8_t> build_zip(const std::vector<ZipEntry>& entries) {
    std::string local_part;
    std::vector<CentralRecord> records;
    for (const ZipEntry& entry : entries) {
        std::optional<std::string> deflated;
        if (entry.deflate) deflated = deflate_raw(entry.data);
        records.push_back(record_of(entry.name, entry.data, static_cast<std::uint32_t>(local_part.size()), deflated));
        local_part += local_record(records.back(), deflated.value_or(entry.data));
    }
    return assemble_zip(local_part, records);
}
