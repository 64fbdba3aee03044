// The credential store over the Secret Service: an item of the default collection whose
// attributes are the entry's service and user name.

// The D-Bus path calls (search, get secret) are marked unstable but have not changed since
// libsecret 0.16.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/linux/linux_services.hpp"

namespace velto {
namespace {

// Any schema name matches, so items written by other tools with the same attributes are found.
const SecretSchema kEntrySchema = {
    "org.freedesktop.Secret.Generic",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"username", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

constexpr const char* kComponent = "velto secret-service store 1.0";

struct Attributes {
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);
    explicit Attributes(const CredentialEntry& entry) {
        g_hash_table_insert(table, const_cast<char*>("service"), const_cast<char*>(entry.service.c_str()));
        g_hash_table_insert(table, const_cast<char*>("username"), const_cast<char*>(entry.user.c_str()));
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
};

// An unreachable bus or service counts as no access; anything the service itself answers is
// a failure of the store.
CredentialError store_error(GError* error) {
    CredentialErrorKind kind = error->domain == G_DBUS_ERROR || error->domain == G_IO_ERROR
                                   ? CredentialErrorKind::NoStorageAccess
                                   : CredentialErrorKind::PlatformFailure;
    CredentialError result{kind, error->message != nullptr ? error->message : "unknown error"};
    g_error_free(error);
    return result;
}

// The item's label carries the comment: user@service:target (component).
std::string entry_label(const CredentialEntry& entry) {
    return entry.user + "@" + entry.service + ":" + entry.user + "." + entry.service + " (" + kComponent + ")";
}

// The bytes of a loaded secret, which it releases; a secret that did not load is a failure.
std::expected<std::string, CredentialError> value_bytes(SecretValue* value) {
    if (value == nullptr)
        return std::unexpected(CredentialError{CredentialErrorKind::PlatformFailure, "the secret could not be loaded"});
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string secret(bytes, length);
    secret_value_unref(value);
    return secret;
}

struct PathList {
    gchar** paths = nullptr;
    ~PathList() { g_strfreev(paths); }
    bool empty() const { return paths == nullptr || paths[0] == nullptr; }
};

// The secret's bytes at an unlocked item's path.
std::expected<std::string, CredentialError> secret_at(SecretService* service, const gchar* path,
                                                      GCancellable* cancellable) {
    GError* error = nullptr;
    SecretValue* value = secret_service_get_secret_for_dbus_path_sync(service, path, cancellable, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    return value_bytes(value);
}

std::expected<std::string, CredentialError> item_secret(SecretItem* item, GCancellable* cancellable) {
    if (secret_item_get_locked(item))
        return std::unexpected(
            CredentialError{CredentialErrorKind::NoStorageAccess, "the collection holding the entry is locked"});
    SecretValue* value = secret_item_get_secret(item);
    if (value == nullptr) {
        GError* error = nullptr;
        secret_item_load_secret_sync(item, cancellable, &error);
        if (error != nullptr) return std::unexpected(store_error(error));
        value = secret_item_get_secret(item);
    }
    return value_bytes(value);
}

// A locked entry goes through the item search, which asks the user to unlock it: a collection
// that stays locked (no prompter, or the prompt dismissed) is no access to the store, never a
// missing entry.
std::expected<std::string, CredentialError> unlocked_secret(SecretService* service, GHashTable* attributes,
                                                            GCancellable* cancellable, std::atomic<bool>& prompting) {
    GError* error = nullptr;
    prompting = true;
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_service_search_sync(service, &kEntrySchema, attributes, flags, cancellable, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    if (items == nullptr) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
    auto result = item_secret(SECRET_ITEM(items->data), cancellable);
    g_list_free_full(items, g_object_unref);
    return result;
}

// An unlocked entry is read by its path, in two round trips where item objects take five.
std::expected<std::string, CredentialError> read_entry(SecretService* service, GHashTable* attributes,
                                                       GCancellable* cancellable, std::atomic<bool>& prompting) {
    GError* error = nullptr;
    PathList unlocked;
    PathList locked;
    secret_service_search_for_dbus_paths_sync(service, &kEntrySchema, attributes, cancellable, &unlocked.paths,
                                              &locked.paths, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    if (!unlocked.empty()) return secret_at(service, unlocked.paths[0], cancellable);
    if (locked.empty()) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
    return unlocked_secret(service, attributes, cancellable, prompting);
}

// A connection of its own for every call, so that a service that went away and came back
// (with new sessions) is used again at the next call.
std::expected<SecretService*, CredentialError> open_service(GCancellable* cancellable) {
    GError* error = nullptr;
    SecretService* service =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    return service;
}

std::expected<std::string, CredentialError> read_secret(const CredentialEntry& entry, GCancellable* cancellable,
                                                        std::atomic<bool>& prompting) {
    auto service = open_service(cancellable);
    if (!service) return std::unexpected(service.error());
    Attributes attributes(entry);
    auto result = read_entry(*service, attributes.table, cancellable, prompting);
    g_object_unref(*service);
    return result;
}

std::expected<void, CredentialError> write_secret(const CredentialEntry& entry, const std::string& secret,
                                                  GCancellable* cancellable, std::atomic<bool>&) {
    auto service = open_service(cancellable);
    if (!service) return std::unexpected(service.error());
    Attributes attributes(entry);
    SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
    GError* error = nullptr;
    gboolean stored = secret_service_store_sync(*service, &kEntrySchema, attributes.table, SECRET_COLLECTION_DEFAULT,
                                                entry_label(entry).c_str(), value, cancellable, &error);
    secret_value_unref(value);
    g_object_unref(*service);
    if (error != nullptr) return std::unexpected(store_error(error));
    if (!stored)
        return std::unexpected(CredentialError{CredentialErrorKind::PlatformFailure, "the item was not stored"});
    return {};
}

// Whether a prompter of the keyring is on the session bus, showing the unlock prompt.
bool prompter_shown() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    bool shown = false;
    for (const char* name : {"org.gnome.keyring.SystemPrompter", "org.gnome.keyring.PrivatePrompter"}) {
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
            g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 500, nullptr, nullptr);
        if (reply == nullptr) continue;
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
        shown = shown || owned;
    }
    g_object_unref(bus);
    return shown;
}

// One call to the service on a worker of its own, while the calling thread keeps the event
// loop turning. A service that has not answered within the bound is cancelled and the call
// fails, unless it is showing the user an unlock prompt, which may take as long as the user
// does; the worker ends whenever the service lets it.
template <typename T>
class BoundedCall {
public:
    using Work = std::function<std::expected<T, CredentialError>(GCancellable*, std::atomic<bool>& prompting)>;

    static std::expected<T, CredentialError> run(const platform::LoopWait& wait, Work work) {
        auto call = std::make_shared<BoundedCall>();
        std::thread([call, work = std::move(work)] {
            auto result = work(call->cancellable_, call->prompting_);
            {
                std::lock_guard lock(call->lock_);
                call->result_ = std::move(result);
            }
            platform::wake_loop();
        }).detach();
        auto done = [&] {
            std::lock_guard lock(call->lock_);
            return call->result_.has_value();
        };
        platform::WaitEnd end = wait(done, kSecretServiceBound);
        while (end == platform::WaitEnd::TimedOut && call->prompting_ && prompter_shown())
            end = wait(done, std::chrono::seconds(1));
        if (end == platform::WaitEnd::Done) {
            std::lock_guard lock(call->lock_);
            return std::move(*call->result_);
        }
        g_cancellable_cancel(call->cancellable_);
        std::string cause = end == platform::WaitEnd::TimedOut ? "Timeout was reached" : "the application is closing";
        return std::unexpected(CredentialError{CredentialErrorKind::NoStorageAccess, std::move(cause)});
    }

    BoundedCall() : cancellable_(g_cancellable_new()) {}
    ~BoundedCall() { g_object_unref(cancellable_); }
    BoundedCall(const BoundedCall&) = delete;
    BoundedCall& operator=(const BoundedCall&) = delete;

private:
    GCancellable* cancellable_;
    std::atomic<bool> prompting_{false};
    std::mutex lock_;
    std::optional<std::expected<T, CredentialError>> result_;
};

class SecretServiceStore : public CredentialStore {
public:
    explicit SecretServiceStore(platform::LoopWait wait) : wait_(std::move(wait)) {}

    std::expected<std::string, CredentialError> get_secret(const CredentialEntry& entry) override {
        return BoundedCall<std::string>::run(wait_, [entry](GCancellable* cancellable, std::atomic<bool>& prompting) {
            return read_secret(entry, cancellable, prompting);
        });
    }

    std::expected<void, CredentialError> set_secret(const CredentialEntry& entry, std::string_view secret) override {
        return BoundedCall<void>::run(
            wait_, [entry, secret = std::string(secret)](GCancellable* cancellable, std::atomic<bool>& prompting) {
                return write_secret(entry, secret, cancellable, prompting);
            });
    }

private:
    platform::LoopWait wait_;
};

}  // namespace

std::unique_ptr<CredentialStore> secret_service_store(platform::LoopWait wait) {
    if (!wait) {
        wait = [](const std::function<bool()>& done, std::chrono::milliseconds bound) {
            return platform::turn_loop_until(done, bound) ? platform::WaitEnd::Done : platform::WaitEnd::TimedOut;
        };
    }
    return std::make_unique<SecretServiceStore>(std::move(wait));
}

}  // namespace velto
