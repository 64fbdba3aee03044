/*
 * Checks that tokens read ahead by pre_read_tokens answer the next get_tokens given that pre-read
 * with exactly what a plain get_tokens gives. The cases cover stored tokens, a missing file, a key
 * mismatch and an unreachable store. The store's read count and a log capture show that this first
 * call touches neither the store nor the log, and that the call after it reads again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "commands/token_pre_read.hpp"
#include "log_capture.hpp"
#include "platform/credential_store.hpp"
#include "token_vault_fixture.hpp"

namespace {

namespace fs = std::filesystem;

class TokenPreRead : public TokenVaultTest {
protected:
    TokenPreRead() : TokenVaultTest("token_pre_read") {}
};

// Turns a success or an error into one string, so both kinds of answer compare with the same
// EXPECT_EQ.
std::string answer_text(const std::expected<app_lib::Tokens, app_lib::CommandError>& answer) {
    return answer ? app_lib::serialize_tokens(*answer) : app_lib::command_error_to_shell_error(answer.error());
}

// The page's first get_tokens after the read answers what get_tokens would have answered then,
// without reading the file or the key again; the next one reads them anew.
TEST_F(TokenPreRead, TheFirstGetTakesTheReadsAnswerAndTheNextReadsAgain) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string answer;
        int key_reads;  // of one get_tokens
    };
    const Case cases[] = {
        {"stored tokens", [&] { ASSERT_TRUE(app_lib::save_tokens(vault, "a", "r", "i")); },
         R"({"access_token":"a","refresh_token":"r","id_token":"i"})", 3},
        {"no file", [&] { (void)app_lib::clear_tokens(vault); },
         R"({"access_token":null,"refresh_token":null,"id_token":null})", 0},
        {"sealed under another key",
         [&] {
             ASSERT_TRUE(app_lib::save_tokens(vault, "a", "r", "i"));
             // Swapping the stored key after saving leaves a file that the new key cannot open.
             store.secrets[{"windows-native", "encryption_key"}] = std::string(32, 'f');
         },
         "failed to initialize plugin `decryption`: custom error: aead::Error", 1},
        {"store unreachable",
         [&] {
             ASSERT_TRUE(app_lib::save_tokens(vault, "a", "r", "i"));
             // Setting a read error after saving leaves the tokens file in place while the key
             // cannot be fetched.
             store.read_error =
                 velto::CredentialError{velto::CredentialErrorKind::NoStorageAccess, "Timeout was reached"};
         },
         "failed to initialize plugin `decryption`: Keyring error: Couldn't access platform secure storage: Timeout "
         "was reached",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever an earlier case's make changed, so each case starts with the right key
        // and no read error.
        store.read_error.reset();
        store.secrets[{"windows-native", "encryption_key"}] = kTokenKey;
        c.make();
        EXPECT_EQ(answer_text(app_lib::get_tokens(vault)), c.answer) << "plain get_tokens";

        app_lib::TokenPreRead pre_read;
        app_lib::pre_read_tokens(pre_read, vault);
        // Counted after the pre-read, so any read made by the next call shows up as a difference.
        int reads = store.reads;
        LogCapture capture;
        EXPECT_EQ(answer_text(app_lib::get_tokens(pre_read, vault)), c.answer);
        EXPECT_EQ(store.reads, reads);
        EXPECT_TRUE(capture.records().empty());

        EXPECT_EQ(answer_text(app_lib::get_tokens(pre_read, vault)), c.answer);
        EXPECT_EQ(store.reads, reads + c.key_reads);
        EXPECT_EQ(capture.records().front(), "[app_lib::commands][INFO] Starting get_tokens command");
    }
}

}  // namespace
