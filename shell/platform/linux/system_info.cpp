/*
 * Answers system questions on Linux: the hardware addresses of the network adapters, the kernel
 * release cut to its numeric part, the current user's name and the output of a child program. To
 * run a program, it opens two close-on-exec pipes and spawns the child with stdin from /dev/null
 * and stdout and stderr on the pipes. It then closes this process's write ends, drains both pipes
 * together and only after that reaps the child. Fd closes its descriptor when destroyed, so an
 * early return releases whatever was opened.
 */
#include "platform/linux/linux_services.hpp"

#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "posix/os_error.hpp"
#include "posix/spawn.hpp"
#include "text/utf8.hpp"

namespace velto {
namespace {

// Owns one descriptor, with -1 meaning none; reset marks it -1 after closing, so a second reset or
// the destructor never closes it twice.
struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// Both ends are close-on-exec, so a spawned child keeps only the copies that dup2 places on its
// stdout and stderr, which do not carry the flag. On failure neither Fd is set and both stay -1.
struct Pipe {
    Fd read, write;
    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read.fd = ends[0];
        write.fd = ends[1];
        return true;
    }
};

// Reads both pipes to their end, whichever the program fills first.
void drain(Fd& out_fd, std::string& out, Fd& err_fd, std::string& err) {
    char buffer[4096];
    while (out_fd.fd >= 0 || err_fd.fd >= 0) {
        // A reset end has fd -1, which poll skips and reports with revents 0, so only pipes still
        // open are waited on.
        pollfd fds[2] = {{out_fd.fd, POLLIN, 0}, {err_fd.fd, POLLIN, 0}};
        // Waits with no timeout. An interrupted wait is retried; any other poll failure returns
        // with what was read so far.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            Fd& fd = i == 0 ? out_fd : err_fd;
            // Any event counts, including POLLHUP with no data left. The read then returns 0 and
            // the pipe is reset.
            if (fd.fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
            // Zero is end of file. A failed read other than EINTR also drops that pipe, so a pipe
            // stuck in error cannot keep the loop turning.
            if (n > 0)
                (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                fd.reset();
        }
    }
}

// An unset variable gives nullopt; a set but empty one gives an empty string, which the caller
// then accepts as the name.
std::optional<std::string> env_value(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Looks up the effective user id. A failed lookup, no entry or an entry without a name all give
// nullopt.
std::optional<std::string> password_entry_name() {
    // sysconf answers -1 when there is no fixed limit; the buffer then falls back to 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_name == nullptr)
        return std::nullopt;
    return std::string(found->pw_name);
}

class LinuxSystemInfo : public SystemInfo {
public:
    // Adds one address per AF_PACKET entry, that is per link-layer interface. The array is
    // value-initialised, so a shorter address is zero-padded, a longer one is cut to the array's
    // size, and an interface with sll_halen 0 comes out all zero.
    std::expected<std::vector<HardwareAddress>, std::string> adapter_addresses() override {
        ifaddrs* list = nullptr;
        // The errno text becomes the error; freeifaddrs runs only after a successful call.
        if (::getifaddrs(&list) != 0) return std::unexpected(os_error_text(errno));
        std::vector<HardwareAddress> addresses;
        for (ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
            if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_PACKET) continue;
            const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
            HardwareAddress address{};
            std::size_t length = std::min<std::size_t>(link->sll_halen, address.size());
            std::copy_n(link->sll_addr, length, address.begin());
            addresses.push_back(address);
        }
        ::freeifaddrs(list);
        return addresses;
    }

    // Passes the uname release through numeric_release, for example "6.5.0-14-generic" becomes
    // "6.5.0". It gives nullopt when uname fails or the release has no leading number.
    std::optional<std::string> os_version() override {
        utsname names{};
        if (::uname(&names) != 0) return std::nullopt;
        return numeric_release(names.release);
    }

    // USERNAME is tried before USER, and USER before the password entry; the first name found is
    // final. A name that is not valid UTF-8 is returned inside the NotUnicode error instead of
    // falling back to the next source.
    std::expected<std::string, UserNameError> user_name() override {
        std::optional<std::string> name = env_value("USERNAME");
        if (!name) name = env_value("USER");
        if (!name) name = password_entry_name();
        if (!name) return std::unexpected(UserNameError{UserNameError::Kind::NotPresent, {}});
        if (!is_valid_utf8(*name)) return std::unexpected(UserNameError{UserNameError::Kind::NotUnicode, *name});
        return *name;
    }

    std::expected<ProgramOutput, std::string> run_program(const std::string& program,
                                                          const std::vector<std::string>& arguments) override {
        Pipe out, err;
        // errno is read right after the failing open; an already opened pipe is closed by its Fds
        // on return.
        if (!out.open() || !err.open()) return std::unexpected(os_error_text(errno));

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdin reads /dev/null, so a program that waits for input sees end of file
        // instead of sharing this process's stdin.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out.write.fd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err.write.fd, STDERR_FILENO);
        // The program gets the default SIGPIPE and an empty signal mask, whatever this process set.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, mask;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigemptyset(&mask);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &mask);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        pid_t pid = 0;
        // A nonzero result is an error number, handed to os_error_text like errno.
        int started = spawn_program(pid, program, arguments, &actions, &attributes);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        // The parent's write ends must be closed before draining. Otherwise neither pipe ever
        // reaches end of file, and drain would wait forever even after the child exits.
        out.write.reset();
        err.write.reset();
        if (started != 0) return std::unexpected(os_error_text(started));

        ProgramOutput output;
        // Draining before waiting means a child that fills a pipe is not left blocked on its write
        // while the parent waits for it to exit.
        drain(out.read, output.out, err.read, output.err);
        int status = 0;
        // Retried when interrupted. Any other failure returns an error, and the output already
        // read is dropped.
        while (::waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) return std::unexpected(os_error_text(errno));
        }
        // A child that ended by a signal has no exit status and is given -1; a normal exit gives 0
        // to 255.
        output.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return output;
    }
};

}  // namespace

std::unique_ptr<SystemInfo> linux_system_info() { return std::make_unique<LinuxSystemInfo>(); }

// Takes the longest leading run of digits and dots, drops trailing dots, and refuses a run that is
// empty or starts with a dot. So "5.15.0-91" gives "5.15.0", "6.1." gives "6.1", and ".3" or "rc1"
// give nullopt.
std::optional<std::string> numeric_release(std::string_view release) {
    std::size_t end = 0;
    // isdigit needs a value that fits in unsigned char; a byte above 127 held in a signed char
    // would otherwise be negative.
    while (end < release.size() && (std::isdigit(static_cast<unsigned char>(release[end])) || release[end] == '.'))
        ++end;
    std::string_view number = release.substr(0, end);
    while (!number.empty() && number.back() == '.') number.remove_suffix(1);
    if (number.empty() || number.front() == '.') return std::nullopt;
    return std::string(number);
}

}  // namespace velto
