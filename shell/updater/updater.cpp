/*
 * Finds and fetches an update. make_updater only checks that at least one endpoint is configured.
 * check_for_update tries the endpoints in order, filling each URL's placeholders and reading the
 * first usable release manifest. It turns a newer release's package for this target and arch into
 * a self-contained Update. download_update then streams that package into memory under a size cap
 * and verifies its minisign signature before returning the bytes. Both requests use the same
 * headers, and both keep redirects on https unless the insecure-transport setting is on.
 */
#include "updater/updater.hpp"

#include <cstdio>

#include "updater/http_client.hpp"
#include "updater/manifest.hpp"
#include "updater/minisign.hpp"

namespace velto {
namespace {

// Control bytes up to 0x1f, '+', and bytes from 0x7f up become %XX in upper-case hex; every other
// byte passes through. For example, "1.0.0+build" becomes "1.0.0%2Bbuild".
std::string percent_encode_version(std::string_view version) {
    std::string out;
    for (unsigned char c : version) {
        if (c <= 0x1f || c == '+' || c >= 0x7f) {
            // Four bytes hold '%', two hex digits and the terminator.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// The search resumes after the inserted text, so text that contains `from` is not replaced again.
// For example, replacing "a" by "aa" in "a" gives "aa" and stops.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::vector<std::string> request_headers(std::string_view accept) {
    return {"Accept: " + std::string(accept), "User-Agent: " + std::string(kUpdaterUserAgent)};
}

UpdateError http_error(std::string message) { return {UpdateErrorKind::Http, std::move(message)}; }

std::string too_large_text(std::string_view what, std::uint64_t limit) {
    return "the " + std::string(what) + " is larger than " + std::to_string(limit) + " bytes";
}

// Whether a successful answer's declared length, or what has come of its body, exceeds `limit`.
bool exceeds(std::optional<std::uint64_t> length, std::uint64_t limit) { return length && *length > limit; }

// Copies the manifest's version (written out again by to_string), date and notes, the chosen
// package's URL and signature, and the updater's identity and install settings. The Update then
// needs no Updater to download or install.
Update make_update(const Updater& updater, const ReleaseManifest& manifest, const ReleasePlatform& package) {
    Update update;
    update.version = to_string(manifest.version);
    update.current_version = to_string(updater.current_version);
    update.download_url = package.url;
    update.signature = package.signature;
    update.pub_date = manifest.pub_date;
    update.notes = manifest.notes;
    update.product_name = updater.product_name;
    update.pubkey = updater.settings.pubkey;
    update.install_mode = updater.settings.install_mode;
    update.installer_args = updater.settings.installer_args;
    update.own_args = updater.own_args;
    update.dangerous_insecure_transport_protocol = updater.settings.dangerous_insecure_transport_protocol;
    return update;
}

}  // namespace

// Target and arch are not set here and keep the Updater defaults "linux" and "x86_64".
std::expected<Updater, UpdateError> make_updater(UpdaterSettings settings, SemVer current_version,
                                                 std::string product_name, std::filesystem::path extract_path,
                                                 std::vector<std::string> own_args) {
    if (settings.endpoints.empty()) return std::unexpected(UpdateError{UpdateErrorKind::EmptyEndpoints, {}});
    Updater updater;
    updater.settings = std::move(settings);
    updater.current_version = std::move(current_version);
    updater.product_name = std::move(product_name);
    updater.extract_path = std::move(extract_path);
    updater.own_args = std::move(own_args);
    return updater;
}

std::string substitute_endpoint(std::string_view endpoint, std::string_view version, std::string_view target,
                                std::string_view arch) {
    std::string text(endpoint);
    std::string encoded = percent_encode_version(version);
    replace_all(text, "%7B%7Bcurrent_version%7D%7D", encoded);
    replace_all(text, "%7B%7Btarget%7D%7D", target);
    replace_all(text, "%7B%7Barch%7D%7D", arch);
    replace_all(text, "{{current_version}}", encoded);
    replace_all(text, "{{target}}", target);
    replace_all(text, "{{arch}}", arch);
    return text;
}

std::expected<std::optional<Update>, UpdateError> check_for_update(const Updater& updater) {
    std::vector<std::string> headers = request_headers("application/json");
    std::string version = to_string(updater.current_version);
    std::optional<UpdateError> last_failure;
    std::optional<ReleaseManifest> manifest;

    // The first endpoint whose manifest parses wins. A URL that does not parse, or a body that is
    // not JSON, ends the search at once; the other failures are remembered and the next endpoint
    // is tried.
    for (const std::string& endpoint : updater.settings.endpoints) {
        auto url = parse_url(substitute_endpoint(endpoint, version, updater.target, updater.arch));
        if (!url) return std::unexpected(UpdateError{UpdateErrorKind::UrlParse, url.error()});

        std::string body;
        bool too_large = false;
        HttpGet request;
        request.url = *url;
        request.headers = headers;
        request.https_redirects_only = !updater.settings.dangerous_insecure_transport_protocol;
        // Accepts only a 2xx status other than 204 whose declared length is at most 1 MiB.
        // too_large records whether a refusal came from the size.
        request.on_head = [&too_large](const HttpResponseHead& head) {
            if (head.status < 200 || head.status > 299 || head.status == 204) return false;
            too_large = exceeds(head.content_length, kMaxManifestSize);
            return !too_large;
        };
        // The size is checked before appending, so body never exceeds 1,048,576 bytes. For
        // example, 1,048,000 bytes held plus a 1,000-byte piece gives 1,049,000, so the piece is
        // dropped.
        request.on_body = [&](std::string_view piece) {
            too_large = exceeds(body.size() + piece.size(), kMaxManifestSize);
            if (!too_large) body.append(piece);
            return !too_large;
        };
        auto answer = http_get(request);
        // Checked before the answer itself, so an oversized manifest reports the size whatever
        // http_get returned.
        if (too_large) {
            last_failure = http_error(too_large_text("release manifest", kMaxManifestSize));
            continue;
        }
        if (!answer) {
            last_failure = http_error(answer.error());
            continue;
        }
        long status = answer->head.status;
        // A status outside 2xx moves on without recording a failure, so an earlier endpoint's
        // failure, if any, stays the one reported.
        if (status < 200 || status > 299) continue;
        // 204 means there is no update; the remaining endpoints are not asked.
        if (status == 204) return std::nullopt;
        auto parsed = parse_release_manifest(body);
        if (!parsed) {
            // Text that is not JSON ends the search as an Http error; JSON of the wrong shape is a
            // Serialization failure and the next endpoint is tried.
            if (parsed.error().not_json) return std::unexpected(http_error(parsed.error().message));
            last_failure = UpdateError{UpdateErrorKind::Serialization, parsed.error().message};
            continue;
        }
        // A success after earlier failures reports no error.
        last_failure.reset();
        manifest = std::move(*parsed);
        break;
    }
    // There is a failure here only when no manifest was read. ReleaseNotFound therefore means
    // every endpoint answered outside 2xx.
    if (last_failure) return std::unexpected(*last_failure);
    if (!manifest) return std::unexpected(UpdateError{UpdateErrorKind::ReleaseNotFound, {}});

    // An equal or older release is no update; for example, manifest 1.2.0 against current 1.2.0
    // returns nothing.
    if (semver_order(manifest->version, updater.current_version) != std::strong_ordering::greater) return std::nullopt;
    // A platforms map overrides the single package. Its key is target and arch, for example
    // "linux-x86_64"; a missing key reports that key.
    const ReleasePlatform* package = manifest->package ? &*manifest->package : nullptr;
    if (manifest->platforms) {
        std::string key = updater.target + "-" + updater.arch;
        auto entry = manifest->platforms->find(key);
        if (entry == manifest->platforms->end())
            return std::unexpected(UpdateError{UpdateErrorKind::TargetNotFound, key});
        package = &entry->second;
    }
    // Without the insecure setting, the package URL's scheme must be https, and a mismatch is
    // reported as a Serialization error.
    if (!updater.settings.dangerous_insecure_transport_protocol && url_scheme(package->url) != "https")
        return std::unexpected(UpdateError{UpdateErrorKind::Serialization,
                                           "invalid value: string \"" + package->url + "\", expected an https URL"});
    return make_update(updater, *manifest, *package);
}

// Streams the package into buffer, capped at kMaxPackageSize (256 << 20 = 268,435,456 bytes).
// on_chunk reports progress per piece. on_complete runs before the signature check, so it signals
// a finished download, not a valid one.
std::expected<std::vector<std::uint8_t>, UpdateError> download_update(const Update& update,
                                                                      const ChunkCallback& on_chunk,
                                                                      const DownloadCompleteCallback& on_complete) {
    std::vector<std::uint8_t> buffer;
    std::optional<std::uint64_t> content_length;
    bool too_large = false;
    HttpGet request;
    request.url = update.download_url;
    request.headers = request_headers("application/octet-stream");
    request.https_redirects_only = !update.dangerous_insecure_transport_protocol;
    // The declared length is kept before the status check, so each on_chunk call receives it as
    // the total, or nothing when none was declared.
    request.on_head = [&](const HttpResponseHead& head) {
        content_length = head.content_length;
        if (head.status < 200 || head.status > 299) return false;
        too_large = exceeds(content_length, kMaxPackageSize);
        return !too_large;
    };
    // The cap is checked before inserting, and on_chunk hears only about pieces already appended.
    request.on_body = [&](std::string_view piece) {
        too_large = exceeds(buffer.size() + piece.size(), kMaxPackageSize);
        if (too_large) return false;
        buffer.insert(buffer.end(), piece.begin(), piece.end());
        if (on_chunk) on_chunk(piece.size(), content_length);
        return true;
    };
    auto answer = http_get(request);
    // An oversized package is reported as a Network error, ahead of any transport error.
    if (too_large)
        return std::unexpected(
            UpdateError{UpdateErrorKind::Network, too_large_text("update package", kMaxPackageSize)});
    if (!answer) return std::unexpected(http_error(answer.error()));
    // A status outside 2xx fails with its status text.
    if (long status = answer->head.status; status < 200 || status > 299)
        return std::unexpected(
            UpdateError{UpdateErrorKind::Network, "Download request failed with status: " + status_text(status)});
    if (on_complete) on_complete();
    // Bytes are returned only if verify_minisign accepts them; its error passes through unchanged.
    if (auto verified = verify_minisign(buffer, update.pubkey, update.signature); !verified)
        return std::unexpected(verified.error());
    return buffer;
}

}  // namespace velto
