// A package's bytes through the ZIP reader and the unpacking of every entry it lists, as the
// installer step unpacks a ZIP, into memory instead of files.

#include <algorithm>
#include <utility>
#include <vector>

#include "fuzz_check.hpp"
#include "updater/zip_archive.hpp"

namespace {

// True for a relative name whose slash-separated parts are never exactly "..". For example,
// "a/../b" fails at its second part, while "a/..b" and "a//b" pass.
bool stays_inside(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    while (!name.empty()) {
        std::size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") return false;
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> archive(data, size);
    auto entries = velto::read_zip_directory(archive);
    if (!entries) {
        fuzz_require(!entries.error().details.empty(), "a refusal says why");
        return 0;
    }
    std::uint64_t declared = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const velto::ArchiveEntry& entry : *entries) {
        fuzz_require(stays_inside(entry.name), "an entry stays inside the folder");
        // data_offset is checked against size before the subtraction, so adding compressed_size to
        // the offset cannot overflow.
        fuzz_require(entry.data_offset <= size && size - entry.data_offset >= entry.compressed_size,
                     "an entry's bytes are inside the archive");
        declared += entry.size;
        spans.emplace_back(entry.data_offset, entry.data_offset + entry.compressed_size);
        std::uint64_t unpacked = 0;
        // The callback only counts the bytes it receives, so even an unpack that fails partway
        // must stay within the declared size.
        auto done = velto::unpack_entry(
            archive, entry, [&](std::span<const std::uint8_t> piece) -> std::expected<void, velto::UpdateError> {
                unpacked += piece.size();
                return {};
            });
        fuzz_require(unpacked <= entry.size, "nothing past the declared size is unpacked");
        if (done)
            fuzz_require(unpacked == entry.size, "an unpacked entry has its declared size");
        else
            fuzz_require(!done.error().details.empty(), "a damaged entry says why");
    }
    // The declared sizes of all entries are summed in 64 bits and compared with the bound once,
    // after the loop.
    fuzz_require(declared <= velto::kMaxUnpackedSize, "the archive unpacks to no more than the bound");
    // After sorting by start, each span must begin at or after the end of the one before it. A
    // preceding empty span, whose start equals its end, is exempt, so zero-length entries may
    // share an offset.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        fuzz_require(spans[i].first >= spans[i - 1].second || spans[i - 1].first == spans[i - 1].second,
                     "no two entries share bytes");
    return 0;
}
