/*
 * Drives the save, get and clear token commands against a real temporary data directory, with a
 * fixture that supplies the directory, a vault over an in-memory credential store and a known key.
 * Save seals each of three tokens, writes them as compact JSON byte arrays to tokens.json through
 * a copy beside it that is then renamed, and tightens permissions; get checks and reads the file
 * before opening each token; clear deletes it. Results are turned into the text the shell would
 * receive and log records are captured, so tests pin both what a command answers and what it logs.
 * A file that cannot be used makes get answer three nulls, while key or decryption failures are
 * returned as errors.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "commands/encrypted_tokens.hpp"
#include "commands/token_commands.hpp"
#include "file_text.hpp"
#include "log_capture.hpp"
#include "platform/credential_store.hpp"
#include "token_vault_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using app_lib::CommandError;

// Binary mode writes the bytes exactly, so content with control or invalid bytes reaches the file
// unchanged.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class TokenCommands : public TokenVaultTest {
protected:
    TokenCommands() : TokenVaultTest("token_commands") {}

    fs::path file = data_dir / "tokens.json";

    std::string save(const std::string& a, const std::string& r, const std::string& i) {
        auto saved = app_lib::save_tokens(vault, a, r, i);
        // Maps the command result to "ok" or to the shell error text, so each check compares one
        // string.
        return saved ? "ok" : app_lib::command_error_to_shell_error(saved.error());
    }
    std::string get() {
        auto tokens = app_lib::get_tokens(vault);
        // On success the tokens are serialized to the compact JSON the shell sees, with null for a
        // missing token.
        return tokens ? app_lib::serialize_tokens(*tokens) : app_lib::command_error_to_shell_error(tokens.error());
    }
};

TEST_F(TokenCommands, SaveWritesTheCompactFormatAndGetOpensItBack) {
    LogCapture log;
    ASSERT_EQ(save("access \"1\"", "refresh\n2", "id \xC3\xA9"), "ok");
    std::string text = file_text(file);
    // Each array holds one decimal per sealed byte: the access token is 10 bytes so 38 numbers (37
    // commas), the refresh token 9 bytes so 37, and the id token 5 bytes so 33, each being
    // plaintext plus 28.
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\{"access_token":\[(\d{1,3},){37}\d{1,3}\],)"
                                                  R"("refresh_token":\[(\d{1,3},){36}\d{1,3}\],)"
                                                  R"("id_token":\[(\d{1,3},){32}\d{1,3}\]\})")))
        << text;
    auto sealed = app_lib::parse_encrypted_tokens(text);
    ASSERT_TRUE(sealed);
    // Parsing and re-serializing reproduces the file byte for byte, so writer and reader agree on
    // one compact format.
    EXPECT_EQ(app_lib::serialize_encrypted_tokens(*sealed), text);

    EXPECT_EQ(get(), R"({"access_token":"access \"1\"","refresh_token":"refresh\n2","id_token":"id é"})");
    EXPECT_EQ(log.records(), (std::vector<std::string>{
                                 "[app_lib::commands][INFO] Starting save_tokens command",
                                 "[app_lib::commands][INFO] Successfully completed save_tokens command",
                                 "[app_lib::commands][INFO] Starting get_tokens command",
                                 "[app_lib::commands][INFO] Successfully completed get_tokens command",
                             }));
    // Each token sealed or opened reads the key once: three reads for the save and three for the
    // get.
    EXPECT_EQ(store.reads, 6);
}

TEST_F(TokenCommands, EmptyTokensAreThreeMinimalValues) {
    ASSERT_EQ(save("", "", ""), "ok");
    auto sealed = app_lib::parse_encrypted_tokens(file_text(file));
    ASSERT_TRUE(sealed);
    // An empty token still seals to nonce plus tag, 28 bytes.
    EXPECT_EQ(sealed->access_token.size(), 28u);
    EXPECT_EQ(sealed->refresh_token.size(), 28u);
    EXPECT_EQ(sealed->id_token.size(), 28u);
    EXPECT_EQ(get(), R"({"access_token":"","refresh_token":"","id_token":""})");
}

TEST_F(TokenCommands, SavingTheSameTokensTwiceGivesDifferentFiles) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    std::string first = file_text(file);
    ASSERT_EQ(save("a", "r", "i"), "ok");
    // A fresh nonce per seal makes the file change even when the tokens do not.
    EXPECT_NE(file_text(file), first);
    EXPECT_EQ(get(), R"({"access_token":"a","refresh_token":"r","id_token":"i"})");
}

TEST_F(TokenCommands, TheFileAndItsFolderArePrivate) {
    fs::create_directories(data_dir);
    // The folder starts open to everyone; a save narrows it to owner-only and the file to owner
    // read and write, and leaves no temporary copy beside it.
    fs::permissions(data_dir, fs::perms::all);
    ASSERT_EQ(save("a", "r", "i"), "ok");
    EXPECT_EQ(fs::status(data_dir).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir), fs::directory_iterator()), 1);
}

TEST_F(TokenCommands, AnUnusableFileIsAMissLoggedWithThePath) {
    fs::create_directories(data_dir);
    const std::string nulls = R"({"access_token":null,"refresh_token":null,"id_token":null})";
    struct Case {
        std::optional<std::string> content;  // nothing: no file
        std::string miss;
    };
    // A file that cannot be used is a miss, not an error: get answers all nulls and logs one ERROR
    // line with the reason and the path. Bytes outside ASCII that the reader takes as whitespace
    // still count as empty; a well-formed array form parses, so "[[1],[2],[3]]" fails only on the
    // text after it, at column 15; deep nesting stops with a recursion-limit error.
    for (const auto& [content, miss] : {
             Case{std::nullopt, "File does not exist"},
             Case{"", "Token.json file is empty"},
             Case{" \n\t\r\n  ", "Token.json file is empty"},
             Case{"\xE2\x80\x83\xC2\xA0\n", "Token.json file is empty"},
             Case{"{\"access_token\":[1]}\xFF",
                  "Error while reading the token.json file: stream did not contain valid UTF-8"},
             Case{"{\"access_token\":[1]}",
                  "Parsing error of the token.json file: missing field `refresh_token` at line 1 column 20"},
             Case{"\xEF\xBB\xBF[[],[],[]]", "Parsing error of the token.json file: expected value at line 1 column 1"},
             Case{"[[1],[2],[3]] tail",
                  "Parsing error of the token.json file: trailing characters at line 1 column 15"},
             Case{"{\"x\":" + std::string(5000, '['),
                  "Parsing error of the token.json file: recursion limit exceeded at line 1 column 132"},
         }) {
        // The file is removed first so the case without content really has no file.
        fs::remove(file);
        if (content) write_file(file, *content);
        LogCapture capture;
        EXPECT_EQ(get(), nulls);
        EXPECT_EQ(capture.records(), (std::vector<std::string>{
                                         "[app_lib::commands][INFO] Starting get_tokens command",
                                         "[app_lib::commands][ERROR] " + miss + ": " + file.string(),
                                     }));
    }
    // Zero reads shows the file is checked before the key is fetched.
    EXPECT_EQ(store.reads, 0);
}

TEST_F(TokenCommands, AFileThatCannotBeReadIsAMissToo) {
    fs::create_directories(file);  // a directory where the file should be
    LogCapture capture;
    // An error from the operating system while reading is logged with its message and code, and
    // get still answers nulls.
    EXPECT_EQ(get(), R"({"access_token":null,"refresh_token":null,"id_token":null})");
    EXPECT_EQ(capture.records().back(),
              "[app_lib::commands][ERROR] Error while reading the token.json file: Is a directory (os error 21): " +
                  file.string());
}

TEST_F(TokenCommands, OnlyARegularFileOfSaneSizeIsReadAndNothingBlocks) {
    fs::create_directories(data_dir);
    const std::string nulls = R"({"access_token":null,"refresh_token":null,"id_token":null})";
    const std::string read_error = "Error while reading the token.json file: ";
    struct Case {
        std::function<void()> make;
        std::string miss;
    };
    // The type is checked before reading, so a FIFO with no writer and a link to an endless device
    // are both refused as not regular files, and one byte over 1048576 is refused by size.
    for (const auto& [make, miss] : {
             Case{[&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, read_error + "not a regular file"},
             Case{[&] { fs::create_symlink("/dev/zero", file); }, read_error + "not a regular file"},
             Case{[&] { write_file(file, std::string(1024 * 1024 + 1, ' ')); },
                  read_error + "larger than 1048576 bytes"},
         }) {
        // Each case needs the path free, since mkfifo and create_symlink fail on an existing name.
        fs::remove(file);
        make();
        LogCapture capture;
        EXPECT_EQ(get(), nulls);
        EXPECT_EQ(capture.records().back(), "[app_lib::commands][ERROR] " + miss + ": " + file.string());
    }
    // A record padded up to the limit is still read.
    fs::remove(file);
    ASSERT_EQ(save("a", "r", "i"), "ok");
    std::string record = file_text(file);
    // Newlines pad the record to exactly 1048576 bytes, which is still accepted, so the limit is
    // inclusive and the trailing whitespace is allowed by the parser.
    write_file(file, record + std::string(1024 * 1024 - record.size(), '\n'));
    EXPECT_EQ(get(), R"({"access_token":"a","refresh_token":"r","id_token":"i"})");
}

TEST_F(TokenCommands, SaveAndClearRemoveTheCopiesInterruptedSavesLeft) {
    ASSERT_EQ(save("old", "old", "old"), "ok");
    const std::string sealed = file_text(file);
    // What a save killed between writing and renaming leaves beside the file.
    auto leave_copy = [&] { write_file(data_dir / "tokens.json.q7Zr2K", sealed); };
    // These names must survive: ".notes" and a five-character suffix do not match the left-over
    // pattern, whose copy has six characters after "tokens.json.".
    write_file(data_dir / "tokens.json.notes", "kept");
    write_file(data_dir / "tokens.json.q7Zr2", "kept");
    auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(data_dir)) found.insert(entry.path().filename().string());
        return found;
    };
    leave_copy();
    // The save removes the left-over copy as well as replacing the file.
    ASSERT_EQ(save("a", "r", "i"), "ok");
    EXPECT_EQ(names(), (std::set<std::string>{"tokens.json", "tokens.json.notes", "tokens.json.q7Zr2"}));

    leave_copy();
    // Clear removes both tokens.json and the left-over copy, keeping the other two names.
    EXPECT_TRUE(app_lib::clear_tokens(vault));
    EXPECT_EQ(names(), (std::set<std::string>{"tokens.json.notes", "tokens.json.q7Zr2"}));
}

TEST_F(TokenCommands, DecryptionFailuresAnswerTheDecryptionText) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    auto sealed = *app_lib::parse_encrypted_tokens(file_text(file));
    struct Case {
        app_lib::EncryptedTokens tokens;
        std::string key;
        std::string text;
    };
    auto damaged = sealed;
    // The sealed "r" is 29 bytes, so byte 20 lies in the tag.
    damaged.refresh_token[20] ^= 0x40;
    auto short_value = sealed;
    // Eleven bytes is shorter than the nonce alone.
    short_value.id_token.resize(11);
    // Damage, truncation and a wrong 32-byte key all give the authentication error and a 31-byte
    // key the length error, each returned with the decryption prefix; nothing is logged after the
    // starting line, unlike the file misses that answer nulls.
    for (const auto& [tokens, key, text] : {
             Case{damaged, kTokenKey, "failed to initialize plugin `decryption`: custom error: aead::Error"},
             Case{short_value, kTokenKey, "failed to initialize plugin `decryption`: custom error: aead::Error"},
             Case{sealed, std::string(32, 'f'), "failed to initialize plugin `decryption`: custom error: aead::Error"},
             Case{sealed, std::string(31, 'f'),
                  "failed to initialize plugin `decryption`: custom error: Invalid Length"},
         }) {
        write_file(file, app_lib::serialize_encrypted_tokens(tokens));
        store.secrets[{"windows-native", "encryption_key"}] = key;
        LogCapture capture;
        EXPECT_EQ(get(), text);
        EXPECT_EQ(capture.records(), std::vector<std::string>{"[app_lib::commands][INFO] Starting get_tokens command"});
    }
    // With no key entry the keyring error is returned, not nulls.
    store.secrets.clear();
    EXPECT_EQ(get(),
              "failed to initialize plugin `decryption`: Keyring error: No matching entry found in secure storage");
}

TEST_F(TokenCommands, AFailedSealingLeavesTheFileAsItWas) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    std::string before = file_text(file);
    // Sealing fails for want of a key, so the old file stays and only the starting line is logged.
    store.secrets.clear();
    LogCapture capture;
    EXPECT_EQ(save("b", "s", "j"),
              "failed to initialize plugin `encryption`: Keyring error: No matching entry found in secure storage");
    EXPECT_EQ(capture.records(), std::vector<std::string>{"[app_lib::commands][INFO] Starting save_tokens command"});
    // A short key fails sealing with the length error, again leaving the file unchanged.
    store.secrets[{"windows-native", "encryption_key"}] = "short";
    EXPECT_EQ(save("b", "s", "j"), "failed to initialize plugin `encryption`: custom error: Invalid Length");
    EXPECT_EQ(file_text(file), before);
}

TEST_F(TokenCommands, AWriteThatFailsHalfwayKeepsThePreviousFile) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    std::string before = file_text(file);
    // A file-size limit makes the write stop after part of the new, longer content.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error code instead of ending the
    // test process.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The limit sits 10 bytes above the current file, so the longer record from a 3000-byte access
    // token is cut off partway.
    limited.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Both the limit and the signal handler are restored straight after the save, so later writes
    // in this test are not cut short.
    std::string result = save(std::string(3000, 'A'), "r", "i");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    // The error from the failed write is returned as is, the previous file stays intact and opens,
    // and no partial copy is left beside it.
    EXPECT_EQ(result, "File too large (os error 27)");
    EXPECT_EQ(file_text(file), before);
    EXPECT_EQ(get(), R"({"access_token":"a","refresh_token":"r","id_token":"i"})");
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir), fs::directory_iterator()), 1);
}

TEST_F(TokenCommands, ASetTheReaderWouldRefuseIsNotSavedAndTheOldFileStays) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    const std::string before = file_text(file);
    const std::string third(120 * 1024, 'x');
    struct Case {
        const char* what;
        std::string access, refresh, id;
    };
    // Each case would give a file over the 1048576-byte read limit: every 'x' is written as "120,"
    // (4 characters), so 400 KB becomes about 1.6 MB and three 120 KB tokens about 1.44 MB. Save
    // refuses with the file-too-large text, logs only the starting line and leaves the file and
    // folder as they were.
    for (const Case& c : {Case{"a 400 KB access token", std::string(400 * 1024, 'x'), "r", "i"},
                          Case{"three tokens of 120 KB", third, third, third},
                          Case{"a 20 MB id token", "a", "r", std::string(20 << 20, 'x')}}) {
        LogCapture capture;
        EXPECT_EQ(save(c.access, c.refresh, c.id), "File too large (os error 27)") << c.what;
        EXPECT_EQ(capture.records(), std::vector<std::string>{"[app_lib::commands][INFO] Starting save_tokens command"})
            << c.what;
        EXPECT_EQ(file_text(file), before) << c.what;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir), fs::directory_iterator()), 1);
    // What is saved reads back whole.
    const std::string large(200 * 1024, 'y');
    ASSERT_EQ(save(large, "r", "i"), "ok");
    EXPECT_EQ(get(), R"({"access_token":")" + large + R"(","refresh_token":"r","id_token":"i"})");
}

TEST_F(TokenCommands, ADirectoryInThePlaceOfTheFileFailsTheSave) {
    fs::create_directories(file);
    // The directory stays in place and nothing else appears beside it; clear fails on it too
    // rather than removing it.
    EXPECT_EQ(save("a", "r", "i"), "Is a directory (os error 21)");
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(data_dir), fs::directory_iterator()), 1);
    EXPECT_EQ(app_lib::command_error_to_shell_error(app_lib::clear_tokens(vault).error()),
              "Is a directory (os error 21)");
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(TokenCommands, AFileInThePlaceOfTheDataDirectory) {
    fs::create_directories(data_dir.parent_path());
    write_file(data_dir, "not a folder");
    const std::string line =
        "[app_lib::commands][ERROR] Failed to create data directory: Not a directory (os error 20)";
    LogCapture capture;
    // Each of the three commands logs the directory failure once: save returns the error, get
    // still answers nulls, clear reports success, and the file in the way keeps its content.
    EXPECT_EQ(save("a", "r", "i"), "Not a directory (os error 20)");
    EXPECT_EQ(get(), R"({"access_token":null,"refresh_token":null,"id_token":null})");
    EXPECT_TRUE(app_lib::clear_tokens(vault));
    auto records = capture.records();
    EXPECT_EQ(std::count(records.begin(), records.end(), line), 3) << ::testing::PrintToString(records);
    EXPECT_EQ(file_text(data_dir), "not a folder");
}

TEST_F(TokenCommands, NoDataDirectoryFailsEveryCommand) {
    // A vault whose data directory lookup failed makes every command answer the same "other" error
    // text.
    app_lib::TokenVault none{std::unexpected(velto::PathError::NoHomeDirectory), app_lib::KeyVault{store}};
    const std::string text = "failed to initialize plugin `other`: Failed to get data directory";
    EXPECT_EQ(app_lib::command_error_to_shell_error(app_lib::save_tokens(none, "a", "r", "i").error()), text);
    EXPECT_EQ(app_lib::command_error_to_shell_error(app_lib::get_tokens(none).error()), text);
    EXPECT_EQ(app_lib::command_error_to_shell_error(app_lib::clear_tokens(none).error()), text);
}

TEST_F(TokenCommands, ClearDeletesTheFileAndAMissingFileIsSuccess) {
    ASSERT_EQ(save("a", "r", "i"), "ok");
    LogCapture capture;
    // Clearing an already missing file also succeeds, and both calls log start and completion.
    EXPECT_TRUE(app_lib::clear_tokens(vault));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(app_lib::clear_tokens(vault));
    EXPECT_EQ(capture.records(), (std::vector<std::string>{
                                     "[app_lib::commands][INFO] Starting clear_tokens command",
                                     "[app_lib::commands][INFO] Successfully completed clear_tokens command",
                                     "[app_lib::commands][INFO] Starting clear_tokens command",
                                     "[app_lib::commands][INFO] Successfully completed clear_tokens command",
                                 }));
}

TEST(CommandErrorText, GivesThePageTextOfEachVariant) {
    struct Case {
        CommandError error;
        const char* text;
    };
    for (const auto& [error, text] : {
             // I/O errors show the system message followed by the code; encryption, decryption and
             // other errors carry a plugin prefix naming their kind, while JSON errors show only
             // their message.
             Case{{CommandError::Io{{2, std::system_category()}}}, "No such file or directory (os error 2)"},
             Case{{CommandError::Io{{13, std::system_category()}}}, "Permission denied (os error 13)"},
             Case{{CommandError::Json{{"key must be a string", 0, 0}}}, "JSON error: key must be a string"},
             Case{{CommandError::Encryption{app_lib::custom_error("aead::Error")}},
                  "failed to initialize plugin `encryption`: custom error: aead::Error"},
             Case{app_lib::to_decryption_error(
                      app_lib::credential_store_error({velto::CredentialErrorKind::NoEntry, {}})),
                  "failed to initialize plugin `decryption`: Keyring error: No matching entry found in secure storage"},
             Case{{CommandError::Other{"Failed to get data directory"}},
                  "failed to initialize plugin `other`: Failed to get data directory"},
         }) {
        EXPECT_EQ(app_lib::command_error_to_shell_error(error), text);
    }
}

TEST(TokensText, IsCompactWithNullsAndEscapes) {
    EXPECT_EQ(app_lib::serialize_tokens({}), R"({"access_token":null,"refresh_token":null,"id_token":null})");
    EXPECT_EQ(
        app_lib::serialize_tokens({"a\"b\\c", std::string("\x01\t\x7f", 3), "\xF0\x9F\x94\x91/"}),
        "{\"access_token\":\"a\\\"b\\\\c\",\"refresh_token\":\"\\u0001\\t\x7f\",\"id_token\":\"\xF0\x9F\x94\x91/\"}");
}

}  // namespace
