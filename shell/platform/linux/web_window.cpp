/*
 * Builds the shared WebKit web context and the GTK top-level windows that each hold one web view
 * loading from it. The context sets up either on-disk or ephemeral storage, the cache model,
 * preferred languages, and the asset and IPC schemes. Each window is configured from a
 * WindowConfig, given the bridge and frame scripts, and has the view's signals connected. A heap
 * WindowSite, stored on the view as object data and freed with it, carries the window, its events
 * and the record of framed-page navigations to the policy and script-message handlers. Framed
 * pages report link and form navigations over a message channel, and decide-policy weighs each
 * main navigation against that record through judge_navigation.
 */
#include "platform/linux/web_window.hpp"

#include <filesystem>

#include "bridge/bridge_script.hpp"
#include "bridge/frame_navigation_script.hpp"
#include "bridge/framed_application_script.hpp"
#include "bridge/framed_message.hpp"
#include "bridge/local_origin.hpp"
#include "bridge/navigation_policy.hpp"
#include "platform/linux/asset_scheme.hpp"
#include "platform/linux/ipc_scheme.hpp"
#include "platform/linux/window_background.hpp"

namespace velto::platform {
namespace {

bool is_file_address(const char* uri) { return uri != nullptr && g_ascii_strncasecmp(uri, "file:", 5) == 0; }

// What the window's signal handlers need of it.
struct WindowSite {
    // Used only for its label, by window_label_of.
    WebWindow* window;
    WindowEvents events;
    // Link and form navigations reported by framed pages' scripts; on_decide_policy passes them to
    // judge_navigation.
    FrameNavigations frame_navigations;
};

// Any type not listed, including an unknown or other one, counts as Script.
NavigationCause cause_of(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationCause::Link;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationCause::Form;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationCause::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationCause::Reload;
        default: return NavigationCause::Script;
    }
}

// The main frame never shows a file: page (a dropped file, a link, a script), which would leave
// the window without its application, and while it shows the application the page's content
// and framed pages never lead it to another origin. The engine refuses an HTTP redirect to the
// local scheme (the identity server's return to "/auth"); such a redirect is followed by loading
// the address directly.
gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
    // Only navigation actions are judged. Returning FALSE leaves every other kind of decision to
    // the engine's default handling.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    auto* site = static_cast<WindowSite*>(data);
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Refused first, whether or not it is a redirect and whatever the view shows.
    if (is_file_address(uri)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    std::string_view target = uri == nullptr ? "" : uri;
    bool redirect = webkit_navigation_action_is_redirect(action);
    // Ignoring the redirect and loading the same address turns it into a fresh top-level load,
    // which the engine allows; that load comes back here as a non-redirect.
    if (redirect && is_local_address(target)) {
        webkit_policy_decision_ignore(decision);
        webkit_web_view_load_uri(view, uri);
        return TRUE;
    }
    // The shown address is the starting point of the judgement; it is empty for a view that has
    // shown nothing yet.
    const char* shown = webkit_web_view_get_uri(view);
    Navigation asked{shown == nullptr ? "" : shown, target,
                     cause_of(webkit_navigation_action_get_navigation_type(action)), redirect};
    // Follow returns FALSE so the engine goes on; any other verdict ignores the navigation and
    // reports the refused origin to the window.
    if (judge_navigation(asked, site->frame_navigations, std::chrono::steady_clock::now()) == NavigationVerdict::Follow)
        return FALSE;
    webkit_policy_decision_ignore(decision);
    if (site->events.navigation_refused) site->events.navigation_refused(address_origin(target));
    return TRUE;
}

// A message from the shell's script in a framed page, as JSON; discarded when unreadable.
nlohmann::json message_of(WebKitJavascriptResult* result) {
    // jsc_value_to_json with indent 0 gives compact text, or null for a value it cannot serialise.
    // The text is freed once it has been read.
    char* text = jsc_value_to_json(webkit_javascript_result_get_js_value(result), 0);
    // A discarded value is not an object, so both handlers below drop it like any other unreadable
    // message.
    if (text == nullptr) return nlohmann::json(nlohmann::json::value_t::discarded);
    auto message = read_framed_message(text);
    g_free(text);
    return message;
}

// Records a navigation announced by a framed page. The message needs string fields kind and
// address, with kind equal to "form" or "link"; anything else is ignored.
void on_frame_navigation(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto message = message_of(result);
    if (!message.is_object()) return;
    auto kind = message.find("kind");
    auto address = message.find("address");
    if (kind == message.end() || !kind->is_string() || address == message.end() || !address->is_string()) return;
    // The cause is chosen before the kind is checked; the next line rejects every other kind, so
    // Link here only stands for "link".
    NavigationCause cause = *kind == "form" ? NavigationCause::Form : NavigationCause::Link;
    if (*kind != "form" && *kind != "link") return;
    auto* site = static_cast<WindowSite*>(data);
    note_frame_navigation(site->frame_navigations,
                          {cause, address->get<std::string>(), std::chrono::steady_clock::now()});
}

// Passes a named command from a framed page to the window's frame_command callback. A missing args
// field becomes an empty object, while a present one of any JSON type is passed as it is.
void on_frame_command(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto message = message_of(result);
    if (!message.is_object()) return;
    auto command = message.find("cmd");
    if (command == message.end() || !command->is_string()) return;
    auto args = message.find("args");
    auto* site = static_cast<WindowSite*>(data);
    if (site->events.frame_command)
        site->events.frame_command(command->get<std::string>(),
                                   args != message.end() ? *args : nlohmann::json::object());
}

// The shell takes every drop onto the view itself and accepts none: a dragged link, text or file
// never reaches the engine, which would follow a link in the main frame (a javascript: one in the
// page's own origin) or hand the page what it never asked for. The pointer shows the refusal.
gboolean on_drag_motion(GtkWidget* widget, GdkDragContext* drag, int, int, guint time, gpointer) {
    // An empty action set tells the source the drop would be refused, and the pointer shows that.
    gdk_drag_status(drag, static_cast<GdkDragAction>(0), time);
    // Stopping the emission keeps the view's own handler, which runs after this one, from ever
    // seeing the drag.
    g_signal_stop_emission_by_name(widget, "drag-motion");
    return TRUE;
}

gboolean on_drag_drop(GtkWidget* widget, GdkDragContext* drag, int, int, guint time, gpointer) {
    // Ends the drag as failed and asks the source to delete nothing.
    gtk_drag_finish(drag, FALSE, FALSE, time);
    g_signal_stop_emission_by_name(widget, "drag-drop");
    return TRUE;
}

// Stopped as well, so the engine sees no part of a drag it was kept out of.
void on_drag_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer) {
    g_signal_stop_emission_by_name(widget, "drag-leave");
}

