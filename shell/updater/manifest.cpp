/*
 * Reads an update endpoint's JSON answer into a `ReleaseManifest`, with error messages that name
 * the offending field or value. While parsing, a callback tracks the keys of every open object so
 * that a repeated key is refused. The tree is then checked field by field: version (or its alias
 * "name"), optional notes, and an optional RFC 3339 `pub_date`. The answer carries either a
 * `platforms` map or a top-level url and signature. `ManifestError::not_json` separates a body
 * that is not JSON at all from one that is JSON but breaks these rules.
 */
#include "updater/manifest.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <vector>

#include "text/json_depth.hpp"
#include "updater/http_client.hpp"

namespace velto {
namespace {

using nlohmann::json;

// Builds the "found" half of type-mismatch messages. A string value gives `string "x"` and the
// number 5 gives "integer `5`"; arrays and objects are only named, not shown.
std::string describe(const json& value) {
    switch (value.type()) {
        case json::value_t::string: return "string \"" + value.get<std::string>() + "\"";
        case json::value_t::boolean: return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "integer `" + value.dump() + "`";
        case json::value_t::number_float: return "floating point `" + value.dump() + "`";
        case json::value_t::array: return "sequence";
        case json::value_t::object: return "map";
        default: return "null";
    }
}

std::string invalid_type(const json& value, std::string_view expected) {
    return "invalid type: " + describe(value) + ", expected " + std::string(expected);
}

// A missing key and an explicit null both count as absent; any other non-string value is an error.
std::expected<std::optional<std::string>, std::string> optional_string(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) return std::unexpected(invalid_type(*it, "a string"));
    return it->get<std::string>();
}

// `parse_url` only validates here. The original text is returned, not the parser's normalised
// form.
std::expected<std::string, std::string> url_field(const json& value) {
    if (!value.is_string()) return std::unexpected(invalid_type(value, "a URL"));
    auto url = parse_url(value.get<std::string>());
    if (!url)
        return std::unexpected("invalid value: string \"" + value.get<std::string>() +
                               "\", expected a URL: " + url.error());
    return value.get<std::string>();
}

// Both keys are checked for presence before either type is checked, so a missing `signature` is
// reported ahead of a bad `url`.
std::expected<ReleasePlatform, std::string> read_platform(const json& entry) {
    if (!entry.is_object()) return std::unexpected(invalid_type(entry, "a platform entry with `url` and `signature`"));
    auto url = entry.find("url");
    if (url == entry.end()) return std::unexpected("missing field `url`");
    auto signature = entry.find("signature");
    if (signature == entry.end()) return std::unexpected("missing field `signature`");
    auto address = url_field(*url);
    if (!address) return std::unexpected(address.error());
    if (!signature->is_string()) return std::unexpected(invalid_type(*signature, "a string"));
    return ReleasePlatform{*address, signature->get<std::string>()};
}

// "name" is accepted in place of "version"; having both counts as a duplicate.
std::expected<SemVer, std::string> read_version(const json& object) {
    auto version = object.find("version");
    auto name = object.find("name");
    if (version != object.end() && name != object.end()) return std::unexpected("duplicate field `version`");
    if (version == object.end()) version = name;
    if (version == object.end()) return std::unexpected("missing field `version`");
    if (!version->is_string()) return std::unexpected(invalid_type(*version, "a version string"));
    std::string_view text = version->get_ref<const std::string&>();
    while (text.starts_with('v')) text.remove_prefix(1);
    return parse_semver(text);
}

// Reads exactly `count` decimal digits starting at `at`. The bounds check comes first, so a short
// text fails without indexing past its end. On failure `value` may hold a partial number.
bool digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// 2024 and 2000 are leap years; 1900 is not, because it is divisible by 100 but not by 400.
bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// The first 19 characters are read at fixed positions ("YYYY-MM-DDTHH:MM:SS"); the separator 'T'
// may also be 't' or a space. Then come an optional fraction and a required zone. For example
// "2025-01-31T09:05:07Z" passes.
std::expected<void, std::string> check_rfc3339(std::string_view text) {
    int year, month, day, hour, minute, second;
    auto at = [&](std::size_t i, char c) {
        return i < text.size() && (text[i] == c || (c == 'T' && (text[i] == 't' || text[i] == ' ')));
    };
    if (!digits(text, 0, 4, year) || !at(4, '-') || !digits(text, 5, 2, month) || !at(7, '-') ||
        !digits(text, 8, 2, day) || !at(10, 'T') || !digits(text, 11, 2, hour) || !at(13, ':') ||
        !digits(text, 14, 2, minute) || !at(16, ':') || !digits(text, 17, 2, second))
        return std::unexpected(text.size() < 19 ? "premature end of input" : "invalid format");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return std::unexpected("the 'month' component could not be parsed");
    // February gets 29 days in a leap year, so "2024-02-29" passes and "2023-02-29" fails on the
    // day.
    int days = kDays[month - 1] + (month == 2 && leap_year(year) ? 1 : 0);
    if (day < 1 || day > days) return std::unexpected("the 'day' component could not be parsed");
    if (hour > 23) return std::unexpected("the 'hour' component could not be parsed");
    if (minute > 59) return std::unexpected("the 'minute' component could not be parsed");
    // A second of 60 is allowed, for a leap second.
    if (second > 60) return std::unexpected("the 'second' component could not be parsed");
    std::size_t i = 19;
    // A fraction may have any number of digits but needs at least one, so "07." fails.
    if (i < text.size() && text[i] == '.') {
        std::size_t start = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == start) return std::unexpected("the 'subsecond' component could not be parsed");
    }
    // A zone is required: "2025-01-31T09:05:07" alone ends here.
    if (i >= text.size()) return std::unexpected("premature end of input");
    if (text[i] == 'Z' || text[i] == 'z') {
        ++i;
    } else if (text[i] == '+' || text[i] == '-') {
        int offset_hour, offset_minute;
        // The offset must be "±HH:MM"; the six characters skipped below are the sign, two digits,
        // the colon and two digits.
        if (!digits(text, i + 1, 2, offset_hour) || !at(i + 3, ':') || !digits(text, i + 4, 2, offset_minute) ||
            offset_hour > 23 || offset_minute > 59)
            return std::unexpected("the 'offset' component could not be parsed");
        i += 6;
    } else {
        return std::unexpected("the 'offset' component could not be parsed");
    }
    if (i != text.size()) return std::unexpected("unexpected trailing characters");
    return {};
}

