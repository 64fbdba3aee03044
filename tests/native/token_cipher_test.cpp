/*
 * Checks the token cipher end to end through a KeyVault backed by an in-memory credential store,
 * whose key entry the fixture fills with a 32-character key before every test. Sealing yields a
 * 12-byte nonce, the ciphertext and a 16-byte tag, and each seal or open reads the key from the
 * store again, so changing the stored entry between calls changes what opens. Failures come back
 * as error values whose display text is compared word for word: bad key length, failed
 * authentication, keyring errors and plaintext that is not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/token_cipher.hpp"
#include "crypto/utf8_error.hpp"
#include "memory_credential_store.hpp"

namespace {

using app_lib::KeyVault;

const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kOtherKey = "fedcba9876543210fedcba9876543210";

class TokenCipher : public ::testing::Test {
protected:
    velto::MemoryCredentialStore store;
    KeyVault vault{store};

    void SetUp() override { set_key(kKey); }
    // The vault reads this entry on each cipher call, so overwriting it here takes effect on the
    // very next seal or open.
    void set_key(const std::string& key) { store.secrets[{"windows-native", "encryption_key"}] = key; }

    std::vector<std::uint8_t> seal(const std::string& text) {
        auto sealed = app_lib::encrypt_token(vault, text);
        EXPECT_TRUE(sealed) << app_lib::display_crypto_error(sealed.error());
        // On failure the expectation is recorded and an empty vector is returned, so the test
        // keeps running with a value that cannot open.
        return sealed.value_or(std::vector<std::uint8_t>{});
    }
    std::string open_error(const std::vector<std::uint8_t>& sealed) {
        auto opened = app_lib::decrypt_token(vault, sealed);
        // Folds success and failure into one string so a single equality covers both; a value that
        // unexpectedly opens shows up as "opened: " plus its text.
        return opened ? "opened: " + *opened : app_lib::display_crypto_error(opened.error());
    }
};

TEST_F(TokenCipher, SealsToNoncePlusTextPlusTagAndOpensAgain) {
    for (std::string text :
         {std::string(), std::string("a"), std::string("eyJhbGciOiJSUzI1NiJ9.e30.c2ln"),
          std::string("\xC3\xA9t\xC3\xA9 \xF0\x9F\x94\x91"), std::string(5000, 'x'), std::string("nul\0inside", 10)}) {
        auto sealed = seal(text);
        // Output length is plaintext length plus 28: the 5000-byte case seals to 5028, and the
        // embedded zero byte counts like any other because that string is built with an explicit
        // length of 10.
        EXPECT_EQ(sealed.size(), 12 + text.size() + 16);
        auto opened = app_lib::decrypt_token(vault, sealed);
        ASSERT_TRUE(opened) << app_lib::display_crypto_error(opened.error());
        EXPECT_EQ(*opened, text);
    }
    EXPECT_EQ(seal("").size(), 28u);
}

TEST_F(TokenCipher, SealingTwiceGivesDifferentValuesThatBothOpen) {
    auto first = seal("same token");
    auto second = seal("same token");
    EXPECT_NE(first, second);
    // The first 12 bytes are the nonce; differing nonces are what make two seals of the same text
    // differ.
    EXPECT_NE(std::vector(first.begin(), first.begin() + 12), std::vector(second.begin(), second.begin() + 12));
    EXPECT_EQ(open_error(first), "opened: same token");
    EXPECT_EQ(open_error(second), "opened: same token");
}

TEST_F(TokenCipher, ShortAlteredOrForeignValuesFailWithAeadError) {
    auto sealed = seal("refresh-token");
    // Lengths 0, 11 and 27 are all shorter than the 28 bytes even an empty plaintext seals to, and
    // dropping the last byte cuts into the tag; each must fail authentication rather than give a
    // separate length message.
    std::vector<std::vector<std::uint8_t>> bad = {{},
                                                  std::vector<std::uint8_t>(11, 7),
                                                  std::vector<std::uint8_t>(27, 7),
                                                  std::vector<std::uint8_t>(sealed.begin(), sealed.end() - 1)};
    // Flipping the lowest bit of each byte in turn covers nonce, ciphertext and tag alike.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        auto flipped = sealed;
        flipped[i] ^= 0x01;
        bad.push_back(flipped);
    }
    for (const auto& value : bad) EXPECT_EQ(open_error(value), "custom error: aead::Error") << value.size();

    // A different key of the right length also gives the authentication failure, not a distinct
    // message.
    set_key(kOtherKey);
    EXPECT_EQ(open_error(sealed), "custom error: aead::Error");
}

TEST_F(TokenCipher, AKeyOfAnotherLengthFailsBothWaysAndIsKept) {
    auto sealed = seal("t");
    // Lengths 31, 64, 0 and 33 all fail both ways, so only exactly 32 bytes is accepted, and the
    // failure leaves the stored entry as it was.
    for (std::string key : {std::string(31, 'a'), std::string(64, 'a'), std::string(), std::string(33, 'a')}) {
        set_key(key);
        auto sealing = app_lib::encrypt_token(vault, "t");
        ASSERT_FALSE(sealing);
        EXPECT_EQ(app_lib::display_crypto_error(sealing.error()), "custom error: Invalid Length");
        EXPECT_EQ(open_error(sealed), "custom error: Invalid Length");
        EXPECT_EQ((store.secrets[{"windows-native", "encryption_key"}]), key);
    }
}

TEST_F(TokenCipher, EachCallReadsTheStoreAndReportsItsFailure) {
    auto sealed = seal("t");
    // One seal reads the store exactly once.
    EXPECT_EQ(store.reads, 1);
    store.secrets.clear();
    EXPECT_EQ(open_error(sealed), "Keyring error: No matching entry found in secure storage");
    store.read_error = velto::CredentialError{velto::CredentialErrorKind::NoStorageAccess, "no bus"};
    auto sealing = app_lib::encrypt_token(vault, "t");
    ASSERT_FALSE(sealing);
    EXPECT_EQ(app_lib::display_crypto_error(sealing.error()),
              "Keyring error: Couldn't access platform secure storage: no bus");
}

TEST_F(TokenCipher, PlaintextThatIsNotUtf8GivesTheDecodersText) {
    struct Case {
        std::string plaintext;
        const char* text;
    };
    // The text names the byte count and start index of the first bad sequence; a sequence cut off
    // by the end of input is reported as incomplete instead, as with the two bytes left at index 2
    // in the second case.
    for (const auto& [plaintext, text] : {
             Case{"ab\xFF", "custom error: invalid utf-8 sequence of 1 bytes from index 2"},
             Case{"\xC3\xA9\xE2\x82", "custom error: incomplete utf-8 byte sequence from index 2"},
             Case{"x\xE2\x82z", "custom error: invalid utf-8 sequence of 2 bytes from index 1"},
             Case{"\xED\xA0\x80", "custom error: invalid utf-8 sequence of 1 bytes from index 0"},
         }) {
        EXPECT_EQ(open_error(seal(plaintext)), text);
    }
}

TEST(Utf8ErrorDescription, NamesTheFirstFault) {
    struct Case {
        std::string bytes;
        std::optional<std::string> description;
    };
    // Valid or empty input gives no description. The count is the lead byte plus the continuation
    // bytes accepted before the fault: three in the case ending in 'z', but only one where the
    // byte after the lead is outside the range allowed for that lead, as at index 2 and index 1
    // below.
    for (const auto& [bytes, description] : {
             Case{"", std::nullopt},
             Case{"plain \xF0\x9F\x94\x91", std::nullopt},
             Case{"\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
             Case{"ok\xC0\xAF", "invalid utf-8 sequence of 1 bytes from index 2"},
             Case{"\xF0\x9F\x94z", "invalid utf-8 sequence of 3 bytes from index 0"},
             Case{"\xF0\x9F\x94", "incomplete utf-8 byte sequence from index 0"},
             Case{"\xF5\x80\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
             Case{"a\xE0\x80\x80", "invalid utf-8 sequence of 1 bytes from index 1"},
         }) {
        EXPECT_EQ(app_lib::utf8_error_description(bytes), description) << bytes;
    }
}

}  // namespace