void on_drag_data_received(GtkWidget* widget, GdkDragContext*, int, int, GtkSelectionData*, guint, guint, gpointer) {
    g_signal_stop_emission_by_name(widget, "drag-data-received");
}

// Used when drops are enabled: the view stays a drop target so the pointer can show the refusal,
// but every drag signal ends here.
void take_drops(WebKitWebView* view) {
    g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
    g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
    g_signal_connect(view, "drag-leave", G_CALLBACK(on_drag_leave), nullptr);
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_drag_data_received), nullptr);
}

// No developer tools: drop the inspector entry should the engine ever offer one.
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    GList* items = webkit_context_menu_get_items(menu);
    // The next link is taken before a removal, because removing the item changes the list being
    // walked.
    for (GList* it = items; it != nullptr;) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(it->data);
        it = it->next;
        if (webkit_context_menu_item_get_stock_action(item) == WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT)
            webkit_context_menu_remove(menu, item);
    }
    // FALSE lets the engine show the menu, now without the inspector entry.
    return FALSE;
}

// Zoom stays at 100%: Ctrl with plus, minus, zero or the mouse wheel does nothing.
gboolean on_zoom_key(GtkWidget*, GdkEventKey* event, gpointer) {
    // Only Ctrl combinations can be swallowed; returning TRUE stops the key before the view
    // handles it.
    if ((event->state & GDK_CONTROL_MASK) == 0) return FALSE;
    switch (event->keyval) {
        case GDK_KEY_plus:
        // Equal is listed with plus because plus is typed on the equal key on many layouts.
        case GDK_KEY_equal:
        case GDK_KEY_minus:
        case GDK_KEY_0:
        case GDK_KEY_KP_Add:
        case GDK_KEY_KP_Subtract:
        case GDK_KEY_KP_0: return TRUE;
        default: return FALSE;
    }
}

// Swallows every scroll while Ctrl is held, whatever its direction.
gboolean on_zoom_scroll(GtkWidget*, GdkEventScroll* event, gpointer) { return (event->state & GDK_CONTROL_MASK) != 0; }

void set_window_icon(GtkWindow* window, const WindowIcon& icon) {
    // The icon must be width × height × 4 bytes of RGBA and must not be zero wide. For example, 32
    // × 32 needs 4096 bytes; anything else leaves the window's default icon.
    if (icon.rgba.size() != std::size_t{icon.width} * icon.height * 4 || icon.width == 0) return;
    GBytes* bytes = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
    // Rows are packed four bytes per pixel with no padding, 8 bits per channel with alpha.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                                  static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
    gtk_window_set_icon(window, pixbuf);
    // The window keeps its own reference; this one is dropped.
    g_object_unref(pixbuf);
    g_bytes_unref(bytes);
}

