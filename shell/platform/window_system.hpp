#pragma once
// The window system's primitives: windows with a web view, their pages and menu bars, and the
// event loop. What the windows are and when they open is the shell's; the backend only obeys.

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config.hpp"
#include "app/context.hpp"
#include "app/menu.hpp"
#include "app/window.hpp"
#include "bridge/invoke.hpp"
#include "bridge/ipc_body.hpp"

namespace velto::platform {

// One window holding a web view, and the web context its views share; the backend's own.
struct WebWindow;
struct WebContext;

// A page's call on the IPC scheme, as the engine delivered it. `read_body` opens the body
// only when first called, and stays usable as long as the request is kept.
struct IpcRequest {
    std::string method;        // empty when the request has none
    std::string path;          // still percent-encoded
    std::string origin;        // the engine-set "Origin" header; empty when absent
    std::string window_label;  // of the window whose page made the call; empty when none
    ReadSome read_body;
    Responder responder;
};
using IpcRequestHandler = std::function<void(IpcRequest request)>;

// What a window puts into its page.
struct WindowContent {
    WindowIcon icon;
    std::vector<std::string> page_scripts;   // run in the page before its own scripts
    std::vector<std::string> frame_scripts;  // run in every framed page, in the shell's script world
};

// What a window tells the shell; each callback may be empty.
struct WindowEvents {
    std::function<void(std::string_view origin)> navigation_refused;
    // A command sent by the shell's script in a framed page.
    std::function<void(std::string command, nlohmann::json args)> frame_command;
    std::function<void()> destroyed;
};

enum class WaitEnd { Done, TimedOut, Ending };
// Turns the loop until `done` answers true or `bound` has passed, or the application ends.
using LoopWait = std::function<WaitEnd(const std::function<bool()>& done, std::chrono::milliseconds bound)>;

// Prepares the window system; called once while the application is built.
std::expected<void, std::string> initialize();

// The web context of the application's views: the embedded assets on the local scheme, the
// pages' calls handed to `on_ipc_request`, storage kept in `storage` (nothing kept when absent).
WebContext* create_web_context(const Context& context, const std::optional<std::filesystem::path>& storage,
                               IpcRequestHandler on_ipc_request);

// Opens a window made from its record, with no page loaded yet.
std::expected<WebWindow*, std::string> create_web_window(WebContext* context, const WindowConfig& config,
                                                         WindowContent content, WindowEvents events);

void load_page(WebWindow* window, const std::string& address);
void evaluate_script(WebWindow* window, std::string_view script);
void run_editing_command(WebWindow* window, EditingCommand command);

// Whether every accelerator of the menu can be taken; the error text names the first that cannot.
std::expected<void, std::string> check_menu(const MenuEntry& menu);
// Shows the menu's entries in the window's menu bar (in place of any earlier one); an item's
// activation calls `on_item` with its id.
void install_menu_bar(WebWindow* window, const MenuEntry& menu, std::function<void(const std::string& id)> on_item);

// Runs the event loop until quit_loop; event-loop thread only.
void run_loop();
void quit_loop();
// Turns the event loop until `done` answers true or `bound` has passed; answers whether `done`
// did. Whoever makes `done` true from another thread wakes the loop with wake_loop.
bool turn_loop_until(const std::function<bool()>& done, std::chrono::milliseconds bound);
void wake_loop();
// Runs `work` on the event-loop thread: at once when called there, otherwise from the loop.
// Callable from any thread.
void run_on_loop(std::function<void()> work);
// Runs `work` once, at the loop's next turn, at the priority of its ordinary events.
void run_at_next_turn(std::function<void()> work);
// Runs `work` from the loop once it has nothing else to do.
void run_when_idle(std::function<void()> work);

}  // namespace velto::platform
