// Times save_tokens and get_tokens against the user's Secret Service. Not a test:
// bench/token_commands.sh runs it inside a private D-Bus session.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/token_commands.hpp"
#include "crypto/token_key.hpp"
#include "platform/linux/linux_services.hpp"

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so bad or non-positive counts fall back to 50.
    int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
    if (rounds <= 0) rounds = 50;
    auto store = velto::secret_service_store();
    auto system = velto::linux_system_info();
    app_lib::KeyVault key{*store, {"windows-native-bench", "encryption_key"}};
    // The key must exist before the vault is built; a failure exits with 1 and the error's text.
    if (auto ensured = app_lib::ensure_encryption_key(key, *system); !ensured) {
        std::fprintf(stderr, "no token key: %s\n", app_lib::display_crypto_error(ensured.error()).c_str());
        return 1;
    }
    // The folder is named after this process's pid and removed once both loops have finished.
    auto dir = std::filesystem::temp_directory_path() / ("bench_tokens_" + std::to_string(::getpid()));
    app_lib::TokenVault vault{dir, key};
    // Tokens of the sizes the identity server hands out.
    const std::string access(1400, 'a'), refresh(900, 'r'), id(1200, 'i');

    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    for (int i = 0; i < rounds; ++i) {
        if (!app_lib::save_tokens(vault, access, refresh, id)) {
            std::fprintf(stderr, "save_tokens failed\n");
            return 1;
        }
    }
    auto saved = clock::now();
    for (int i = 0; i < rounds; ++i) {
        auto tokens = app_lib::get_tokens(vault);
        // Comparing the access token catches a read that succeeds but answers other data.
        if (!tokens || tokens->access_token != access) {
            std::fprintf(stderr, "get_tokens failed\n");
            return 1;
        }
    }
    auto read = clock::now();
    std::filesystem::remove_all(dir);

    // Answers milliseconds per call: 50 rounds that took 100 ms in total print as 2.000.
    auto per_call = [&](clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / rounds;
    };
    std::printf("%.3f %.3f\n", per_call(saved - start), per_call(read - saved));
    return 0;
}
