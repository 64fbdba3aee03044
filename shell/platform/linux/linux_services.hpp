#pragma once
// The Linux implementations of the shell's credential store and system facts.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/credential_store.hpp"
#include "platform/system_info.hpp"
#include "platform/window_system.hpp"

namespace velto {

// How long the Secret Service has to answer one read or write of an entry.
inline constexpr std::chrono::seconds kSecretServiceBound{5};

// The user's Secret Service (libsecret): a search and a secret read per read, one store per
// write, each bounded by kSecretServiceBound (an unlock prompt that a prompter shows waits for
// the user as long as it is shown). The calling thread keeps turning the event loop
// meanwhile, through `wait` when given (which holds the page's calls until the call has ended).
std::unique_ptr<CredentialStore> secret_service_store(platform::LoopWait wait = {});

// The running Linux system.
std::unique_ptr<SystemInfo> linux_system_info();

// The numeric part of a kernel release: "6.1.0-18-amd64" -> "6.1.0"; nothing when it has none.
std::optional<std::string> numeric_release(std::string_view release);

}  // namespace velto
