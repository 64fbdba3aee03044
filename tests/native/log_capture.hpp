#pragma once
// Sends the process-wide log to a file for the life of the object and reads its lines back.
// One at a time: the end of a capture silences the log.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/log.hpp"

class LogCapture {
public:
    LogCapture() {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("log_capture_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        velto::LogConfig config;
        config.max_level = velto::Level::Info;
        config.to_stdout = false;
        config.file_dir = dir_;
        config.file_name = "capture";
        config.max_file_size = 1 << 30;
        std::filesystem::remove_all(dir_);
        (void)velto::install_logger(config);
    }
    ~LogCapture() {
        velto::LogConfig quiet;
        quiet.to_stdout = false;
        (void)velto::install_logger(quiet);
        std::filesystem::remove_all(dir_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "[target][LEVEL] message" of every record so far, without the time stamp.
    std::vector<std::string> records() const {
        std::vector<std::string> out;
        std::ifstream file(dir_ / "capture.log");
        for (std::string line; std::getline(file, line);) out.push_back(line.substr(line.find("][", 12) + 1));
        return out;
    }

private:
    std::filesystem::path dir_;
};
