// A stand-in for a release's installer: writes what it was started with to the JSON file that
// FAKE_INSTALLER_RECORD names: {"path": ..., "args": [...]} (its own path, its arguments).

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    const char* record = std::getenv("FAKE_INSTALLER_RECORD");
    if (record == nullptr) return 2;
    std::array<char, 4096> self{};
    ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string json =
        "{\"path\":" + quoted(length > 0 ? std::string(self.data(), static_cast<std::size_t>(length)) : "") +
        ",\"args\":[";
    for (int i = 1; i < argc; ++i) json += (i > 1 ? "," : "") + quoted(argv[i]);
    json += "]}\n";
    // Written under another name and renamed, so a reader never sees half a record.
    std::string partial = std::string(record) + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr) return 1;
    std::fputs(json.c_str(), file);
    std::fclose(file);
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
