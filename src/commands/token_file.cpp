/*
 * Finds, writes, reads and tidies the token file. get_token_file_path makes the local-data
 * directory owner-only and names tokens.json inside it. replace_file writes through a mkostemp
 * temporary "<path>.XXXXXX" in the same folder, flushes it and renames it over the target.
 * remove_temporary_copies deletes such temporaries by matching that same name pattern, which ties
 * the cleaner to the writer. read_token_file reads a size-capped regular file and rejects text
 * that is not UTF-8.
 */
#include "commands/token_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "app/log.hpp"
#include "posix/os_error.hpp"
#include "posix/regular_file.hpp"
#include "posix/write_fully.hpp"
#include "text/utf8.hpp"

namespace app_lib {
namespace {

// Must be called right after the failing call, before anything else can overwrite errno.
std::error_code last_error() { return {errno, std::system_category()}; }

constexpr std::size_t kTemporarySuffixLength = 6;  // the "XXXXXX" that mkostemp fills

// Example: "/d/tokens.json" becomes "/d/tokens.json.XXXXXX". mkostemp rewrites the X's in place,
// so the result must stay a writable string.
std::string temporary_template(const std::filesystem::path& path) {
    return path.string() + "." + std::string(kTemporarySuffixLength, 'X');
}

// `prefix` followed by the letters and digits that mkostemp puts in place of "XXXXXX".
bool is_temporary_name(std::string_view name, std::string_view prefix) {
    // Example with prefix "tokens.json.": "tokens.json.a1B2c3" matches. "tokens.json.tmp" does not
    // (wrong length), and neither does "tokens.json.a-b-c-" (not alphanumeric).
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kTemporarySuffixLength) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Makes the rename itself durable; a folder that cannot be flushed changes nothing for the reader.
void sync_folder(const std::filesystem::path& folder) {
    // Syncing a directory descriptor persists its entries, including the name the rename just set.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::expected<std::filesystem::path, CommandError> get_token_file_path(
    const std::expected<std::filesystem::path, velto::PathError>& data_dir) {
    // A missing data directory is the only failure this function returns; a failed create is only
    // logged.
    if (!data_dir) return std::unexpected(CommandError{CommandError::Other{"Failed to get data directory"}});
    std::error_code error;
    std::filesystem::create_directories(*data_dir, error);
    if (error) {
        velto::log_error(kCommandsLogTarget, "Failed to create data directory: " + velto::os_error_text(error));
    } else {
        // The folder holds the tokens: only its owner may look inside.
        std::filesystem::permissions(*data_dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    return *data_dir / "tokens.json";
}

std::expected<std::filesystem::path, CommandError> get_token_file_path(const velto::AppHandle& app) {
    return get_token_file_path(velto::app_local_data_dir(app));
}

std::expected<void, std::error_code> replace_file(const std::filesystem::path& path, std::string_view text) {
    std::string temporary = temporary_template(path);
    // mkostemp creates the file exclusively, readable and writable by its owner only, and writes
    // the chosen name back into `temporary`.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::unexpected(last_error());
    // Every failure after creation unlinks the temporary, so a failed save leaves only the old
    // file.
    auto fail = [&](std::error_code error) -> std::expected<void, std::error_code> {
        ::unlink(temporary.c_str());
        return std::unexpected(error);
    };
    // The data is flushed before the rename, so the new name never points at unwritten bytes.
    // errno is captured before close can change it.
    if (velto::write_fully(fd, text) != 0 || ::fsync(fd) != 0) {
        std::error_code error = last_error();
        ::close(fd);
        return fail(error);
    }
    // close can report write errors that were deferred, so its failure also fails the save.
    if (::close(fd) != 0) return fail(last_error());
    // rename replaces the target in one step only within one file system, which is why the
    // temporary sits beside `path`.
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(last_error());
    sync_folder(path.parent_path());
    return {};
}

std::expected<std::string, std::string> read_token_file(const std::filesystem::path& path) {
    // A missing file gets a short message of its own. Every other read error is worded with the
    // size cap.
    auto text = velto::read_regular_file(path, kMaxTokenFileSize);
    if (!text && text.error().kind == velto::FileReadError::Kind::Missing)
        return std::unexpected("File does not exist");
    const std::string read_error = "Error while reading the token.json file: ";
    if (!text) return std::unexpected(read_error + velto::file_read_error_text(text.error(), kMaxTokenFileSize));
    // Text that is not valid UTF-8 is refused here, before any parsing.
    if (!velto::is_valid_utf8(*text)) return std::unexpected(read_error + "stream did not contain valid UTF-8");
    return std::move(*text);
}

void remove_temporary_copies(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".";
    std::error_code error;
    // With an error code, a folder that cannot be listed yields no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        std::string name = entry.path().filename().string();
        // Only regular files that are not links are unlinked. A failed unlink is passed over.
        if (!is_temporary_name(name, prefix) || !entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        ::unlink(entry.path().c_str());
    }
}

}  // namespace app_lib
