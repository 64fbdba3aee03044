#include "app/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>

#include "posix/os_error.hpp"
#include "posix/write_fully.hpp"

namespace velto {
namespace {

struct Logger {
    LogConfig config;
    int file = -1;
    std::mutex write_lock;
    // The logger this one replaced, silenced but kept until the process ends.
    Logger* replaced = nullptr;

    ~Logger() {
        if (file >= 0) ::close(file);
    }
};

// The one piece of process-wide state: the installed logger. Loggers are never freed while
// the process runs, so a reader on another thread can never see a dangling one; each keeps
// the one it replaced, so all of them stay reachable from here until the process ends.
std::atomic<Logger*> current_logger{nullptr};

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
        case Level::Off: return "OFF";
        case Level::Error: return "ERROR";
        case Level::Warn: return "WARN";
        case Level::Info: return "INFO";
        case Level::Debug: return "DEBUG";
        case Level::Trace: return "TRACE";
    }
    return "OFF";
}

namespace {

void append_escaped(std::string& line, std::string_view message) {
    constexpr char kHex[] = "0123456789abcdef";
    for (char c : message) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line.push_back(c);
        } else if (c == '\n') {
            line.append("\\n");
        } else if (c == '\r') {
            line.append("\\r");
        } else if (c == '\t') {
            line.append("\\t");
        } else {
            line.append("\\x").push_back(kHex[byte >> 4]);
            line.push_back(kHex[byte & 0x0F]);
        }
    }
}

}  // namespace

std::string format_log_line(std::chrono::system_clock::time_point when, std::string_view target, Level level,
                            std::string_view message) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "[%04d-%02d-%02d][%02d:%02d:%02d]", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::string line;
    std::string_view name = level_name(level);
    line.reserve(32 + target.size() + name.size() + message.size());
    line.append(stamp).append("[").append(target).append("][").append(name).append("] ");
    append_escaped(line, message);
    line.push_back('\n');
    return line;
}

std::expected<int, std::string> open_log_file(const std::filesystem::path& dir, const std::string& file_name,
                                              std::uintmax_t max_file_size) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return std::unexpected(os_error_text(error));
    // The folder itself, never a link standing in its place.
    int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        if (errno == ELOOP || errno == ENOTDIR) return kNoLogFile;
        return std::unexpected(os_error_text(errno));
    }
    std::string name = file_name + ".log";
    // A file with another name elsewhere (a hard link) would be written through that name.
    auto usable = [](const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; };
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!usable(info)) {
            ::close(folder);
            return kNoLogFile;
        }
        if (static_cast<std::uintmax_t>(info.st_size) > max_file_size && ::unlinkat(folder, name.c_str(), 0) != 0) {
            int unlink_error = errno;
            ::close(folder);
            return std::unexpected(os_error_text(unlink_error));
        }
    }
    // Whatever took the name since: a link is not followed, a FIFO is not waited on.
    int fd = ::openat(folder, name.c_str(),
                      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    int open_error = errno;
    ::close(folder);
    if (fd < 0) {
        if (open_error == ELOOP || open_error == ENXIO || open_error == EISDIR) return kNoLogFile;
        return std::unexpected(os_error_text(open_error));
    }
    if (::fstat(fd, &info) != 0 || !usable(info)) {
        ::close(fd);
        return kNoLogFile;
    }
    return fd;
}

std::expected<void, std::string> install_logger(const LogConfig& config) {
    auto logger = std::make_unique<Logger>();
    logger->config = config;
    if (!config.file_dir.empty()) {
        auto fd = open_log_file(config.file_dir, config.file_name, config.max_file_size);
        if (!fd) return std::unexpected(fd.error());
        logger->file = *fd;
        if (*fd == kNoLogFile && config.to_stdout) {
            std::string path = (config.file_dir / (config.file_name + ".log")).string();
            write_fully(STDOUT_FILENO, format_log_line(std::chrono::system_clock::now(), "velto::log", Level::Warn,
                                                       "Log file not used: not a regular file: " + path));
        }
    }
    Logger* previous = current_logger.exchange(logger.get());
    logger.release()->replaced = previous;
    if (previous != nullptr) {
        // Close its file but keep the object: another thread may still hold the pointer.
        std::lock_guard lock(previous->write_lock);
        if (previous->file >= 0) ::close(previous->file);
        previous->file = -1;
        previous->config.to_stdout = false;
    }
    return {};
}

bool log_enabled(Level level, std::string_view target) {
    Logger* logger = current_logger.load();
    if (logger == nullptr || level == Level::Off || level > logger->config.max_level) return false;
    return logger->config.filter == nullptr || logger->config.filter(level, target);
}

void log(Level level, std::string_view target, std::string_view message) {
    if (!log_enabled(level, target)) return;
    Logger* logger = current_logger.load();
    std::string line = format_log_line(std::chrono::system_clock::now(), target, level, message);
    std::lock_guard lock(logger->write_lock);
    // A lost record never stops the program.
    if (logger->config.to_stdout) write_fully(STDOUT_FILENO, line);
    if (logger->file >= 0) write_fully(logger->file, line);
}

}  // namespace velto
