#pragma once
// Reading and unpacking a ZIP package (stored or deflated entries) into a private folder.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "updater/update_error.hpp"

namespace velto {

// More than any release unpacks to: an archive that would is refused before anything is written.
inline constexpr std::uint64_t kMaxUnpackedSize = 512u << 20;

struct ArchiveEntry {
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint32_t compressed_size = 0;
    std::uint32_t size = 0;
    std::size_t data_offset = 0;  // where the stored bytes begin in the archive
};

// The entries in archive order, each checked against its local header: a name that stays inside
// the folder, a method it can unpack, no bytes shared with another entry, and at most
// `kMaxUnpackedSize` bytes in all.
std::expected<std::vector<ArchiveEntry>, UpdateError> read_zip_directory(std::span<const std::uint8_t> archive);

// Hands the entry's unpacked bytes to `sink` piece by piece; fails when they are not exactly the
// declared size and checksum (nothing past the declared size is unpacked) or when `sink` fails.
using ArchiveSink = std::function<std::expected<void, UpdateError>(std::span<const std::uint8_t>)>;
std::expected<void, UpdateError> unpack_entry(std::span<const std::uint8_t> archive, const ArchiveEntry& entry,
                                              const ArchiveSink& sink);

// Writes every entry below `dir` (files readable and writable by the owner only) and answers
// the entry names in archive order. A refused archive fails before anything is written; what a
// damaged entry left is the caller's to remove.
// `cancelled` is asked before each entry and each piece written: once it answers true the
// unpack stops with an error (the caller removes the folder).
using Cancelled = std::function<bool()>;
std::expected<std::vector<std::string>, UpdateError> unpack_zip(std::span<const std::uint8_t> archive,
                                                                const std::filesystem::path& dir,
                                                                const Cancelled& cancelled = {});

}  // namespace velto
