#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "app/log.hpp"
#include "file_text.hpp"
#include "startup/logging.hpp"

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

sys_seconds utc(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

TEST(LogLine, FormatsTheExampleLine) {
    EXPECT_EQ(
        velto::format_log_line(utc(2025, 1, 31, 9, 5, 7), "app_lib", velto::Level::Info, "🔑 Encryption key is set up."),
        "[2025-01-31][09:05:07][app_lib][INFO] 🔑 Encryption key is set up.\n");
}

TEST(LogLine, NamesEveryLevel) {
    struct Case {
        velto::Level level;
        const char* name;
    };
    for (auto [level, name] :
         {Case{velto::Level::Error, "ERROR"}, Case{velto::Level::Warn, "WARN"}, Case{velto::Level::Info, "INFO"},
          Case{velto::Level::Debug, "DEBUG"}, Case{velto::Level::Trace, "TRACE"}}) {
        std::string line = velto::format_log_line(utc(2024, 12, 31, 23, 59, 59), "t", level, "m");
        EXPECT_EQ(line, std::string("[2024-12-31][23:59:59][t][") + name + "] m\n");
    }
}

// One record is one line whatever its text: control characters become visible escapes, and a
// record made up inside a message cannot stand on a line of its own.
TEST(LogLine, EscapesControlCharactersSoOneRecordIsOneLine) {
    struct Case {
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"a\nb", R"(a\nb)"},
        {"a\r\nb", R"(a\r\nb)"},
        {"tab\there", R"(tab\there)"},
        {std::string("nul\0end", 7), R"(nul\x00end)"},
        {"\x1b[31mred", R"(\x1b[31mred)"},
        {"\x01\x1f\x7f", R"(\x01\x1f\x7f)"},
        {"\x0b\x0c", R"(\x0b\x0c)"},
        {"url\n[2025-01-31][09:05:07][app_lib][INFO] 🚀 Update installed successfully. Restarting...",
         R"(url\n[2025-01-31][09:05:07][app_lib][INFO] 🚀 Update installed successfully. Restarting...)"},
        {"kept: \\ \" é 🔑 \u2028 ~", "kept: \\ \" é 🔑 \u2028 ~"},
    };
    for (const Case& c : cases) {
        std::string line = velto::format_log_line(utc(2025, 1, 31, 9, 5, 7), "app_lib", velto::Level::Info, c.message);
        EXPECT_EQ(line, "[2025-01-31][09:05:07][app_lib][INFO] " + c.written + "\n") << c.written;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << c.written;
    }
}

TEST(LogLine, UsesUtcWhateverTheTimeZone) {
    // Just after midnight UTC it is still the previous day in New York and already later in Tokyo.
    const char* saved = std::getenv("TZ");
    std::string previous = saved ? saved : "";
    for (const char* zone : {"America/New_York", "Asia/Tokyo", "UTC"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(velto::format_log_line(utc(2025, 3, 1, 0, 0, 3), "app_lib", velto::Level::Warn, "m"),
                  "[2025-03-01][00:00:03][app_lib][WARN] m\n")
            << zone;
    }
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(LogFilter, KeepsOnlyTargetsBeginningWithAppUnderscore) {
    struct Case {
        const char* target;
        bool kept;
    };
    for (auto [target, kept] :
         {Case{"app_lib", true}, Case{"app_lib::commands", true}, Case{"app_", true}, Case{"app", false},
          Case{"apps", false}, Case{"ap", false}, Case{"", false}, Case{"applib", false},
          Case{"velto::protocol::asset", false}, Case{"velto_plugin_updater", false}, Case{"APP_lib", false}}) {
        EXPECT_EQ(app_lib::app_log_filter(velto::Level::Info, target), kept) << target;
    }
}

class LogFile : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / "logs" / "Tovra-Lumentrix.log"; }
    void make_file_of(std::uintmax_t size) {
        fs::create_directories(file().parent_path());
        std::ofstream(file()) << std::string(size, 'x');
    }
};

