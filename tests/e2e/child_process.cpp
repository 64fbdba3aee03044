/*
 * Starts the program under test with posix_spawn, with a merged environment and with standard
 * output and error sent to files, then lets a test poll for its exit and read those files. The
 * constructor leaves pid -1 when spawning fails, which started() reports. wait caches the exit
 * status, so later calls return it at once and the destructor knows the child is reaped. The
 * destructor kills and reaps any child not yet waited for.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                           const std::string& output_dir, const std::vector<std::string>& arguments)
    : stdout_path_(output_dir + "/stdout.txt"), stderr_path_(output_dir + "/stderr.txt") {
    std::map<std::string, std::string> merged;
    // The environment is copied into a map first, so entries of `environment` replace a variable
    // or, with an empty value, remove it by name; entries with no '=' are dropped.
    for (char** entry = environ; *entry; ++entry) {
        std::string item = *entry;
        auto eq = item.find('=');
        if (eq != std::string::npos) merged[item.substr(0, eq)] = item.substr(eq + 1);
    }
    for (const auto& [key, value] : environment) {
        if (value.empty())
            merged.erase(key);
        else
            merged[key] = value;
    }
    std::vector<std::string> items;
    for (const auto& [key, value] : merged) items.push_back(key + "=" + value);
    std::vector<char*> envp;
    // envp and argv point into the strings of items and words, so those vectors must outlive the
    // posix_spawn call.
    for (auto& item : items) envp.push_back(item.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdout_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so program must be a path to the file.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int status;
        ::waitpid(pid_, &status, 0);
    }
}

std::optional<int> ChildProcess::wait(int timeout_ms) {
    if (status_) return status_;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (true) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // A death by signal becomes 128 plus the signal number, as shells report it: SIGKILL
            // gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return status_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // Polls every 20 ms, so a timeout can run past its deadline by about one sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string ChildProcess::stdout_text() const { return read_all(stdout_path_); }
std::string ChildProcess::stderr_text() const { return read_all(stderr_path_); }
