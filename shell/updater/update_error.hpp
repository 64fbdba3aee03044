#pragma once
// Failures of the update component: a kind and, where the kind carries one, its details.

#include <string>
#include <string_view>

namespace velto {

enum class UpdateErrorKind {
    EmptyEndpoints,
    FailedToDetermineExtractPath,
    UrlParse,
    Http,
    Serialization,
    ReleaseNotFound,
    TargetNotFound,
    Network,
    Base64,
    SignatureUtf8,
    Minisign,
    InvalidUpdaterFormat,
    BinaryNotFoundInArchive,
    Io,
};

struct UpdateError {
    UpdateErrorKind kind;
    // The message, or for TargetNotFound the platform key, for SignatureUtf8 the undecoded text.
    std::string details;
};

std::string_view update_error_kind_name(UpdateErrorKind kind);

// What the failure says: "Could not fetch a valid release JSON from the remote".
std::string display_update_error(const UpdateError& error);

// The kind name with its details in parentheses: Network("Download request failed with ...").
std::string diagnostic_update_error(const UpdateError& error);

}  // namespace velto
