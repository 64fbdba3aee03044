// secret_service_standin silent|locked|prompting: a Secret Service on the session bus that misbehaves.
//   silent     owns the service's name and never answers a call;
//   locked     holds one item in a locked collection, and its unlock prompt never completes, as a
//              service with no prompter to show does;
//   prompting  as locked, with a keyring prompter on the bus showing the prompt to a user who
//              never answers it.
// Prints "ready" once it owns the name; runs until it is killed.

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The collection is only named, by ReadAlias and the Collections property; the item and the prompt
// are registered as objects, and Unlock hands back kPrompt.
constexpr const char* kName = "org.freedesktop.secrets";
constexpr const char* kCollection = "/org/freedesktop/secrets/collection/login";
constexpr const char* kItem = "/org/freedesktop/secrets/collection/login/1";
constexpr const char* kPrompt = "/org/freedesktop/secrets/prompt/1";

// The three interfaces come in this order, service, item and prompt, and serve_locked registers
// them by index 0, 1 and 2.
constexpr const char* kInterfaces = R"(<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession"><arg type="s" direction="in"/><arg type="v" direction="in"/>
      <arg type="v" direction="out"/><arg type="o" direction="out"/></method>
    <method name="SearchItems"><arg type="a{ss}" direction="in"/>
      <arg type="ao" direction="out"/><arg type="ao" direction="out"/></method>
    <method name="Unlock"><arg type="ao" direction="in"/>
      <arg type="ao" direction="out"/><arg type="o" direction="out"/></method>
    <method name="ReadAlias"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Item">
    <property name="Locked" type="b" access="read"/>
    <property name="Attributes" type="a{ss}" access="read"/>
    <property name="Label" type="s" access="read"/>
    <property name="Created" type="t" access="read"/>
    <property name="Modified" type="t" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Prompt">
    <method name="Prompt"><arg type="s" direction="in"/></method>
    <method name="Dismiss"/>
    <signal name="Completed"><arg type="b"/><arg type="v"/></signal>
  </interface>
</node>)";

// Every call to the service is dropped unanswered; the bus's own messages pass.
GDBusMessage* drop_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
    // A filter that returns null consumes the message, so it releases the reference it was handed;
    // a missing sender is compared as an empty name.
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL &&
        std::strcmp(g_dbus_message_get_sender(message) ? g_dbus_message_get_sender(message) : "",
                    "org.freedesktop.DBus") != 0) {
        g_object_unref(message);
        return nullptr;
    }
    return message;
}

// Builds an object-path array holding path, or an empty one when path is null; the result is
// floating, so an @ao in g_variant_new takes it over.
GVariant* paths(const char* path) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("ao"));
    if (path != nullptr) g_variant_builder_add(&builder, "o", path);
    return g_variant_builder_end(&builder);
}

void on_service_call(GDBusConnection* connection, const char*, const char* path, const char*, const char* method,
                     GVariant*, GDBusMethodInvocation* invocation, gpointer) {
    std::string name = method;
    if (name == "OpenSession") {
        // No encrypted session: the client falls back to a plain one.
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported",
                                                   "only plain sessions");
        return;
    }
    if (name == "SearchItems") {
        // The first array lists unlocked items and the second locked ones, so the one item is
        // always reported as locked.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@ao@ao)", paths(nullptr), paths(kItem)));
    } else if (name == "Unlock") {
        // Nothing is unlocked at once: the empty array plus a prompt path tell the client to call
        // Prompt and wait for Completed.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(@aoo)", paths(nullptr), kPrompt));
    } else if (name == "ReadAlias") {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kCollection));
    } else if (name == "Prompt") {
        g_dbus_method_invocation_return_value(invocation, nullptr);  // and nothing ever completes
    } else if (name == "Dismiss") {
        g_dbus_method_invocation_return_value(invocation, nullptr);
        // Completed with TRUE tells the client the prompt was dismissed, on the path it called, so
        // a client that gives up is released.
        g_dbus_connection_emit_signal(connection, nullptr, path, "org.freedesktop.Secret.Prompt", "Completed",
                                      g_variant_new("(bv)", TRUE, g_variant_new_string("")), nullptr);
    } else {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
    }
}

