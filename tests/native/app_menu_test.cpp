/*
 * Tests the application menu built from a JSON translation object, and the loader that reads
 * translation files beside the executable. labels flattens the single top submenu into one string
 * per entry, with the accelerator appended and a dash for each separator, so whole menus compare
 * as lists. The Translations fixture creates src/locales next to /proc/self/exe before each test
 * and removes its parent afterwards. The loader tests cover malformed content, locale names that
 * could leave the folder, and files that are FIFOs, links, folders or too large.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app_state.hpp"
#include "log_capture.hpp"
#include "startup/app_menu.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads only the first top-level submenu; at throws if the menu has none.
std::vector<std::string> labels(const velto::MenuEntry& menu) {
    std::vector<std::string> out;
    for (const auto& entry : menu.children.at(0).children) {
        if (entry.kind == velto::MenuEntry::Kind::Separator)
            out.push_back("-");
        else
            out.push_back(entry.label + (entry.accelerator.empty() ? "" : " " + entry.accelerator));
    }
    return out;
}

TEST(AppMenu, EnglishDefaultsUnderApp) {
    // An empty object gives every English default.
    velto::MenuEntry menu = app_lib::build_app_menu(json::object());
    ASSERT_EQ(menu.children.size(), 1u);
    EXPECT_EQ(menu.children[0].label, "App");
    EXPECT_EQ(labels(menu),
              (std::vector<std::string>{"About", "-", "Reload F5", "-", "Cut CmdOrCtrl+X", "Copy CmdOrCtrl+C",
                                        "Paste CmdOrCtrl+V", "Select All CmdOrCtrl+A", "-", "Quit CmdOrCtrl+Q"}));
    // The first App entry holds, as its first child, the item of kind About. That item's label is
    // &About, while the entry that labels lists reads About.
    const velto::MenuEntry& about = menu.children[0].children[0].children.at(0);
    EXPECT_EQ(about.kind, velto::MenuEntry::Kind::About);
    EXPECT_EQ(about.label, "&About");
    // Each line of the about text ends in a newline, the last one included.
    EXPECT_EQ(velto::about_text(about.about), "Name: Tovra-Lumentrix\nVersion: 2.2.3\nAuthors: Tovra\n");
}

TEST(AppMenu, TakesOnlyStringTranslations) {
    // Only string values replace labels. A number or null keeps the English text, unknown keys are
    // ignored, and an ampersand in a translation is kept as given.
    json translations = {
        {"reload", "&Recharger"}, {"quit", 5}, {"about", "À propos"}, {"selectAll", nullptr}, {"other", "ignored"}};
    auto got = labels(app_lib::build_app_menu(translations));
    EXPECT_EQ(got[0], "À propos");
    EXPECT_EQ(got[2], "&Recharger F5");
    EXPECT_EQ(got[7], "Select All CmdOrCtrl+A");
    EXPECT_EQ(got[9], "Quit CmdOrCtrl+Q");
    // "App" is never translated.
    EXPECT_EQ(app_lib::build_app_menu(json{{"App", "Appli"}}).children[0].label, "App");
}

class Translations : public ::testing::Test {
protected:
    // Translation files are looked up beside the running executable.
    fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "src" / "locales";
    // A fresh app state for each test, handed to load_translations.
    velto::AppHandle app{std::make_shared<velto::AppState>()};
    void SetUp() override { fs::create_directories(dir); }
    // Removes the whole src folder, so no file is left for another test.
    void TearDown() override { fs::remove_all(dir.parent_path()); }
    void write(const std::string& locale, const std::string& content) {
        // Binary mode writes the bytes exactly as given.
        std::ofstream(dir / (locale + ".json"), std::ios::binary) << content;
    }
};

TEST_F(Translations, ReadsTheLocalesFileOrGivesAnEmptyObject) {
    write("fr-FR", R"({"reload": "Recharger", "quit": 1})");
    write("en-GB", "[1, 2]");
    write("de-DE", "");
    write("it-IT", "{not json");
    write("es-ES", "{\"reload\": \"\xff\"}");
    write("pt-PT", std::string(100'000, '[') + std::string(100'000, ']'));
    // Any JSON that parses is returned as it is, even an array. Empty text, broken JSON, a string
    // the parser rejects, and nesting too deep all give an empty object.
    EXPECT_EQ(app_lib::load_translations(app, "fr-FR"), (json{{"reload", "Recharger"}, {"quit", 1}}));
    EXPECT_EQ(app_lib::load_translations(app, "en-GB"), json::parse("[1,2]"));
    EXPECT_EQ(app_lib::load_translations(app, "de-DE"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "it-IT"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "es-ES"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "pt-PT"), json::object()) << "nested too deeply";
    // Only the exact locale's file is tried.
    EXPECT_EQ(app_lib::load_translations(app, "fr-CA"), json::object()) << "no fallback to another region";
    // An array from the loader has no string keys, so the menu stays English.
    EXPECT_EQ(labels(app_lib::build_app_menu(app_lib::load_translations(app, "en-GB")))[2], "Reload F5");
}

// Only a locale name (letters, digits, "-", "_") names a file: whatever else the system reports
// as a language never leads the reader to another file.
TEST_F(Translations, OnlyALocaleNameNamesAFile) {
    // Underscores and dashes are both allowed in a locale name.
    write("sr_RS-latin1", R"({"reload": "Ponovo"})");
    EXPECT_EQ(app_lib::load_translations(app, "sr_RS-latin1"), (json{{"reload", "Ponovo"}}));
    const std::string outside = (dir.parent_path() / "outside").string();
    std::ofstream(outside + ".json") << R"({"reload": "Outside"})";
    // An absolute path, a climb with .., a space, a dot and the empty name each give an empty
    // object, even though outside.json exists one level up.
    for (const std::string locale : {outside, std::string("../outside"), std::string("fr-FR/../../outside"),
                                     std::string("fr FR"), std::string("fr.FR"), std::string("")}) {
        EXPECT_EQ(app_lib::load_translations(app, locale), json::object()) << locale;
    }
}

// A translation file is read only when it is a regular file of sane size, not through a link,
// and never waiting on a writer; anything else is a miss with the English labels, logged
// unless the file merely cannot be read.
TEST_F(Translations, OnlyARegularFileOfSaneSizeIsReadAndNothingBlocks) {
    const std::string translation = R"({"reload": "Recharger"})";
    fs::path file = dir / "fr-FR.json";
    fs::path elsewhere = dir.parent_path() / "elsewhere.json";
    std::ofstream(elsewhere) << translation;
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string miss;
    };
    // The FIFO writer thread lives outside the cases so it can be joined after the loader returns.
    std::thread writer;
    // Each case turns fr-FR.json into something the loader must refuse. miss is the reason named
    // in the expected warning; an empty miss, as for a folder, expects no log at all.
    const Case cases[] = {
        {"a FIFO with a writer",
         [&] {
             // The loader must refuse the FIFO without waiting for the writer thread that would
             // fill it.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
             writer = std::thread([&] {
                 int fd = ::open(file.c_str(), O_WRONLY);
                 if (fd < 0) return;
                 (void)!::write(fd, translation.data(), translation.size());
                 ::close(fd);
             });
         },
         "not a regular file"},
        {"a link to a translation", [&] { fs::create_symlink(elsewhere, file); }, "not a regular file"},
        {"a folder, unreadable as any other", [&] { fs::create_directories(file); }, ""},
        {"a file over 1 MiB",
         [&] { std::ofstream(file) << R"({"reload": "Recharger", "pad": ")" << std::string(1 << 20, 'p') << "\"}"; },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // Clears whatever the previous case left behind, whether file, link, FIFO or folder.
        fs::remove_all(file);
        c.make();
        LogCapture capture;
        EXPECT_EQ(app_lib::load_translations(app, "fr-FR"), json::object()) << c.what;
        std::vector<std::string> logged;
        if (!c.miss.empty())
            logged.push_back("[app_lib][WARN] Translation file not read: " + c.miss + ": " + file.string());
        EXPECT_EQ(capture.records(), logged) << c.what;
        if (writer.joinable()) {
            // Lets the writer go if nothing opened the FIFO; it writes before the reader closes.
            int release = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
            // The writer has returned either way, so joining cannot hang.
            writer.join();
            ::close(release);
        }
    }
    // A file just at the limit is read.
    fs::remove_all(file);
    std::string padded = R"({"reload": "Recharger", "pad": ")";
    // The prefix, the run of p, and the two closing characters add up to exactly 1 << 20 = 1048576
    // bytes, so a file at the limit counts as sane.
    padded += std::string((1 << 20) - padded.size() - 2, 'p') + "\"}";
    std::ofstream(file) << padded;
    EXPECT_EQ(app_lib::load_translations(app, "fr-FR")["reload"], "Recharger");
}

}  // namespace