std::expected<ReleaseManifest, ManifestError> parse_release_manifest(std::string_view body) {
    // The keys seen so far in each open object: a key that comes again is refused, not read last-wins.
    std::vector<std::set<std::string, std::less<>>> open_objects;
    std::optional<std::string> duplicate;
    // Each object that opens pushes a fresh key set, so the same key in two different objects is
    // allowed. Only the first repeated key is remembered, and returning true keeps every value in
    // the tree.
    auto watch_keys = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            open_objects.emplace_back();
        else if (event == json::parse_event_t::object_end)
            open_objects.pop_back();
        else if (event == json::parse_event_t::key && !open_objects.back().insert(parsed.get<std::string>()).second &&
                 !duplicate)
            duplicate = parsed.get<std::string>();
        return true;
    };
    // Nesting depth is checked before parsing. A body that nests too deep is treated like one that
    // fails to parse: both become a discarded value and are reported as not JSON.
    json object = json_depth_within(body) ? json::parse(body, watch_keys, false) : json(json::value_t::discarded);
    if (object.is_discarded())
        return std::unexpected(ManifestError{true, "error decoding response body: expected a JSON value"});
    auto fail = [](std::string message) { return std::unexpected(ManifestError{false, std::move(message)}); };
    // A repeated key is reported before any type or field check, even when the rest is valid.
    if (duplicate) return fail("duplicate field `" + *duplicate + "`");
    if (!object.is_object()) return fail(invalid_type(object, "a release manifest object"));

    ReleaseManifest manifest;
    auto version = read_version(object);
    if (!version) return fail(version.error());
    manifest.version = std::move(*version);
    auto notes = optional_string(object, "notes");
    if (!notes) return fail(notes.error());
    manifest.notes = std::move(*notes);
    auto pub_date = optional_string(object, "pub_date");
    if (!pub_date) return fail(pub_date.error());
    // A `pub_date` that is null or missing leaves the field empty; only a present string is
    // checked.
    if (*pub_date) {
        if (auto valid = check_rfc3339(**pub_date); !valid)
            return fail("invalid value for `pub_date`: " + valid.error());
        manifest.pub_date = std::move(*pub_date);
    }

    // A non-null `platforms` decides the shape: the top-level url and signature are then never
    // read. An empty object gives an empty map.
    if (auto platforms = object.find("platforms"); platforms != object.end() && !platforms->is_null()) {
        if (!platforms->is_object()) return fail(invalid_type(*platforms, "a map of platforms"));
        manifest.platforms.emplace();
        for (const auto& [key, entry] : platforms->items()) {
            auto platform = read_platform(entry);
            if (!platform) return fail(platform.error());
            manifest.platforms->emplace(key, std::move(*platform));
        }
        return manifest;
    }
    auto url = object.find("url");
    // The checks run in this order: url present, signature present, url valid, signature is a
    // string. The first one that fails gives the message.
    if (url == object.end() || url->is_null()) return fail("the `url` field was not set on the updater response");
    auto signature = object.find("signature");
    if (signature == object.end() || signature->is_null())
        return fail("the `signature` field was not set on the updater response");
    auto address = url_field(*url);
    if (!address) return fail(address.error());
    if (!signature->is_string()) return fail(invalid_type(*signature, "a string"));
    manifest.package = ReleasePlatform{*address, signature->get<std::string>()};
    return manifest;
}

}  // namespace velto
