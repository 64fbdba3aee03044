/*
 * Reads and unpacks a ZIP package held in memory. read_zip_directory finds the end record, walks
 * the central records and checks each against its local header. It also caps the total declared
 * size and rejects overlapping entries, giving entries with their data offsets. unpack_entry
 * copies or inflates one entry into a sink and checks its size and CRC. unpack_zip writes each
 * entry under a folder with owner-only permissions, checking a cancel callback before each entry
 * and each piece.
 */
#include "updater/zip_archive.hpp"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "updater/private_files.hpp"

namespace velto {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64Marker = 0xffffffff;  // a field whose value is in a ZIP64 record
constexpr std::uint16_t kEncryptedFlag = 1;
constexpr std::uint16_t kDataDescriptorFlag = 8;  // the local header may leave checksum and sizes 0

// Every archive fault is an Io error whose text starts with "invalid zip archive: ".
UpdateError archive_error(std::string message) { return {UpdateErrorKind::Io, "invalid zip archive: " + message}; }

// Little-endian, built from the highest byte down; for example, bytes 50 4B 03 04 with width 4
// give 0x04034b50. The caller must ensure `width` bytes exist at `at`.
std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

bool has_signature(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t signature) {
    // Testing at <= size first keeps the subtraction from wrapping.
    return at <= bytes.size() && bytes.size() - at >= 4 && read_le(bytes, at, 4) == signature;
}

// Only relative names that stay inside the folder.
bool safe_name(std::string_view name) {
    // Rejects an empty name, a leading '/', any backslash or NUL, and a second character ':'. Each
    // '/'-separated part is then checked, so "a/../b" fails while "a/..b" and "dir/" pass.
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

// Where the first central record starts, and how many records the end record lists.
struct Directory {
    std::size_t offset = 0;
    std::size_t count = 0;
};

// The end record is 22 bytes plus a comment of at most 65,535 bytes. The scan therefore runs
// backward from the last possible start and takes the last match. For example, a 100-byte archive
// is checked from offset 78 down to 0.
std::expected<Directory, UpdateError> find_directory(std::span<const std::uint8_t> archive) {
    if (archive.size() < 22) return std::unexpected(archive_error("too short"));
    std::size_t end = archive.size() - 22;
    std::size_t lowest = end > 0xffff ? end - 0xffff : 0;
    for (std::size_t at = end + 1; at-- > lowest;) {
        if (!has_signature(archive, at, kEndSignature)) continue;
        // ZIP64 (more than 65,534 entries, or sizes and offsets past 4 GiB) is refused whole:
        // read as a plain archive it would lose entries.
        if ((at >= 20 && has_signature(archive, at - 20, kZip64LocatorSignature)) ||
            read_le(archive, at + 10, 2) == 0xffff || read_le(archive, at + 8, 2) == 0xffff ||
            read_le(archive, at + 12, 4) == kZip64Marker || read_le(archive, at + 16, 4) == kZip64Marker)
            return std::unexpected(archive_error("ZIP64 archives are not supported"));
        // Offset 16 holds the directory's start, and offset 10 the total count of entries.
        return Directory{read_le(archive, at + 16, 4), read_le(archive, at + 10, 2)};
    }
    return std::unexpected(archive_error("no end of central directory"));
}

// A central record's entry, with `local_offset` where its local header is said to be.
struct Listed {
    ArchiveEntry entry;
    // The general-purpose flags, checked for encryption.
    std::uint16_t flags = 0;
    std::size_t local_offset = 0;
    // The 46-byte fixed part plus the name, extra and comment lengths, used to step to the next
    // record. If it points past the end, the next call's bounds check catches it.
    std::size_t record_length = 0;
};

std::expected<Listed, UpdateError> read_central_record(std::span<const std::uint8_t> archive, std::size_t at) {
    if (at > archive.size() || archive.size() - at < 46 || !has_signature(archive, at, kCentralSignature))
        return std::unexpected(archive_error("bad central directory entry"));
    Listed listed;
    ArchiveEntry& entry = listed.entry;
    listed.flags = static_cast<std::uint16_t>(read_le(archive, at + 8, 2));
    entry.method = static_cast<std::uint16_t>(read_le(archive, at + 10, 2));
    entry.crc = read_le(archive, at + 16, 4);
    entry.compressed_size = read_le(archive, at + 20, 4);
    entry.size = read_le(archive, at + 24, 4);
    std::size_t name_length = read_le(archive, at + 28, 2);
    listed.record_length = 46 + name_length + read_le(archive, at + 30, 2) + read_le(archive, at + 32, 2);
    listed.local_offset = read_le(archive, at + 42, 4);
    if (entry.compressed_size == kZip64Marker || entry.size == kZip64Marker || listed.local_offset == kZip64Marker)
        return std::unexpected(archive_error("ZIP64 archives are not supported"));
    // Cannot wrap, since 46 bytes from `at` were checked above.
    if (archive.size() - at - 46 < name_length) return std::unexpected(archive_error("bad entry name"));
    entry.name.assign(reinterpret_cast<const char*>(archive.data() + at + 46), name_length);
    if (!safe_name(entry.name))
        return std::unexpected(UpdateError{UpdateErrorKind::Io, "archive entry outside the folder: " + entry.name});
    if (entry.method != 0 && entry.method != 8)
        return std::unexpected(archive_error("unsupported compression of " + entry.name));
    if ((listed.flags & kEncryptedFlag) != 0) return std::unexpected(archive_error("encrypted " + entry.name));
    return listed;
}

// Checks the local header against the central record and finds where the stored bytes begin.
// `skip`: the bytes before the first local header that the offsets do not count ("PK00").
std::expected<void, UpdateError> check_local_header(std::span<const std::uint8_t> archive, Listed& listed,
                                                    std::size_t skip) {
    ArchiveEntry& entry = listed.entry;
    std::size_t at = listed.local_offset;
    // With a "PK00" prefix, offsets may not count those four bytes. The shift is stored in
    // local_offset, so the overlap check sees the real position.
    if (!has_signature(archive, at, kLocalSignature) && skip != 0) at = listed.local_offset += skip;
    if (at > archive.size() || archive.size() - at < 30 || !has_signature(archive, at, kLocalSignature))
        return std::unexpected(archive_error("bad local header of " + entry.name));
    auto flags = static_cast<std::uint16_t>(read_le(archive, at + 6, 2));
    std::size_t name_length = read_le(archive, at + 26, 2);
    // Data starts after the 30-byte fixed header, the name and the extra field.
    std::size_t data = at + 30 + name_length + read_le(archive, at + 28, 2);
    if (data > archive.size() || archive.size() - data < entry.compressed_size)
        return std::unexpected(archive_error("truncated " + entry.name));
    std::string_view local_name(reinterpret_cast<const char*>(archive.data() + at + 30), name_length);
    // With the data-descriptor flag, a zero local value is accepted because the real values follow
    // the data.
    auto agrees = [&](std::size_t field, std::uint32_t central) {
        std::uint32_t local = read_le(archive, at + field, 4);
        return local == central || ((flags & kDataDescriptorFlag) != 0 && local == 0);
    };
    // Name, method and encryption must match, as must the CRC and both sizes at offsets 14, 18 and
    // 22.
    if (local_name != entry.name || read_le(archive, at + 8, 2) != entry.method || (flags & kEncryptedFlag) != 0 ||
        !agrees(14, entry.crc) || !agrees(18, entry.compressed_size) || !agrees(22, entry.size))
        return std::unexpected(archive_error("local header disagrees with the directory for " + entry.name));
    entry.data_offset = data;
    return {};
}

// Each entry's bytes, local header to stored data, belong to it alone.
std::expected<void, UpdateError> check_no_overlap(std::vector<Listed> listed) {
    // Works on a copy sorted by header position. Each local header must start at or after the end
    // of the previous entry's data. For example, data at 30 of size 100 ends at 130, so a header
    // at 120 overlaps.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.local_offset < b.local_offset; });
    for (std::size_t i = 1; i < listed.size(); ++i) {
        const ArchiveEntry& before = listed[i - 1].entry;
        if (listed[i].local_offset < before.data_offset + before.compressed_size)
            return std::unexpected(
                archive_error("overlapping entries " + before.name + " and " + listed[i].entry.name));
    }
    return {};
}

std::expected<void, UpdateError> damaged(const ArchiveEntry& entry) {
    return std::unexpected(archive_error("damaged " + entry.name));
}

std::expected<void, UpdateError> inflate_entry(std::span<const std::uint8_t> data, const ArchiveEntry& entry,
                                               const ArchiveSink& sink) {
    z_stream stream{};
    // Negative window bits select raw deflate, with no zlib header, as ZIP stores it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::unexpected(archive_error("inflate failed"));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    std::array<std::uint8_t, 65536> out{};
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    int status = Z_OK;
    std::expected<void, UpdateError> result;
    while (status != Z_STREAM_END) {
        stream.next_out = out.data();
        // Never more than the declared size: the rest of a longer stream is not unpacked.
        stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(out.size(), entry.size - total + 1));
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        std::size_t produced = static_cast<std::size_t>(stream.next_out - out.data());
        total += produced;
        if (total > entry.size) break;
        crc = crc32(crc, out.data(), static_cast<uInt>(produced));
        // Only bytes that passed the size check reach the sink, 64 KiB at most at a time.
        if (result = sink({out.data(), produced}); !result) break;
        // No output and no input left means no further progress; the loop stops, and a stream that
        // has not ended counts as damaged.
        if (produced == 0 && stream.avail_in == 0) break;
    }
    // Runs on every path after a successful init, freeing zlib's state.
    inflateEnd(&stream);
    // A sink error, such as cancellation or a failed write, takes precedence over a damage
    // verdict.
    if (!result) return result;
    if (status != Z_STREAM_END || total != entry.size || crc != entry.crc) return damaged(entry);
    return {};
}

}  // namespace

