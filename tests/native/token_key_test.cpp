/*
 * Tests the encryption key's life cycle around an in-memory credential store:
 * ensure_encryption_key keeps any key it can read, and otherwise generates a 32-character
 * lowercase hex key from a machine identifier plus fresh randomness and stores it. The machine
 * identifier comes from running a probe program and then a query through a fake system-information
 * source, falling back to 12 random letters and digits when either step fails. Failures come back
 * as errors whose display text is compared word for word, and the store's read and write counters
 * show what each path touches.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "crypto/token_key.hpp"
#include "fake_system_info.hpp"
#include "memory_credential_store.hpp"

namespace {

using app_lib::KeyVault;
using velto::CredentialError;
using velto::CredentialErrorKind;

// A generated key is exactly 32 lowercase hex characters.
bool is_token_key(const std::string& key) { return std::regex_match(key, std::regex("[0-9a-f]{32}")); }
// The fallback identifier is exactly 12 ASCII letters or digits.
bool is_fallback_id(const std::string& id) { return std::regex_match(id, std::regex("[A-Za-z0-9]{12}")); }

class TokenKey : public ::testing::Test {
protected:
    velto::MemoryCredentialStore store;
    KeyVault vault{store};
    FakeSystemInfo system;

    // Looks up the raw entry, so tests see exactly what was written without going through the
    // vault's reading.
    std::optional<std::string> stored() {
        auto it = store.secrets.find({"windows-native", "encryption_key"});
        if (it == store.secrets.end()) return std::nullopt;
        return it->second;
    }
};

TEST_F(TokenKey, FirstStartMakesAndStoresAKeyUnderTheEntry) {
    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, system));
    ASSERT_TRUE(stored());
    EXPECT_TRUE(is_token_key(*stored())) << *stored();
    EXPECT_EQ(store.writes, 1);
    // The key read back through the vault equals the stored entry.
    EXPECT_EQ(app_lib::get_encryption_key(vault).value_or(""), *stored());
}

TEST_F(TokenKey, AReadableKeyIsKeptUncheckedAndNoProgramRuns) {
    // Any readable value, even a short or empty one, counts as present: nothing is validated,
    // rewritten or generated.
    for (std::string key : {std::string(32, 'a'), std::string("short"), std::string()}) {
        store.secrets[{"windows-native", "encryption_key"}] = key;
        ASSERT_TRUE(app_lib::ensure_encryption_key(vault, system));
        EXPECT_EQ(stored(), key);
    }
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(system.runs.empty());
}

TEST_F(TokenKey, AFailedReadMakesANewKeyOverTheOldSecretUnlessTheStoreWasOutOfReach) {
    // Bytes that are not valid UTF-8 make the read fail with the bad-encoding error, and ensure
    // then overwrites them with a new key.
    store.secrets[{"windows-native", "encryption_key"}] = "\xFF\xFE not text";
    EXPECT_EQ(app_lib::display_crypto_error(app_lib::get_encryption_key(vault).error()),
              "Keyring error: Data is not UTF-8 encoded");
    ASSERT_TRUE(app_lib::ensure_encryption_key(vault, system));
    EXPECT_TRUE(is_token_key(stored().value_or(""))) << stored().value_or("");

    velto::MemoryCredentialStore failing;
    failing.read_error = CredentialError{CredentialErrorKind::PlatformFailure, "the service failed"};
    // A platform failure on read is handled the same way, and the new key is written once.
    ASSERT_TRUE(app_lib::ensure_encryption_key(KeyVault{failing}, system));
    EXPECT_EQ(failing.writes, 1);

    // Locked or unreachable: the entry may hold the key of the stored tokens.
    velto::MemoryCredentialStore locked;
    locked.read_error =
        CredentialError{CredentialErrorKind::NoStorageAccess, "the collection holding the entry is locked"};
    // Only the no-access kind blocks replacement: ensure returns that error and writes nothing.
    auto ensured = app_lib::ensure_encryption_key(KeyVault{locked}, system);
    ASSERT_FALSE(ensured);
    EXPECT_EQ(app_lib::display_crypto_error(ensured.error()),
              "Keyring error: Couldn't access platform secure storage: the collection holding the entry is locked");
    EXPECT_EQ(locked.writes, 0);
}

TEST_F(TokenKey, AFailedStoreIsTheAnswer) {
    // When writing the new key fails, that error is what ensure returns.
    store.write_error = CredentialError{CredentialErrorKind::NoStorageAccess, "no Secret Service"};
    auto ensured = app_lib::ensure_encryption_key(vault, system);
    ASSERT_FALSE(ensured);
    EXPECT_EQ(app_lib::display_crypto_error(ensured.error()),
              "Keyring error: Couldn't access platform secure storage: no Secret Service");
}

TEST_F(TokenKey, StoringConfirmsAndReplaces) {
    // Each store overwrites the entry and returns the same confirmation text.
    EXPECT_EQ(app_lib::store_encryption_key(vault, "one").value_or(""), "Encryption key stored successfully");
    EXPECT_EQ(app_lib::store_encryption_key(vault, "two").value_or(""), "Encryption key stored successfully");
    EXPECT_EQ(stored(), "two");
}

TEST(CredentialErrorText, GivesEachDescription) {
    struct Case {
        CredentialError error;
        const char* text;
    };
    for (const auto& [error, text] : {
             // NoEntry and BadEncoding have fixed texts; the other two kinds append their cause
             // after a colon.
             Case{{CredentialErrorKind::NoEntry, {}}, "No matching entry found in secure storage"},
             Case{{CredentialErrorKind::NoStorageAccess, "cause"}, "Couldn't access platform secure storage: cause"},
             Case{{CredentialErrorKind::PlatformFailure, "cause"}, "Platform secure storage failure: cause"},
             Case{{CredentialErrorKind::BadEncoding, {}}, "Data is not UTF-8 encoded"},
         }) {
        EXPECT_EQ(velto::credential_error_text(error), text);
    }
    EXPECT_EQ(app_lib::display_crypto_error(app_lib::custom_error("Invalid Length")), "custom error: Invalid Length");
}

TEST(MachineIdentifierFromQuery, TakesTheTrimmedSecondLine) {
    struct Case {
        std::string output;
        std::optional<std::string> identifier;
    };
    // The identifier is the second line with surrounding whitespace, including non-ASCII
    // whitespace and stray carriage returns, trimmed off. A trailing newline ends a line rather
    // than starting one, so "UUID\n\n" has an empty second line and gives "", while "UUID\r\n" has
    // only one line and gives nothing; invalid UTF-8 also gives nothing.
    for (const auto& [output, identifier] : {
             Case{"UUID  \r\r\n4C4C4544-0042-3510-8052-B4C04F564433  \r\n\r\n", "4C4C4544-0042-3510-8052-B4C04F564433"},
             Case{"UUID\nabc", "abc"},
             Case{"UUID\n\xE3\x80\x80 id \xC2\xA0\n", "id"},
             Case{"UUID\n\n", ""},
             Case{"UUID\n   \r\nmore", ""},
             Case{"UUID\r\n", std::nullopt},
             Case{"UUID", std::nullopt},
             Case{"", std::nullopt},
             Case{"UUID\n\xFF\xFE\n", std::nullopt},
         }) {
        EXPECT_EQ(app_lib::machine_identifier_from_query(output), identifier) << output;
    }
}

TEST(MachineIdentifier, ProbesThenQueriesAndFallsBackToTwelveRandomCharacters) {
    {
        FakeSystemInfo system;
        system.programs["wmic /?"] = {0, "help", ""};
        system.programs["wmic csproduct"] = {5, "UUID\r\nMACHINE-1\r\n", ""};  // the query's exit code is not looked at
        EXPECT_EQ(app_lib::machine_identifier(system), "MACHINE-1");
        // The probe runs first, then the query with its full argument list.
        EXPECT_EQ(system.runs,
                  (std::vector<std::vector<std::string>>{{"wmic", "/?"}, {"wmic", "csproduct", "get", "UUID"}}));
    }
    {
        FakeSystemInfo missing;
        // With no programs set up the probe cannot run, so the query is never tried and the
        // fallback is used.
        EXPECT_TRUE(is_fallback_id(app_lib::machine_identifier(missing)));
        EXPECT_EQ(missing.runs.size(), 1u);
    }
    {
        FakeSystemInfo refusing;
        refusing.programs["wmic /?"] = {1, "", "denied"};
        refusing.programs["wmic csproduct"] = {0, "UUID\nX\n", ""};
        // A probe that exits non-zero also skips the query, even though the query would succeed.
        EXPECT_TRUE(is_fallback_id(app_lib::machine_identifier(refusing)));
        EXPECT_EQ(refusing.runs.size(), 1u);
    }
    // A query whose output has no second line or is not valid UTF-8 falls back as well.
    for (std::string output : {"UUID\r\n", "UUID\n\xC3(\n"}) {
        FakeSystemInfo unusable;
        unusable.programs["wmic /?"] = {0, "", ""};
        unusable.programs["wmic csproduct"] = {0, output, ""};
        EXPECT_TRUE(is_fallback_id(app_lib::machine_identifier(unusable)));
    }
}

TEST(KeyDerivation, FollowsUuidV5AndSha256) {
    // 6ba7b810-9dad-11d1-80b4-00c04fd430c8, the DNS namespace.
    const app_lib::Uuid dns = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                               0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    // These fixed results pin uuid_v5, uuid_text and derive_encryption_key, so any change to how a
    // name, namespace or the third argument enters the result breaks them.
    EXPECT_EQ(app_lib::uuid_text(app_lib::uuid_v5(dns, "4C4C4544-0042-3510-8052-B4C04F564433")),
              "e74367ed-5d2a-5a17-9f89-f9b53ac6699a");
    EXPECT_EQ(app_lib::uuid_text(app_lib::uuid_v5(dns, "")), "4ebd0208-8328-5d69-8c44-ec50939c0967");
    EXPECT_EQ(app_lib::derive_encryption_key(dns, "4C4C4544-0042-3510-8052-B4C04F564433", "Ab3dEf9h"),
              "b00467c20e0c896ac3bd5c6746da5c9b");
}

TEST(KeyDerivation, RandomNamespacesAreVersion4AndKeysNeverRepeat) {
    app_lib::Uuid uuid = app_lib::random_uuid_v4();
    std::string text = app_lib::uuid_text(uuid);
    // Version 4 shows as the 4 starting the third group, and the variant as 8, 9, a or b starting
    // the fourth.
    EXPECT_TRUE(
        std::regex_match(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << text;

    FakeSystemInfo system;
    system.programs["wmic /?"] = {0, "", ""};
    system.programs["wmic csproduct"] = {0, "UUID\nSAME-MACHINE\n", ""};
    std::set<std::string> keys;
    // With the machine identifier fixed, twenty generated keys are still all distinct, so each key
    // carries fresh randomness.
    for (int i = 0; i < 20; ++i) {
        std::string key = app_lib::generate_encryption_key(system);
        EXPECT_TRUE(is_token_key(key)) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20u);
}

}  // namespace
