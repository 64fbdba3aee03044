#pragma once
// Which navigations the window's main frame follows while it shows the application's own page.
// Content of the page (an answer's link or form) and framed pages never take the window to
// another origin; the application's own moves (its scripts: the sign-in and sign-out at the
// identity server) and the redirects that follow them do.

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

namespace velto {

// What started a navigation, as the web view reports it.
enum class NavigationCause { Link, Form, BackForward, Reload, Script };

struct Navigation {
    std::string_view shown;   // the address the main frame shows
    std::string_view target;  // the address asked for, in some frame
    NavigationCause cause = NavigationCause::Script;
    bool redirect = false;
};

// A framed page's link or form that it follows in its own frame, as the shell's script in that
// frame saw it: the web view itself does not say which frame a navigation is for.
struct FrameNavigation {
    NavigationCause cause = NavigationCause::Link;  // Link or Form
    std::string address;                            // a form's action
    std::chrono::steady_clock::time_point seen;
};

// The latest frame navigations, newest last; each lets one navigation through, for a short while.
struct FrameNavigations {
    std::deque<FrameNavigation> recent;
};

void note_frame_navigation(FrameNavigations& frames, FrameNavigation navigation);

enum class NavigationVerdict { Follow, Refuse };

// While the main frame shows the application: refuses every navigation to a javascript:, data:,
// blob: or file: address and every move through the history to another origin, and a link or
// form of the page's content that leads the main frame away from the application's origin; a
// navigation that a framed page noted for its own frame goes on (and uses up its note).
NavigationVerdict judge_navigation(const Navigation& navigation, FrameNavigations& frames,
                                   std::chrono::steady_clock::time_point now);

// Whether the address lies on the application's own origin.
bool is_local_address(std::string_view address);

// The origin of an address as a log may show it: scheme, host and port, never the path or query
// ("mailto:" alone for an address without a host).
std::string address_origin(std::string_view address);

}  // namespace velto