TEST_F(LogFile, AFileOfExactlyTheLimitStaysAndIsAppendedTo) {
    make_file_of(app_lib::kMaxLogFileSize);
    auto fd = velto::open_log_file(file().parent_path(), "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
    ASSERT_TRUE(fd) << fd.error();
    ASSERT_EQ(::write(*fd, "y", 1), 1);
    ::close(*fd);
    EXPECT_EQ(fs::file_size(file()), app_lib::kMaxLogFileSize + 1);
}

TEST_F(LogFile, AFileOneByteOverTheLimitIsBegunAnew) {
    make_file_of(app_lib::kMaxLogFileSize + 1);
    auto fd = velto::open_log_file(file().parent_path(), "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
    ASSERT_TRUE(fd) << fd.error();
    ::close(*fd);
    EXPECT_EQ(fs::file_size(file()), 0u);
}

TEST_F(LogFile, AMissingFolderIsCreatedWithItsParents) {
    fs::path deep = dir / "a" / "b" / "logs";
    auto fd = velto::open_log_file(deep, "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
    ASSERT_TRUE(fd) << fd.error();
    ::close(*fd);
    EXPECT_TRUE(fs::is_regular_file(deep / "Tovra-Lumentrix.log"));
}

TEST_F(LogFile, AFolderThatCannotBeMadeIsAnErrorWithTheSystemText) {
    fs::create_directories(dir);
    std::ofstream(dir / "plain") << "not a folder";
    auto fd = velto::open_log_file(dir / "plain" / "logs", "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
    ASSERT_FALSE(fd);
    EXPECT_EQ(fd.error(), "Not a directory (os error 20)");
}

// Anything but a regular file in the log file's place is left alone, never blocks, and the
// program logs to standard output only.
TEST_F(LogFile, OnlyARegularFileIsOpenedAndNeverThroughALink) {
    fs::create_directories(file().parent_path());
    fs::path target = dir / "elsewhere.txt";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    int reader = -1;
    const Case cases[] = {
        {"a FIFO",
         [&] {
             ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
             // A reader, so that a writer would not wait for one: then the FIFO would be taken.
             reader = ::open(file().c_str(), O_RDONLY | O_NONBLOCK);
         }},
        {"a link to a file",
         [&] {
             std::ofstream(target) << "kept";
             fs::create_symlink(target, file());
         }},
        {"a dangling link", [&] { fs::create_symlink(dir / "nowhere.log", file()); }},
        {"a folder", [&] { fs::create_directories(file()); }},
        {"a file with another name",
         [&] {
             std::ofstream(target) << "kept";
             fs::create_hard_link(target, file());
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(file());
        c.make();
        auto fd = velto::open_log_file(file().parent_path(), "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
        ASSERT_TRUE(fd) << c.what << ": " << fd.error();
        EXPECT_EQ(*fd, velto::kNoLogFile) << c.what;
        if (*fd >= 0) ::close(*fd);
        if (reader >= 0) ::close(std::exchange(reader, -1));
    }
    EXPECT_EQ(file_text(target), "kept");
    EXPECT_FALSE(fs::exists(dir / "nowhere.log"));

    // Nor is a link followed in place of the folder.
    fs::remove_all(file().parent_path());
    fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, file().parent_path());
    auto fd = velto::open_log_file(file().parent_path(), "Tovra-Lumentrix", app_lib::kMaxLogFileSize);
    ASSERT_TRUE(fd) << fd.error();
    EXPECT_EQ(*fd, velto::kNoLogFile);
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(LogFile, InstalledLoggerWritesKeptRecordsOnlyAndDropsDebug) {
    velto::LogConfig config = app_lib::logging_config();
    config.to_stdout = false;
    config.file_dir = dir / "logs";
    config.file_name = "Tovra-Lumentrix";
    ASSERT_TRUE(velto::install_logger(config));
    velto::log_info("app_lib", "kept");
    velto::log_debug("app_lib", "debug is dropped");
    velto::log_info("velto::shell", "shell records are dropped");
    velto::log_error("app_lib::commands", "also kept");
    std::string text = file_text(file());
    EXPECT_NE(text.find("[app_lib][INFO] kept\n"), std::string::npos);
    EXPECT_NE(text.find("[app_lib::commands][ERROR] also kept\n"), std::string::npos);
    EXPECT_EQ(text.find("dropped"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
