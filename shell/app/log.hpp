#pragma once
// Process-wide log facility: levels, targets, a target filter, standard output and a file.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace velto {

enum class Level { Off = 0, Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

std::string_view level_name(Level level);

// Answers whether a record with this level and target is kept.
using TargetFilter = bool (*)(Level level, std::string_view target);

struct LogConfig {
    Level max_level = Level::Info;
    TargetFilter filter = nullptr;
    bool to_stdout = true;
    std::filesystem::path file_dir;  // empty: no file output
    std::string file_name;           // without ".log"
    std::uintmax_t max_file_size = 0;
};

// One line, LF-terminated, with the date and time in UTC:
// [2025-01-31][09:05:07][app_lib][INFO] message
// Control characters in the message (C0 and DEL) are written as visible escapes ("\n", "\r",
// "\t", "\x1b"), so that no text from outside can end the record or forge another.
std::string format_log_line(std::chrono::system_clock::time_point when, std::string_view target, Level level,
                            std::string_view message);

// What open_log_file answers when something other than a regular file (a FIFO, a device, a
// link, a folder) has the log file's name: it is left alone and no file is written.
inline constexpr int kNoLogFile = -1;

// Prepares the log file: creates the folder with its parents, deletes a file larger than
// max_file_size, opens it for appending without following a link or blocking. Answers the open
// file descriptor, kNoLogFile, or the error's text.
std::expected<int, std::string> open_log_file(const std::filesystem::path& dir, const std::string& file_name,
                                              std::uintmax_t max_file_size);

// Installs the process-wide logger; the previous one, if any, is closed. Without a usable log
// file it logs to standard output only, and says so there.
std::expected<void, std::string> install_logger(const LogConfig& config);

// True when a record of this level and target would be written.
bool log_enabled(Level level, std::string_view target);

// Writes a record from any thread; records that are dropped cost no formatting.
void log(Level level, std::string_view target, std::string_view message);

inline void log_error(std::string_view target, std::string_view message) { log(Level::Error, target, message); }
inline void log_warn(std::string_view target, std::string_view message) { log(Level::Warn, target, message); }
inline void log_info(std::string_view target, std::string_view message) { log(Level::Info, target, message); }
inline void log_debug(std::string_view target, std::string_view message) { log(Level::Debug, target, message); }

}  // namespace velto
