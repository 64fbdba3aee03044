#pragma once
// A SystemInfo whose answers the test sets, recording the programs it was asked to run.

#include <map>
#include <string>
#include <vector>

#include "platform/system_info.hpp"

struct FakeSystemInfo : velto::SystemInfo {
    std::expected<std::vector<velto::HardwareAddress>, std::string> adapters = std::vector<velto::HardwareAddress>{};
    std::optional<std::string> version = "6.1.0";
    std::expected<std::string, velto::UserNameError> name = std::string("ada");
    // Answers by the first argument; a program or argument not listed cannot be started.
    std::map<std::string, velto::ProgramOutput> programs;
    std::vector<std::vector<std::string>> runs;

    std::expected<std::vector<velto::HardwareAddress>, std::string> adapter_addresses() override { return adapters; }
    std::optional<std::string> os_version() override { return version; }
    std::expected<std::string, velto::UserNameError> user_name() override { return name; }
    std::expected<velto::ProgramOutput, std::string> run_program(const std::string& program,
                                                                 const std::vector<std::string>& arguments) override {
        std::vector<std::string> run{program};
        run.insert(run.end(), arguments.begin(), arguments.end());
        runs.push_back(run);
        auto it = programs.find(program + " " + (arguments.empty() ? "" : arguments.front()));
        if (it == programs.end()) return std::unexpected("No such file or directory (os error 2)");
        return it->second;
    }
};
