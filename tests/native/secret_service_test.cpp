// Against the user's real Secret Service (CI: gnome-keyring-daemon in a private D-Bus session).
// The entries use a service name of their own, so a developer's real token key is never touched.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "commands/token_commands.hpp"
#include "crypto/token_cipher.hpp"
#include "crypto/token_key.hpp"
#include "platform/linux/linux_services.hpp"

namespace {

namespace fs = std::filesystem;

bool is_token_key(const std::string& key) { return std::regex_match(key, std::regex("[0-9a-f]{32}")); }

// Why the tests cannot run here, or nothing when a Secret Service answers reads and writes.
std::optional<std::string> unavailable_reason(velto::CredentialStore& store) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') return "no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    velto::CredentialEntry probe{"velto-test-probe-" + std::to_string(::getpid()), "probe"};
    if (auto stored = store.set_secret(probe, "x"); !stored)
        return "the Secret Service cannot store: " + velto::credential_error_text(stored.error());
    auto read = store.get_secret(probe);
    velto::linux_system_info()->run_program("secret-tool", {"clear", "service", probe.service, "username", probe.user});
    if (!read) return "the Secret Service cannot read: " + velto::credential_error_text(read.error());
    return std::nullopt;
}

class SecretServiceKeyTest : public ::testing::Test {
protected:
    std::unique_ptr<velto::CredentialStore> store = velto::secret_service_store();
    std::unique_ptr<velto::SystemInfo> system = velto::linux_system_info();
    std::string service = "windows-native-test-" + std::to_string(::getpid());
    app_lib::KeyVault vault{*store, {service, "encryption_key"}};

    void SetUp() override {
        if (auto reason = unavailable_reason(*store)) GTEST_SKIP() << "Secret Service not reachable: " << *reason;
        remove_entry();
    }
    void TearDown() override { remove_entry(); }

    // What another client of the Secret Service finds under the entry's attributes.
    std::optional<std::string> secret_tool(const std::string& action) {
        auto run = system->run_program("secret-tool", {action, "service", service, "username", "encryption_key"});
        if (!run || run->exit_code != 0) return std::nullopt;
        return run->out;
    }
    void remove_entry() { secret_tool("clear"); }
    std::string key() { return app_lib::get_encryption_key(vault).value_or("<unreadable>"); }
};

TEST_F(SecretServiceKeyTest, FirstStartMakesAndStoresAKeyAndTheNextStartKeepsIt) {
    ASSERT_EQ(secret_tool("lookup"), std::nullopt);
    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, *system));
    std::string first = key();
    EXPECT_TRUE(is_token_key(first)) << first;
    EXPECT_EQ(secret_tool("lookup"), first);
    auto listing = secret_tool("search");
    ASSERT_TRUE(listing);
    EXPECT_NE(listing->find("label = encryption_key@" + service + ":encryption_key." + service + " ("),
              std::string::npos)
        << *listing;

    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, *system));
    EXPECT_EQ(key(), first);
}

TEST_F(SecretServiceKeyTest, AStoredSecretThatIsNotTextIsReplacedAtTheNextStart) {
    ASSERT_TRUE(store->set_secret(vault.entry, std::string("\xFF\xFE\0k", 4)));
    auto read = app_lib::get_encryption_key(vault);
    ASSERT_FALSE(read);
    EXPECT_EQ(app_lib::display_crypto_error(read.error()), "Keyring error: Data is not UTF-8 encoded");

    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, *system));
    EXPECT_TRUE(is_token_key(key())) << key();
}

