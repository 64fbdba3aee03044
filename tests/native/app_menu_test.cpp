#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_menu.hpp"
#include "app_state.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> labels(const velto::MenuEntry& menu) {
    std::vector<std::string> out;
    for (const auto& entry : menu.children.at(0).children) {
        if (entry.kind == velto::MenuEntry::Kind::Separator) out.push_back("-");
        else out.push_back(entry.label + (entry.accelerator.empty() ? "" : " " + entry.accelerator));
    }
    return out;
}

TEST(AppMenu, EnglishDefaultsUnderApp) {
    velto::MenuEntry menu = app_lib::build_app_menu(json::object());
    ASSERT_EQ(menu.children.size(), 1u);
    EXPECT_EQ(menu.children[0].label, "App");
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"About", "-", "Reload F5", "-", "Cut CmdOrCtrl+X",
                                                      "Copy CmdOrCtrl+C", "Paste CmdOrCtrl+V",
                                                      "Select All CmdOrCtrl+A", "-", "Quit CmdOrCtrl+Q"}));
    const velto::MenuEntry& about = menu.children[0].children[0].children.at(0);
    EXPECT_EQ(about.kind, velto::MenuEntry::Kind::About);
    EXPECT_EQ(about.label, "&About");
    EXPECT_EQ(velto::about_text(about.about), "Name: Tovra-Lumentrix\nVersion: 2.2.3\nAuthors: Tovra\n");
}

TEST(AppMenu, TakesOnlyStringTranslations) {
    json translations = {{"reload", "&Recharger"}, {"quit", 5}, {"about", "À propos"}, {"selectAll", nullptr},
                         {"other", "ignored"}};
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
    velto::AppHandle app{std::make_shared<velto::AppState>()};
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir.parent_path()); }
    void write(const std::string& locale, const std::string& content) {
        std::ofstream(dir / (locale + ".json"), std::ios::binary) << content;
    }
};

TEST_F(Translations, ReadsTheLocalesFileOrGivesAnEmptyObject) {
    write("fr-FR", R"({"reload": "Recharger", "quit": 1})");
    write("en-GB", "[1, 2]");
    write("de-DE", "");
    write("it-IT", "{not json");
    write("es-ES", "{\"reload\": \"\xff\"}");
    EXPECT_EQ(app_lib::load_translations(app, "fr-FR"), (json{{"reload", "Recharger"}, {"quit", 1}}));
    EXPECT_EQ(app_lib::load_translations(app, "en-GB"), json::parse("[1,2]"));
    EXPECT_EQ(app_lib::load_translations(app, "de-DE"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "it-IT"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "es-ES"), json::object());
    EXPECT_EQ(app_lib::load_translations(app, "fr-CA"), json::object()) << "no fallback to another region";
    EXPECT_EQ(labels(app_lib::build_app_menu(app_lib::load_translations(app, "en-GB")))[2], "Reload F5");
}

}  // namespace