// The page's languages (navigator.languages, the requests' Accept-Language) are the desktop's,
// the list the menu's locale comes from, whatever C-library locales the machine has generated;
// "en-US" when the desktop names none, as for the menu.
void set_preferred_languages(WebKitWebContext* context) {
    std::vector<std::string> tags = preferred_languages();
    if (tags.empty()) tags.emplace_back("en-US");
    std::vector<const char*> names;
    // The pointers point into tags, which stays alive and unchanged through the call; the array
    // ends with the null entry WebKit expects.
    for (const std::string& tag : tags) names.push_back(tag.c_str());
    names.push_back(nullptr);
    webkit_web_context_set_preferred_languages(context, names.data());
}

// The callback is heap-allocated for the connection and deleted by the connection's destroy
// notifier, not here.
void on_window_destroyed(GtkWidget*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }

}  // namespace

std::string window_label_of(WebKitWebView* view) {
    if (view == nullptr) return {};
    // The site stored on the view by create_web_window; a view made elsewhere has none and gives
    // an empty label.
    auto* site = static_cast<WindowSite*>(g_object_get_data(G_OBJECT(view), "velto-window-site"));
    return site == nullptr ? std::string() : site->window->label;
}

WebContext* create_web_context(const Context& app, const std::optional<std::filesystem::path>& storage,
                               IpcRequestHandler on_ipc_request) {
    WebKitWebsiteDataManager* data = nullptr;
    // With storage, data goes under the directory and the cache under its cache subdirectory;
    // without it, nothing outlives the data manager.
    if (storage) {
        std::string base = storage->string();
        std::string cache = (*storage / "cache").string();
        data = webkit_website_data_manager_new("base-data-directory", base.c_str(), "base-cache-directory",
                                               cache.c_str(), nullptr);
    } else {
        data = webkit_website_data_manager_new_ephemeral();
    }
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
    // The context keeps its own reference to the data manager; this one is dropped.
    g_object_unref(data);
    // With the engine's memory cache, the parser's preloads and the module loader share one answer
    // of the asset scheme (which decompresses anew on every request) instead of asking again. This
    // model also turns on the disk cache under the storage directory; the API clients' and the
    // questions' requests and the bridge's answers are no-store, so no answer that carries the
    // session is kept in either.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_WEB_BROWSER);
    set_preferred_languages(context);
    register_asset_scheme(context, app);
    register_ipc_scheme(context, std::move(on_ipc_request));
    // The WebContext holds the context's reference, and nothing here releases it.
    return new WebContext{context};
}

