// The credential store over the Secret Service: an item of the default collection whose
// attributes are the entry's service and user name.

#include <libsecret/secret.h>

#include "../../credential_store.hpp"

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
    if (value == nullptr) return std::unexpected(CredentialError{CredentialErrorKind::PlatformFailure, "the secret could not be loaded"});
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string secret(bytes, length);
    secret_value_unref(value);
    return secret;
}

class SecretServiceStore : public CredentialStore {
public:
    // Locked items are found as well: a collection that stays locked (no prompter, or the prompt
    // dismissed) is no access to the store, never a missing entry.
    std::expected<std::string, CredentialError> get_secret(const CredentialEntry& entry) override {
        Attributes attributes(entry);
        GError* error = nullptr;
        auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
        GList* items = secret_service_search_sync(nullptr, &kEntrySchema, attributes.table, flags, nullptr, &error);
        if (error != nullptr) return std::unexpected(store_error(error));
        if (items == nullptr) return std::unexpected(CredentialError{CredentialErrorKind::NoEntry, {}});
        auto result = item_secret(SECRET_ITEM(items->data));
        g_list_free_full(items, g_object_unref);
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
