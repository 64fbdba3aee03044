#include "zip_archive.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>

#include "private_files.hpp"

namespace velto {
namespace {

struct Entry {
    std::string name;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t size = 0;
    std::uint32_t local_offset = 0;
};

UpdateError archive_error(std::string message) { return {UpdateErrorKind::Io, "invalid zip archive: " + message}; }

std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool has_signature(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t signature) {
    return at + 4 <= bytes.size() && read_le(bytes, at, 4) == signature;
}

// Only relative names that stay inside the folder.
bool safe_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || (name.size() > 1 && name[1] == ':'))
        return false;
    while (!name.empty()) {
        std::size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        if (part == "..") return false;
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    return true;
}

std::expected<std::vector<Entry>, UpdateError> read_directory(std::span<const std::uint8_t> archive) {
    if (archive.size() < 22) return std::unexpected(archive_error("too short"));
    std::size_t end = archive.size() - 22;
    std::size_t lowest = end > 0xffff ? end - 0xffff : 0;
    std::size_t at = end + 1;
    while (at-- > lowest)
        if (has_signature(archive, at, 0x06054b50)) break;
    if (at == static_cast<std::size_t>(-1) || !has_signature(archive, at, 0x06054b50))
        return std::unexpected(archive_error("no end of central directory"));
    std::size_t count = read_le(archive, at + 10, 2);
    std::size_t offset = read_le(archive, at + 16, 4);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        if (offset + 46 > archive.size() || !has_signature(archive, offset, 0x02014b50))
            return std::unexpected(archive_error("bad central directory entry"));
        Entry entry;
        entry.method = static_cast<std::uint16_t>(read_le(archive, offset + 10, 2));
        entry.crc = read_le(archive, offset + 16, 4);
        entry.compressed_size = read_le(archive, offset + 20, 4);
        entry.size = read_le(archive, offset + 24, 4);
        std::size_t name_length = read_le(archive, offset + 28, 2);
        std::size_t extra_length = read_le(archive, offset + 30, 2);
        std::size_t comment_length = read_le(archive, offset + 32, 2);
        entry.local_offset = read_le(archive, offset + 42, 4);
        if (offset + 46 + name_length > archive.size()) return std::unexpected(archive_error("bad entry name"));
        entry.name.assign(reinterpret_cast<const char*>(archive.data() + offset + 46), name_length);
        if (!safe_name(entry.name))
            return std::unexpected(UpdateError{UpdateErrorKind::Io, "archive entry outside the folder: " + entry.name});
        if (entry.method != 0 && entry.method != 8)
            return std::unexpected(archive_error("unsupported compression of " + entry.name));
        entries.push_back(std::move(entry));
        offset += 46 + name_length + extra_length + comment_length;
    }
    return entries;
}

// The entry's data as it is stored in the archive.
std::expected<std::span<const std::uint8_t>, UpdateError> stored_data(std::span<const std::uint8_t> archive,
                                                                      const Entry& entry) {
    std::size_t at = entry.local_offset;
    if (at + 30 > archive.size() || !has_signature(archive, at, 0x04034b50))
        return std::unexpected(archive_error("bad local header of " + entry.name));
    std::size_t data = at + 30 + read_le(archive, at + 26, 2) + read_le(archive, at + 28, 2);
    if (data + entry.compressed_size > archive.size()) return std::unexpected(archive_error("truncated " + entry.name));
    return archive.subspan(data, entry.compressed_size);
}

std::expected<void, UpdateError> write_entry(std::span<const std::uint8_t> data, const Entry& entry,
                                             const std::filesystem::path& path) {
    auto fd = create_new_file(path);
    if (!fd) return std::unexpected(fd.error());
    if (entry.method == 0) {
        if (data.size() != entry.size || crc32(0, data.data(), static_cast<uInt>(data.size())) != entry.crc) {
            ::close(*fd);
            return std::unexpected(archive_error("damaged " + entry.name));
        }
        return write_and_close(*fd, data);
    }
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        ::close(*fd);
        return std::unexpected(archive_error("inflate failed"));
    }
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<std::uint8_t, 65536> out{};
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = out.data();
        stream.avail_out = out.size();
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = out.size() - stream.avail_out;
        total += produced;
        if (total > entry.size) break;
        crc = crc32(crc, out.data(), static_cast<uInt>(produced));
        std::span<const std::uint8_t> piece(out.data(), produced);
        while (!piece.empty()) {
            ssize_t written = ::write(*fd, piece.data(), piece.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) {
                int error = errno;
                inflateEnd(&stream);
                ::close(*fd);
                return std::unexpected(io_error(error));
            }
            piece = piece.subspan(static_cast<std::size_t>(written));
        }
        if (produced == 0 && status == Z_OK && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || total != entry.size || crc != entry.crc) {
        ::close(*fd);
        return std::unexpected(archive_error("damaged " + entry.name));
    }
    return write_and_close(*fd, {});
}

}  // namespace

std::expected<std::vector<std::string>, UpdateError> unpack_zip(std::span<const std::uint8_t> archive,
                                                                const std::filesystem::path& dir) {
    // The spanned form begins with "PK00" before the first local header.
    std::size_t skip = archive.size() >= 4 && has_signature(archive, 0, 0x30304b50) ? 4 : 0;
    auto entries = read_directory(archive);
    if (!entries) return std::unexpected(entries.error());
    std::vector<std::string> names;
    for (Entry& entry : *entries) {
        std::filesystem::path path = dir / entry.name;
        if (entry.name.ends_with('/')) {
            if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(io_error(errno));
            names.push_back(entry.name);
            continue;
        }
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return std::unexpected(io_error(error.value()));
        auto data = stored_data(archive, entry);
        if (!data && skip != 0) {
            entry.local_offset += static_cast<std::uint32_t>(skip);
            data = stored_data(archive, entry);
        }
        if (!data) return std::unexpected(data.error());
        if (auto written = write_entry(*data, entry, path); !written) return std::unexpected(written.error());
        names.push_back(entry.name);
    }
    return names;
}

}  // namespace velto
