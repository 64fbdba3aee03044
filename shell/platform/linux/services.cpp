#include "platform/linux/linux_services.hpp"
#include "platform/platform.hpp"

namespace velto::platform {

std::unique_ptr<CredentialStore> make_credential_store(AppState& state) { return secret_service_store(&state); }

std::unique_ptr<SystemInfo> make_system_info() { return linux_system_info(); }

}  // namespace velto::platform