std::expected<std::vector<ArchiveEntry>, UpdateError> read_zip_directory(std::span<const std::uint8_t> archive) {
    auto directory = find_directory(archive);
    if (!directory) return std::unexpected(directory.error());
    // The spanned form begins with "PK00" before the first local header.
    std::size_t skip = has_signature(archive, 0, 0x30304b50) ? 4 : 0;
    std::vector<Listed> listed;
    std::uint64_t total = 0;
    std::size_t at = directory->offset;
    for (std::size_t i = 0; i < directory->count; ++i) {
        auto record = read_central_record(archive, at);
        if (!record) return std::unexpected(record.error());
        at += record->record_length;
        if (auto checked = check_local_header(archive, *record, skip); !checked)
            return std::unexpected(checked.error());
        // Declared sizes are summed and checked as each entry is added, so a large total fails
        // early; inflate_entry holds each entry to its declared size.
        total += record->entry.size;
        if (total > kMaxUnpackedSize)
            return std::unexpected(archive_error("more than " + std::to_string(kMaxUnpackedSize) + " bytes unpacked"));
        listed.push_back(std::move(*record));
    }
    // Entries come out in central-directory order, not sorted by offset.
    if (auto apart = check_no_overlap(listed); !apart) return std::unexpected(apart.error());
    std::vector<ArchiveEntry> entries;
    entries.reserve(listed.size());
    for (Listed& entry : listed) entries.push_back(std::move(entry.entry));
    return entries;
}