std::expected<WebWindow*, std::string> create_web_window(WebContext* context, const WindowConfig& config,
                                                         WindowContent page, WindowEvents events) {
    // Deleted again if GTK gives no window; on success it goes to the caller.
    auto* result = new WebWindow{config.label};
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (window == nullptr) {
        delete result;
        return std::unexpected("failed to create the window `" + config.label + "`");
    }
    result->window = GTK_WINDOW(window);
    gtk_window_set_title(result->window, config.title.c_str());
    gtk_window_set_default_size(result->window, static_cast<int>(config.width), static_cast<int>(config.height));
    GdkGeometry geometry{};
    int hints = 0;
    // GTK takes both sides of a hint together. So a limit given for one side leaves the other
    // minimum at 0 and the other maximum at G_MAXSHORT; min_width 400 alone gives a minimum of 400
    // × 0.
    if (config.min_width || config.min_height) {
        geometry.min_width = static_cast<int>(config.min_width.value_or(0));
        geometry.min_height = static_cast<int>(config.min_height.value_or(0));
        hints |= GDK_HINT_MIN_SIZE;
    }
    if (config.max_width || config.max_height) {
        geometry.max_width = static_cast<int>(config.max_width.value_or(G_MAXSHORT));
        geometry.max_height = static_cast<int>(config.max_height.value_or(G_MAXSHORT));
        hints |= GDK_HINT_MAX_SIZE;
    }
    if (hints != 0)
        gtk_window_set_geometry_hints(result->window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
    gtk_window_set_resizable(result->window, config.resizable);
    gtk_window_set_decorated(result->window, config.decorations);
    gtk_window_set_deletable(result->window, config.closable);
    gtk_window_set_skip_taskbar_hint(result->window, config.skip_taskbar);
    gtk_window_set_keep_above(result->window, config.always_on_top);
    gtk_window_set_keep_below(result->window, config.always_on_bottom);
    gtk_window_set_accept_focus(result->window, TRUE);
    gtk_window_set_focus_on_map(result->window, config.focus);
    if (config.center) gtk_window_set_position(result->window, GTK_WIN_POS_CENTER);
    // A position needs both coordinates; with only one given, the window manager places the
    // window.
    if (config.x && config.y) gtk_window_move(result->window, static_cast<int>(*config.x), static_cast<int>(*config.y));
    set_window_icon(result->window, page.icon);

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Page scripts run only in the top frame, in the page's own world, when each document starts.
    auto add_script = [content](const char* source) {
        WebKitUserScript* script =
            webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    };
    // Frame scripts run in every frame but in the shell's own script world, so a framed page's
    // scripts share no globals with them.
    auto add_frame_script = [content](const char* source) {
        WebKitUserScript* script = webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                                    kShellScriptWorld, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    };
    // The source is copied into the user script, so the temporary returned by bridge_script() may
    // end after the call.
    add_script(bridge_script().c_str());
    add_frame_script(kFrameNavigationScript);
    add_frame_script(kFramedApplicationScript);
    for (const std::string& source : page.page_scripts) add_script(source.c_str());
    for (const std::string& source : page.frame_scripts) add_frame_script(source.c_str());
    // The destroyed callback is taken out before the events move into the site, so the window's
    // destroy connection owns it.
    std::function<void()> on_destroyed = std::move(events.destroyed);
    // The record of frame navigations starts empty.
    auto* site = new WindowSite{result, std::move(events), {}};
    // The detail after "::" must equal the channel names registered below, or the handler hears
    // nothing.
    g_signal_connect(content, "script-message-received::veltoFrameNavigation", G_CALLBACK(on_frame_navigation), site);
    g_signal_connect(content, "script-message-received::velto", G_CALLBACK(on_frame_command), site);
    // Registered only in the shell's world, so the page's own scripts get no handler through which
    // to post on these channels.
    webkit_user_content_manager_register_script_message_handler_in_world(content, kFrameNavigationChannel,
                                                                         kShellScriptWorld);
    webkit_user_content_manager_register_script_message_handler_in_world(content, kFrameCommandChannel,
                                                                         kShellScriptWorld);
    auto* view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context->context, "user-content-manager", content, nullptr));
    // The view now holds the content manager; this reference is dropped.
    g_object_unref(content);
    result->view = view;
    // The site is deleted when the view's data is cleared with the view; window_label_of finds it
    // under this key.
    g_object_set_data_full(G_OBJECT(view), "velto-window-site", site,
                           [](gpointer data) { delete static_cast<WindowSite*>(data); });
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    // No inspector, matching the context menu filter; scripts get no clipboard access.
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_enable_javascript(settings, !config.javascript_disabled);
    webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
    if (config.user_agent) webkit_settings_set_user_agent(settings, config.user_agent->c_str());
    if (config.background_color) {
        const auto& c = *config.background_color;
        // Channels of 0 to 255 become 0 to 1 for GDK, so 128 gives about 0.502.
        GdkRGBA rgba{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
        webkit_web_view_set_background_color(view, &rgba);
        // The colour is set in three places so that no frame shows any other: as the
        // server-painted background of the window and of the view, and in GTK's own drawing of the
        // window.
        paint_background_before_drawing(window, rgba);
        draw_window_background(window, rgba);
        paint_background_before_drawing(GTK_WIDGET(view), rgba);
    }
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), site);
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
    // With drops enabled, the shell still takes every drop through take_drops; with them disabled,
    // the view is not a drop target at all.
    if (config.drag_drop_enabled)
        take_drops(view);
    else
        gtk_drag_dest_unset(GTK_WIDGET(view));
    if (!config.zoom_hotkeys_enabled) {
        g_signal_connect(view, "key-press-event", G_CALLBACK(on_zoom_key), nullptr);
        g_signal_connect(view, "scroll-event", G_CALLBACK(on_zoom_scroll), nullptr);
    }

    // The view is packed at the end of a vertical box so that a menu bar can go above it.
    result->layout = GTK_BOX(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
    gtk_box_pack_end(result->layout, GTK_WIDGET(view), TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(result->layout));
    // Maximize and fullscreen are requested before the window is shown, so it maps in that state.
    if (config.maximized) gtk_window_maximize(result->window);
    if (config.fullscreen) gtk_window_fullscreen(result->window);
    if (config.visible) gtk_widget_show_all(window);
    // Focus goes to the view, so keys reach the page without a click.
    if (config.focus) gtk_widget_grab_focus(GTK_WIDGET(view));
    if (on_destroyed) {
        // The heap copy of the callback is deleted when the connection goes, which is when the
        // window is destroyed.
        g_signal_connect_data(
            window, "destroy", G_CALLBACK(on_window_destroyed), new std::function<void()>(std::move(on_destroyed)),
            [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags{});
    }
    return result;
}

void load_page(WebWindow* window, const std::string& address) {
    // The load passes through decide-policy like any navigation, so a file: address given here is
    // refused too.
    webkit_web_view_load_uri(window->view, address.c_str());
}

}  // namespace velto::platform
