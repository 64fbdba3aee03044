// The credential store over the Secret Service: an item of the default collection whose
// attributes are the entry's service and user name.

// The D-Bus path calls (search, get secret) are marked unstable but have not changed since
// libsecret 0.16.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include "linux_services.hpp"

namespace velto {
namespace {

// Any schema name matches, so items written by other tools with the same attributes are found.
const SecretSchema kEntrySchema = {
    "org.freedesktop.Secret.Generic",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"username", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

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
    if (value == nullptr) return std::unexpected(CredentialError{CredentialErrorKind::PlatformFailure, "the secret could not be loaded"});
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
std::expected<std::string, CredentialError> secret_at(SecretService* service, const gchar* path) {
    GError* error = nullptr;
    SecretValue* value = secret_service_get_secret_for_dbus_path_sync(service, path, nullptr, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    return value_bytes(value);
}

std::expected<std::string, CredentialError> item_secret(SecretItem* item) {
    if (secret_item_get_locked(item))
        return std::unexpected(CredentialError{CredentialErrorKind::NoStorageAccess, "the collection holding the entry is locked"});
    SecretValue* value = secret_item_get_secret(item);
    if (value == nullptr) {
        GError* error = nullptr;
        secret_item_load_secret_sync(item, nullptr, &error);
        if (error != nullptr) return std::unexpected(store_error(error));
        value = secret_item_get_secret(item);
    }
    return value_bytes(value);
}

// A locked entry goes through the item search, which asks the user to unlock it: a collection
// that stays locked (no prompter, or the prompt dismissed) is no access to the store, never a
// missing entry.
std::expected<std::string, CredentialError> unlocked_secret(SecretService* service, GHashTable* attributes) {
    GError* error = nullptr;
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_service_search_sync(service, &kEntrySchema, attributes, flags, nullptr, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    if (items == nullptr) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
    auto result = item_secret(SECRET_ITEM(items->data));
    g_list_free_full(items, g_object_unref);
    return result;
}

// An unlocked entry is read by its path, in two round trips where item objects take five.
std::expected<std::string, CredentialError> read_entry(SecretService* service, GHashTable* attributes) {
    GError* error = nullptr;
    PathList unlocked;
    PathList locked;
    secret_service_search_for_dbus_paths_sync(service, &kEntrySchema, attributes, nullptr, &unlocked.paths,
                                              &locked.paths, &error);
    if (error != nullptr) return std::unexpected(store_error(error));
    if (!unlocked.empty()) return secret_at(service, unlocked.paths[0]);
    if (locked.empty()) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
    return unlocked_secret(service, attributes);
}

class SecretServiceStore : public CredentialStore {
public:
    std::expected<std::string, CredentialError> get_secret(const CredentialEntry& entry) override {
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
        if (error != nullptr) return std::unexpected(store_error(error));
        Attributes attributes(entry);
        auto result = read_entry(service, attributes.table);
        g_object_unref(service);
        return result;
    }

    std::expected<void, CredentialError> set_secret(const CredentialEntry& entry, std::string_view secret) override {
        Attributes attributes(entry);
        SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain");
        GError* error = nullptr;
        gboolean stored = secret_password_storev_binary_sync(&kEntrySchema, attributes.table, SECRET_COLLECTION_DEFAULT,
                                                             entry_label(entry).c_str(), value, nullptr, &error);
        secret_value_unref(value);
        if (error != nullptr) return std::unexpected(store_error(error));
        if (!stored) return std::unexpected(CredentialError{CredentialErrorKind::PlatformFailure, "the item was not stored"});
        return {};
    }
};

}  // namespace

std::unique_ptr<CredentialStore> secret_service_store() { return std::make_unique<SecretServiceStore>(); }

}  // namespace velto
