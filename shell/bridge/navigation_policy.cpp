/*
 * Decides the main frame's navigations while it shows the application's page, and gives address
 * helpers for that check and for logging. Framed pages' links and forms are noted through
 * note_frame_navigation. judge_navigation drops notes older than ten seconds, then uses up at most
 * one matching note to let a cross-origin link or form through.
 */
#include "bridge/navigation_policy.hpp"

#include <cctype>

#include "bridge/local_origin.hpp"

namespace velto {
namespace {

// The oldest notes are dropped first once the queue holds more than this.
constexpr std::size_t kMaxFrameNavigations = 16;
constexpr auto kFrameNavigationLife = std::chrono::seconds(10);

// The address without its fragment, and for a form without its query (a GET form's fields).
std::string_view comparable(std::string_view address, NavigationCause cause) {
    address = address.substr(0, address.find('#'));
    if (cause == NavigationCause::Form) address = address.substr(0, address.find('?'));
    return address;
}

bool take_frame_navigation(FrameNavigations& frames, NavigationCause cause, std::string_view target,
                           std::chrono::steady_clock::time_point now) {
    // Expired notes go first, so a stale note can never be matched.
    std::erase_if(frames.recent, [now](const FrameNavigation& seen) { return now - seen.seen > kFrameNavigationLife; });
    // The newest matching note is searched for first, and only that one is erased, so each note
    // admits one navigation.
    for (auto it = frames.recent.rbegin(); it != frames.recent.rend(); ++it) {
        if (it->cause != cause || comparable(it->address, cause) != comparable(target, cause)) continue;
        // std::next(it).base() is the forward iterator to the same element that the reverse
        // iterator points at.
        frames.recent.erase(std::next(it).base());
        return true;
    }
    return false;
}

bool has_scheme(std::string_view address, std::string_view scheme) {
    // Only the address is lowercased, so the scheme must be given in lowercase.
    if (address.size() <= scheme.size() || address[scheme.size()] != ':') return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
}

// Addresses whose page is made from the address itself, or is a file: never a place to go.
bool is_script_or_content_address(std::string_view address) {
    // Leading whitespace is skipped, so " JavaScript:x" is still caught.
    std::size_t start = address.find_first_not_of(" \t\n\r\f");
    address = start == std::string_view::npos ? "" : address.substr(start);
    for (std::string_view scheme : {"javascript", "data", "blob", "file"})
        if (has_scheme(address, scheme)) return true;
    return false;
}

}  // namespace

void note_frame_navigation(FrameNavigations& frames, FrameNavigation navigation) {
    frames.recent.push_back(std::move(navigation));
    while (frames.recent.size() > kMaxFrameNavigations) frames.recent.pop_front();
}

NavigationVerdict judge_navigation(const Navigation& navigation, FrameNavigations& frames,
                                   std::chrono::steady_clock::time_point now) {
    // Outside the application's page, every navigation is followed.
    if (!is_local_address(navigation.shown)) return NavigationVerdict::Follow;
    if (is_script_or_content_address(navigation.target)) return NavigationVerdict::Refuse;
    if (navigation.redirect || is_local_address(navigation.target)) return NavigationVerdict::Follow;
    // The window's history never leads back to another origin (a page a navigation reached before).
    if (navigation.cause == NavigationCause::BackForward) return NavigationVerdict::Refuse;
    // Reload and Script navigations are the application's own moves and are followed.
    if (navigation.cause != NavigationCause::Link && navigation.cause != NavigationCause::Form)
        return NavigationVerdict::Follow;
    return take_frame_navigation(frames, navigation.cause, navigation.target, now) ? NavigationVerdict::Follow
                                                                                   : NavigationVerdict::Refuse;
}

bool is_local_address(std::string_view address) {
    if (!address.starts_with(kLocalOrigin)) return false;
    std::string_view rest = address.substr(kLocalOrigin.size());
    return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

std::string address_origin(std::string_view address) {
    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return "";
    std::string_view scheme = address.substr(0, colon);
    // An address without "://" keeps only its scheme, for example "mailto:".
    if (!address.substr(colon).starts_with("://")) return std::string(scheme) + ":";
    std::string_view rest = address.substr(colon + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials written before the host stay out of the log too.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    return std::string(scheme) + "://" + std::string(authority);
}

}  // namespace velto
