#pragma once
// The release manifest an update endpoint answers.

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text/semver.hpp"

namespace velto {

struct ReleasePlatform {
    std::string url;
    std::string signature;
};

struct ReleaseManifest {
    SemVer version;  // every leading "v" removed
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;  // RFC 3339
    // Either the per-platform entries or the package for every platform.
    std::optional<std::map<std::string, ReleasePlatform, std::less<>>> platforms;
    std::optional<ReleasePlatform> package;
};

struct ManifestError {
    bool not_json = false;  // the body is no JSON at all
    std::string message;
};

// Reads the body of an answer; a body that is JSON but no valid manifest gives the reason.
std::expected<ReleaseManifest, ManifestError> parse_release_manifest(std::string_view body);

// Checks an RFC 3339 date-time ("2025-01-31T09:05:07Z", "...07.5+01:00").
std::expected<void, std::string> check_rfc3339(std::string_view text);

}  // namespace velto
