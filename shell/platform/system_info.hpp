#pragma once
// Facts about the machine and the user account, and running a system program, behind an
// interface that tests replace.

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

using HardwareAddress = std::array<std::uint8_t, 6>;

struct ProgramOutput {
    int exit_code = 0;  // -1 when the program was ended by a signal
    std::string out;
    std::string err;
};

struct UserNameError {
    enum class Kind { NotPresent, NotUnicode } kind;
    std::string value;  // the raw value, for NotUnicode
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // The first six bytes of each network adapter's hardware address, in the system's order;
    // the error's text when the list cannot be fetched.
    virtual std::expected<std::vector<HardwareAddress>, std::string> adapter_addresses() = 0;
    // The running system's version ("6.1.0"); nothing when it cannot be queried.
    virtual std::optional<std::string> os_version() = 0;
    // "USERNAME", else "USER", else the account's password entry.
    virtual std::expected<std::string, UserNameError> user_name() = 0;
    // Starts `program` found on the search path with these arguments (no shell), empty standard
    // input and both outputs captured, and waits for it; the error's text when it cannot start.
    virtual std::expected<ProgramOutput, std::string> run_program(const std::string& program,
                                                                  const std::vector<std::string>& arguments) = 0;
};

}  // namespace velto
