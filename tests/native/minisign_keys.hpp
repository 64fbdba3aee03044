#pragma once
// A minisign key pair made by the minisign program for one test, and signatures made with it,
// as base64 texts the way the configuration and the release manifest carry them.

#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_text.hpp"

inline std::string base64_of(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                 reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

class MinisignKeys {
public:
    explicit MinisignKeys(const std::string& name) {
        static int count = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("minisign_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ok_ = run("minisign -G -W -f -p " + (dir_ / "key.pub").string() + " -s " + (dir_ / "key.sec").string());
    }
    ~MinisignKeys() { std::filesystem::remove_all(dir_); }
    MinisignKeys(const MinisignKeys&) = delete;
    MinisignKeys& operator=(const MinisignKeys&) = delete;

    bool ok() const { return ok_; }
    std::string public_key_file() const { return file_text(dir_ / "key.pub"); }
    std::string pubkey() const { return base64_of(public_key_file()); }

    // The .minisig file's text for `data`; `legacy` signs the data itself instead of its digest.
    std::string signature_file(const std::string& data, bool legacy = false,
                               const std::string& trusted_comment = "timestamp:1 file:package") const {
        std::filesystem::path message = dir_ / "message";
        std::ofstream(message, std::ios::binary) << data;
        std::filesystem::path sig = dir_ / "message.minisig";
        std::filesystem::remove(sig);
        run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + (dir_ / "key.sec").string() + " -m " +
            message.string() + " -x " + sig.string() + " -t '" + trusted_comment + "'");
        return file_text(sig);
    }
    std::string signature(const std::string& data, bool legacy = false) const {
        return base64_of(signature_file(data, legacy));
    }

private:
    static bool run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1 </dev/null").c_str()) == 0;
    }

    std::filesystem::path dir_;
    bool ok_ = false;
};
