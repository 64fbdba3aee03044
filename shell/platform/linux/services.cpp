/*
 * Picks the Linux implementations behind the platform's credential store and system information
 * factories, passing the loop wait on to the store.
 */
#include "platform/linux/linux_services.hpp"
#include "platform/platform.hpp"

namespace velto::platform {

std::unique_ptr<CredentialStore> make_credential_store(LoopWait wait) { return secret_service_store(std::move(wait)); }

std::unique_ptr<SystemInfo> make_system_info() { return linux_system_info(); }

}  // namespace velto::platform