GVariant* on_service_property(GDBusConnection*, const char*, const char*, const char*, const char*, GError**,
                              gpointer) {
    // Collections is the only service property, so every property request gets the login
    // collection.
    return paths(kCollection);
}

// The one item, locked: what a client learns of it before it asks to unlock.
GVariant* on_item_property(GDBusConnection*, const char*, const char*, const char*, const char* property, GError**,
                           gpointer) {
    std::string name = property;
    if (name == "Locked") return g_variant_new_boolean(TRUE);
    if (name == "Label") return g_variant_new_string("locked item");
    // Any property not matched above, that is Attributes, gets an empty dictionary.
    if (name == "Created" || name == "Modified") return g_variant_new_uint64(0);
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    return g_variant_builder_end(&attributes);
}

// Plain sessions: accepted under the second try's algorithm name.
void on_plain_session(GDBusMethodInvocation* invocation) {
    // A plain session carries no key material, so the output is an empty string next to the
    // session path.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(vo)", g_variant_new_string(""), "/org/freedesktop/secrets/session/1"));
}

void on_locked_call(GDBusConnection* connection, const char* sender, const char* path, const char* interface,
                    const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    // Only OpenSession's algorithm is looked at: "plain" is accepted, and any other goes on to
    // on_service_call, which answers NotSupported.
    if (std::strcmp(method, "OpenSession") == 0) {
        const char* algorithm = nullptr;
        // "&s" borrows the string from parameters without copying it, so algorithm is valid only
        // while parameters is.
        g_variant_get_child(parameters, 0, "&s", &algorithm);
        if (std::strcmp(algorithm, "plain") == 0) return on_plain_session(invocation);
    }
    on_service_call(connection, sender, path, interface, method, parameters, invocation, data);
}

void serve_locked(GDBusConnection* connection) {
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
    // All three objects route method calls through on_locked_call; the prompt has no property
    // handler, since its interface has no properties.
    static const GDBusInterfaceVTable service{on_locked_call, on_service_property, nullptr, {}};
    static const GDBusInterfaceVTable item{on_locked_call, on_item_property, nullptr, {}};
    static const GDBusInterfaceVTable prompt{on_locked_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(connection, "/org/freedesktop/secrets", node->interfaces[0], &service, nullptr,
                                      nullptr, nullptr);
    g_dbus_connection_register_object(connection, kItem, node->interfaces[1], &item, nullptr, nullptr, nullptr);
    g_dbus_connection_register_object(connection, kPrompt, node->interfaces[2], &prompt, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "silent" && mode != "locked" && mode != "prompting") {
        std::fprintf(stderr, "usage: secret_service_standin silent|locked|prompting\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (connection == nullptr) {
        std::fprintf(stderr, "no session bus: %s\n", error->message);
        return 1;
    }
    // In silent mode no object is registered; the filter alone decides what callers get, which is
    // no answer at all.
    if (mode == "silent")
        g_dbus_connection_add_filter(connection, drop_calls, nullptr, nullptr);
    else
        serve_locked(connection);
    // As a keyring whose prompter shows the unlock prompt, which the user never answers.
    if (mode == "prompting")
        g_bus_own_name_on_connection(connection, "org.gnome.keyring.PrivatePrompter", G_BUS_NAME_OWNER_FLAGS_NONE,
                                     nullptr, nullptr, nullptr, nullptr);
    // DO_NOT_QUEUE makes the claim fail at once when a real service holds the name, so the lost
    // handler exits with 1 instead of waiting in line, and "ready" appears only after the name is
    // acquired.
    g_bus_own_name_on_connection(
        connection, kName, G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
        [](GDBusConnection*, const char*, gpointer) {
            std::printf("ready\n");
            std::fflush(stdout);
        },
        [](GDBusConnection*, const char*, gpointer) {
            std::fprintf(stderr, "the name is taken\n");
            std::exit(1);
        },
        nullptr, nullptr);
    // The loop dispatches the handlers and the filter and never returns on its own; the process
    // ends when it is killed.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    return 0;
}