std::expected<void, UpdateError> unpack_entry(std::span<const std::uint8_t> archive, const ArchiveEntry& entry,
                                              const ArchiveSink& sink) {
    // Within bounds, because check_local_header confirmed compressed_size bytes at data_offset.
    std::span<const std::uint8_t> data = archive.subspan(entry.data_offset, entry.compressed_size);
    if (entry.method == 8) return inflate_entry(data, entry, sink);
    // A stored entry must have equal declared sizes and a matching CRC before the sink gets its
    // bytes in one call.
    if (data.size() != entry.size || crc32(0, data.data(), static_cast<uInt>(data.size())) != entry.crc)
        return damaged(entry);
    return sink(data);
}

std::expected<std::vector<std::string>, UpdateError> unpack_zip(std::span<const std::uint8_t> archive,
                                                                const std::filesystem::path& dir,
                                                                const Cancelled& cancelled) {
    auto entries = read_zip_directory(archive);
    if (!entries) return std::unexpected(entries.error());
    // An absent callback never cancels.
    auto stopped = [&] { return cancelled && cancelled(); };
    const UpdateError cancel{UpdateErrorKind::Io, "the unpack was cancelled: the program is closing"};
    std::vector<std::string> names;
    for (const ArchiveEntry& entry : *entries) {
        if (stopped()) return std::unexpected(cancel);
        std::filesystem::path path = dir / entry.name;
        // A name ending in '/' is a folder, created with mode 0700; one that already exists is
        // accepted.
        if (entry.name.ends_with('/')) {
            if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(io_error(errno));
            names.push_back(entry.name);
            continue;
        }
        std::error_code error;
        // Parent folders are created for files whose folder entries are absent or come later.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return std::unexpected(io_error(error.value()));
        auto fd = create_new_file(path, 0600);
        if (!fd) return std::unexpected(fd.error());
        auto unpacked =
            unpack_entry(archive, entry, [&](std::span<const std::uint8_t> piece) -> std::expected<void, UpdateError> {
                if (stopped()) return std::unexpected(cancel);
                return write_all(*fd, piece);
            });
        // The descriptor is closed before the unpack error is returned.
        if (!unpacked) {
            ::close(*fd);
            return std::unexpected(unpacked.error());
        }
        // write_and_close is given no bytes, so it only closes the file; its error fails the
        // unpack.
        if (auto closed = write_and_close(*fd, {}); !closed) return std::unexpected(closed.error());
        names.push_back(entry.name);
    }
    // Lists folders and files in directory order.
    return names;
}

}  // namespace velto
