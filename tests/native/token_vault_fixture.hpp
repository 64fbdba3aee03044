#pragma once
// A token vault in a scratch data folder of its own, over an in-memory credential store that
// holds the token key.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "commands/token_commands.hpp"
#include "memory_credential_store.hpp"

inline const std::string kTokenKey = "0123456789abcdef0123456789abcdef";

class TokenVaultTest : public ::testing::Test {
protected:
    explicit TokenVaultTest(const std::string& name)
        : root(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {}

    void SetUp() override {
        std::filesystem::remove_all(root);
        store.secrets[{"windows-native", "encryption_key"}] = kTokenKey;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::filesystem::path data_dir = root / "share" / "com.tovra.lumentrix";
    velto::MemoryCredentialStore store;
    app_lib::TokenVault vault{data_dir, app_lib::KeyVault{store}};
};
