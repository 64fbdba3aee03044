#pragma once
// The program under test as a child process with its own environment and captured output.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `arguments` and the current environment changed by `environment`
    // (an empty value removes the variable); output goes to files in `output_dir`.
    ChildProcess(const std::string& program, const std::map<std::string, std::string>& environment,
                 const std::string& output_dir, const std::vector<std::string>& arguments = {});
    ~ChildProcess();

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The exit code, or nothing if it is still running after timeout_ms.
    std::optional<int> wait(int timeout_ms);
    std::string stdout_text() const;
    std::string stderr_text() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string stdout_path_, stderr_path_;
};
