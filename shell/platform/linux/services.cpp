#include "linux_services.hpp"
#include "platform/platform.hpp"

namespace velto::platform {

std::unique_ptr<CredentialStore> make_credential_store() { return secret_service_store(); }

std::unique_ptr<SystemInfo> make_system_info() { return linux_system_info(); }

}  // namespace velto::platform
