/*
 * Tests the app-data command and the Linux system facts it reads. A FakeSystemInfo feeds chosen
 * adapters, an OS version and a user name into app_lib::get_app_data, and answer turns the result
 * into one string, so each case compares a single text. The later tests use the real
 * linux_system_info. They cover the order in which the user name is looked up (set through
 * ScopedEnv), kernel release parsing by numeric_release, the adapter chosen against
 * /sys/class/net, a forked child in a fresh network namespace, and run_program's exit codes and
 * captured streams.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "commands/app_data.hpp"
#include "fake_system_info.hpp"
#include "log_capture.hpp"
#include "platform/linux/linux_services.hpp"
#include "platform/platform.hpp"
#include "scoped_env.hpp"

namespace {

using velto::HardwareAddress;
using velto::UserNameError;

// Folds both outcomes into one string. Success serializes the data, and failure maps the error to
// the text the command ends with, so the tests need no branch on which one they expect.
std::string answer(velto::SystemInfo& system) {
    auto data = app_lib::get_app_data(system);
    return data ? app_lib::serialize_app_data(*data) : app_lib::app_data_error_to_shell_error(data.error());
}

TEST(AppData, AnswersTheFactsInTheFixedKeyOrder) {
    FakeSystemInfo system;
    // The all-zero first adapter is passed over. The second is the first non-zero one and is the
    // one reported, so the third never shows.
    system.adapters =
        std::vector<HardwareAddress>{{0, 0, 0, 0, 0, 0}, {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}, {1, 2, 3, 4, 5, 6}};
    system.version = "6.1.0";
    // A quote and a trailing backslash check the JSON escaping: the expected text carries \" and
    // \\.
    system.name = std::string("o\"brien\\");
    LogCapture log;
    // The key order is fixed: app_version, os_name, os_version, os_type, mac_address, username.
    // os_name and os_type are not set on the fake.
    EXPECT_EQ(answer(system), R"({"app_version":"2.2.3","os_name":"linux","os_version":"6.1.0","os_type":"Linux",)"
                              R"("mac_address":"0A:1B:2C:3D:4E:5F","username":"o\"brien\\"})");
    // On success two INFO records are logged, the start and then the completion.
    EXPECT_EQ(log.records(),
              (std::vector<std::string>{"[app_lib::commands][INFO] Starting get_app_data command",
                                        "[app_lib::commands][INFO] Successfully completed get_app_data command"}));
}

TEST(AppData, NoNamedAdapterIsNullAndNoVersionIsUnknown) {
    FakeSystemInfo system;
    // A lone all-zero adapter counts as no adapter and gives JSON null. A missing version becomes
    // the string Unknown, and an empty name stays "".
    system.adapters = std::vector<HardwareAddress>{{0, 0, 0, 0, 0, 0}};
    system.version = std::nullopt;
    system.name = std::string();
    EXPECT_EQ(answer(system), R"({"app_version":"2.2.3","os_name":"linux","os_version":"Unknown","os_type":"Linux",)"
                              R"("mac_address":null,"username":""})");
    // Each byte becomes two uppercase hex digits, zero-padded and joined by colons: 0x0f gives 0F
    // and 1 gives 01.
    EXPECT_EQ(app_lib::format_mac_address({0, 0x0f, 0xa0, 0, 0xff, 1}), "00:0F:A0:00:FF:01");
}

// Each case fails one lookup. The text gets the plugin-initialization prefix, and only the start
// record is logged because the command ends before completion.
TEST(AppData, FailuresEndTheCommandWithTheirText) {
    struct Case {
        std::expected<std::vector<HardwareAddress>, std::string> adapters;
        std::expected<std::string, UserNameError> name;
        const char* text;
    };
    const std::vector<HardwareAddress> none;
    // The OS text of an adapter failure is not passed on; it is reported as an internal API error.
    // A NotUnicode name is quoted with its raw value escaped, so the byte 0xFF shows as \xFF, the
    // quote as \" and the newline as \n.
    for (const auto& [adapters, name, text] : {
             Case{std::unexpected("Cannot allocate memory (os error 12)"), std::string("ada"),
                  "failed to initialize plugin `app_data`: Failed to get MAC address: Internal API error"},
             Case{none, std::unexpected(UserNameError{UserNameError::Kind::NotPresent, {}}),
                  "failed to initialize plugin `app_data`: Failed to get username: environment variable not found"},
             Case{none, std::unexpected(UserNameError{UserNameError::Kind::NotUnicode, "ad\xFF\"a\n"}),
                  "failed to initialize plugin `app_data`: Failed to get username: environment variable was not valid "
                  "unicode: \"ad\\xFF\\\"a\\n\""},
         }) {
        // A fresh fake and log capture on each pass keep one case's records out of the next.
        FakeSystemInfo system;
        system.adapters = adapters;
        system.name = name;
        LogCapture log;
        EXPECT_EQ(answer(system), text);
        EXPECT_EQ(log.records(), std::vector<std::string>{"[app_lib::commands][INFO] Starting get_app_data command"});
    }
}

// USERNAME is read first, then USER, then the password entry of the running account.
TEST(LinuxSystemInfo, UserNameComesFromUsernameThenUserThenThePasswordEntry) {
    auto system = velto::linux_system_info();
    {
        ScopedEnv username("USERNAME", "");
        ScopedEnv user("USER", "other");
        // An empty USERNAME still wins, so USER is never consulted.
        EXPECT_EQ(system->user_name().value_or("?"), "");
        auto data = app_lib::get_app_data(*system);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->username, "");
    }
    {
        // Both kinds of quote survive into the data, and the serializer escapes only the double
        // quotes.
        ScopedEnv username("USERNAME", "d'Arc \"Jeanne\"");
        auto data = app_lib::get_app_data(*system);
        ASSERT_TRUE(data);
        EXPECT_NE(app_lib::serialize_app_data(*data).find(R"("username":"d'Arc \"Jeanne\""})"), std::string::npos);
    }
    {
        ScopedEnv username("USERNAME", std::nullopt);
        ScopedEnv user("USER", "from-user");
        EXPECT_EQ(system->user_name().value_or("?"), "from-user");
    }
    {
        // With both variables unset the name comes from the password entry. It is only checked for
        // being non-empty, since it depends on who runs the tests.
        ScopedEnv username("USERNAME", std::nullopt);
        ScopedEnv user("USER", std::nullopt);
        auto name = system->user_name();
        ASSERT_TRUE(name);
        EXPECT_FALSE(name->empty());
    }
    {
        // A value that is not valid unicode is an error of kind NotUnicode, and it keeps the raw
        // bytes.
        ScopedEnv username("USERNAME", "bad\xC3");
        auto name = system->user_name();
        ASSERT_FALSE(name);
        EXPECT_EQ(name.error().kind, UserNameError::Kind::NotUnicode);
        EXPECT_EQ(name.error().value, "bad\xC3");
    }
}

TEST(LinuxSystemInfo, ReportsTheKernelVersionNumber) {
    auto version = velto::linux_system_info()->os_version();
    ASSERT_TRUE(version);
    // The live version must already be numeric, so parsing it again gives the same value.
    EXPECT_EQ(velto::numeric_release(*version), version);
    struct Case {
        const char* release;
        std::optional<std::string> number;
    };
    // numeric_release keeps the leading run of digits and dots and drops a trailing dot.
    // 6.1.0-18-amd64 stops at the dash and gives 6.1.0, and 4.19. gives 4.19. A release that does
    // not start with a digit gives nothing.
    for (const auto& [release, number] :
         {Case{"6.1.0-18-amd64", "6.1.0"}, Case{"5.15.153.1-microsoft-standard-WSL2", "5.15.153.1"},
          Case{"6.8.0", "6.8.0"}, Case{"4.19.", "4.19"}, Case{"rc1", std::nullopt}, Case{"", std::nullopt},
          Case{".5", std::nullopt}}) {
        EXPECT_EQ(velto::numeric_release(release), number) << release;
    }
}

// The OS plugin's version and `os_version` read the kernel release alike: digits and dots,
// without the dots that end them.
TEST(LinuxSystemInfo, TheOsPluginReportsTheSameKernelVersionNumber) {
    // On this machine both readers must agree. An absent os_version compares as the empty string.
    EXPECT_EQ(velto::platform::os_facts().version, velto::linux_system_info()->os_version().value_or(""));
    struct Case {
        const char* release;
        std::optional<std::string> number;
    };
    // Every dot that ends the numeric run is dropped, even several in a row: 6.. gives 6, and
    // 6.1.0.-rt5 gives 6.1.0. A lone dot or a leading dash gives nothing.
    for (const auto& [release, number] :
         {Case{"6.1.", "6.1"}, Case{"6.1.0.-rt5", "6.1.0"}, Case{"6..", "6"}, Case{"6.1.0..x", "6.1.0"},
          Case{".", std::nullopt}, Case{"-6.1", std::nullopt}}) {
        EXPECT_EQ(velto::numeric_release(release), number) << release;
    }
}

TEST(LinuxSystemInfo, TheFirstAdapterWithANonZeroAddressWins) {
    // The kernel's own list: adapters by index, each with its address.
    std::map<int, std::string> by_index;
    // Builds the expected answer on its own from sysfs: each interface's ifindex and address,
    // ordered by index through the map.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net")) {
        std::ifstream index_file(entry.path() / "ifindex"), address_file(entry.path() / "address");
        int index = 0;
        std::string address;
        // Interfaces whose files cannot be read are left out.
        if (index_file >> index && address_file >> address) by_index[index] = address;
    }
    std::optional<std::string> expected;
    for (auto& [index, address] : by_index) {
        // Skips addresses shorter than the 17 characters of six colon-joined pairs, and skips
        // all-zero ones, so the first non-zero adapter by index wins.
        if (address.size() < 17 || address.substr(0, 17) == "00:00:00:00:00:00") continue;
        // The command reports uppercase hex, so the sysfs text is uppercased before the compare.
        std::transform(address.begin(), address.end(), address.begin(), ::toupper);
        expected = address.substr(0, 17);
        break;
    }
    auto system = velto::linux_system_info();
    auto data = app_lib::get_app_data(*system);
    ASSERT_TRUE(data);
    // When no adapter qualifies, both sides are empty optionals.
    EXPECT_EQ(data->mac_address, expected);
}

TEST(LinuxSystemInfo, LoopbackOnlyNetworkNamespaceAnswersNullMacAddress) {
    int out[2];
    // The pipe carries the child's answer, or a skip reason, back to the parent. Only the child
    // changes namespace, so the test process keeps its own.
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        // A new network namespace holds only a loopback adapter, whose address is all zeros.
        if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
            // If neither a plain unshare nor one with a user namespace works, the child reports a
            // reason prefixed with skip: instead of failing.
            std::string reason = std::string("skip: ") + std::strerror(errno);
            (void)!::write(out[1], reason.data(), reason.size());
            ::_exit(0);
        }
        auto system = velto::linux_system_info();
        auto data = app_lib::get_app_data(*system);
        // Builds the same success-or-error string as answer. _exit then ends the child without
        // running the forked test runner's exit handlers.
        std::string text =
            data ? app_lib::serialize_app_data(*data) : app_lib::app_data_error_to_shell_error(data.error());
        (void)!::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    // Reads until end of file, which comes once the child exits. The parent closed its own write
    // end first; otherwise read would never see end of file.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    // Reaps the child so it does not linger.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A skip reason turns into a skipped test. Otherwise the answer must hold a null mac_address
    // and start with the fixed leading keys, leaving os_version open.
    if (text.starts_with("skip: ")) GTEST_SKIP() << "no network namespace can be made here (" << text.substr(6) << ")";
    EXPECT_NE(text.find(R"(,"mac_address":null,)"), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with(R"({"app_version":"2.2.3","os_name":"linux","os_version":")")) << text;
}

TEST(LinuxSystemInfo, RunsProgramsWithArgumentArraysAndCapturedOutput) {
    auto system = velto::linux_system_info();
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        int exit_code;
        std::string out, err;
    };
    // Arguments go as an array, not through a shell: spaces, the semicolon and $(id) come back
    // verbatim. cat sees an empty standard input and exits at once. A program killed by a signal
    // reports exit code -1.
    for (const auto& c : {
             Case{"printf", {"%s|%s", "a b", "c;d $(id)"}, 0, "a b|c;d $(id)", ""},
             Case{"sh", {"-c", "echo out; echo err >&2; exit 3"}, 3, "out\n", "err\n"},
             Case{"cat", {}, 0, "", ""},  // standard input is empty
             Case{"sh", {"-c", "kill -TERM $$"}, -1, "", ""},
         }) {
        auto output = system->run_program(c.program, c.arguments);
        ASSERT_TRUE(output) << c.program << ": " << output.error();
        EXPECT_EQ(output->exit_code, c.exit_code) << c.program;
        EXPECT_EQ(output->out, c.out) << c.program;
        EXPECT_EQ(output->err, c.err) << c.program;
    }
    // 300000 bytes on each stream at once must both come back whole. This checks that the two
    // pipes are drained together rather than one after the other.
    auto big = system->run_program("sh", {"-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2"});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->out.size(), 300000u);
    EXPECT_EQ(big->err.size(), 300000u);

    // A program that cannot be found is an error carrying the OS text and code, not an exit code.
    auto missing = system->run_program("wmic-not-installed", {"/?"});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");
}

}  // namespace