TEST_F(SecretServiceKeyTest, AKeyDeletedWhileRunningMakesSealingFail) {
    fs::path dir = fs::temp_directory_path() / ("secret_service_tokens_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    app_lib::TokenVault tokens{dir, vault};
    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, *system));
    ASSERT_TRUE(app_lib::save_tokens(tokens, "access", "refresh", "id"));
    auto opened = app_lib::get_tokens(tokens);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->refresh_token, "refresh");
    std::ifstream before_file(dir / "tokens.json");
    std::string before((std::istreambuf_iterator<char>(before_file)), std::istreambuf_iterator<char>());

    remove_entry();
    auto sealing = app_lib::encrypt_token(vault, "t");
    ASSERT_FALSE(sealing);
    EXPECT_EQ(app_lib::display_crypto_error(sealing.error()),
              "Keyring error: No matching entry found in secure storage");
    auto saved = app_lib::save_tokens(tokens, "a2", "r2", "i2");
    ASSERT_FALSE(saved);
    EXPECT_EQ(app_lib::command_error_to_shell_error(saved.error()),
              "failed to initialize plugin `encryption`: Keyring error: No matching entry found in secure storage");

    // The next start makes a new key, under which the old file no longer opens.
    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, *system));
    auto stale = app_lib::get_tokens(tokens);
    ASSERT_FALSE(stale);
    EXPECT_EQ(app_lib::command_error_to_shell_error(stale.error()),
              "failed to initialize plugin `decryption`: custom error: aead::Error");
    std::ifstream after_file(dir / "tokens.json");
    std::string after((std::istreambuf_iterator<char>(after_file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    fs::remove_all(dir);
}

// Counts the writes that reach the real store.
class CountingStore : public velto::CredentialStore {
public:
    explicit CountingStore(velto::CredentialStore& store) : store_(store) {}
    std::expected<std::string, velto::CredentialError> get_secret(const velto::CredentialEntry& entry) override {
        return store_.get_secret(entry);
    }
    std::expected<void, velto::CredentialError> set_secret(const velto::CredentialEntry& entry,
                                                           std::string_view secret) override {
        ++writes;
        return store_.set_secret(entry, secret);
    }
    int writes = 0;

private:
    velto::CredentialStore& store_;
};

// A locked collection with no prompter to unlock it. Locking is done in a Secret Service of
// its own: the test runs itself again inside a new session, so the shared one stays unlocked.
TEST(LockedSecretService, IsAnAccessFailureAndTheKeyIsNotReplaced) {
    auto system = velto::linux_system_info();
    if (std::getenv("VELTO_LOCKED_KEYRING") == nullptr) {
        fs::path session = fs::path(TEST_FIXTURES_DIR).parent_path() / "with-session";
        auto run = system->run_program(
            "env", {"-u", "VELTO_TEST_SESSION", "VELTO_LOCKED_KEYRING=1", session.string(),
                    fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=LockedSecretService.*"});
        ASSERT_TRUE(run) << run.error();
        EXPECT_EQ(run->exit_code, 0) << run->out << run->err;
        EXPECT_NE(run->out.find("[  PASSED  ] 1 test."), std::string::npos) << run->out << run->err;
        EXPECT_EQ(run->out.find("SKIPPED"), std::string::npos) << run->out;
        return;
    }
    auto real = velto::secret_service_store();
    if (auto reason = unavailable_reason(*real)) FAIL() << "Secret Service not reachable: " << *reason;
    CountingStore store(*real);
    app_lib::KeyVault vault{store, {"windows-native-locked-test", "encryption_key"}};
    const std::string key(32, 'c');
    ASSERT_TRUE(app_lib::store_encryption_key(vault, key));
    store.writes = 0;

    // A prompter that cannot start, then the default collection locked.
    ASSERT_EQ(system->run_program("dbus-update-activation-environment", {"DISPLAY=", "WAYLAND_DISPLAY="})->exit_code,
              0);
    auto locked = system->run_program(
        "gdbus", {"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
                  "--method", "org.freedesktop.Secret.Service.Lock", "['/org/freedesktop/secrets/aliases/default']"});
    ASSERT_TRUE(locked && locked->exit_code == 0) << (locked ? locked->err : locked.error());

    const std::string text =
        "Keyring error: Couldn't access platform secure storage: the collection holding the entry is locked";
    auto read = app_lib::get_encryption_key(vault);
    ASSERT_FALSE(read) << *read;
    EXPECT_EQ(app_lib::display_crypto_error(read.error()), text);
    auto ensured = app_lib::ensure_encryption_key(vault, *system);
    ASSERT_FALSE(ensured);
    EXPECT_EQ(app_lib::display_crypto_error(ensured.error()), text);
    EXPECT_EQ(store.writes, 0);
    auto sealing = app_lib::encrypt_token(vault, "t");
    ASSERT_FALSE(sealing);
    EXPECT_EQ(app_lib::display_crypto_error(sealing.error()), text);
}

}  // namespace
