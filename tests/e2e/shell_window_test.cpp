// The real executable in a real window: it opens "main", paints the embedded page, writes its
// log where it should, and ends with the right exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "child_process.hpp"
#include "x11_display.hpp"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kPaintedColour = 0x614ECE;  // set by the fixture's style sheet

class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        dir = fs::temp_directory_path() / ("shell_window_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ShellWindow, OpensMainPaintsTheEmbeddedPageLogsAndClosesWithZero) {
    X11Display x11;
    ASSERT_TRUE(x11.open());
    fs::path data = dir / "data";
    ChildProcess app(FIXTURE_APP, {{"XDG_DATA_HOME", data.string()}}, dir.string());
    ASSERT_TRUE(app.started());

    auto window = x11.wait_for_window("Tovra Lumentrix", 30'000);
    ASSERT_TRUE(window) << "no window; stderr: " << app.stderr_text();
    WindowSize size = x11.size(*window);
    EXPECT_EQ(size.width, 800);
    EXPECT_EQ(size.height, 600);
    auto min = x11.min_size(*window);
    ASSERT_TRUE(min);
    EXPECT_EQ(min->width, 400);
    EXPECT_EQ(min->height, 300);

    // The colour shows only once the page, its script, the chunk it imports and the style
    // sheet have all come through the asset protocol.
    std::optional<std::uint32_t> centre;
    for (int i = 0; i < 600 && centre != kPaintedColour; ++i) {
        centre = x11.pixel(*window, size.width / 2, size.height / 2);
        if (centre != kPaintedColour) usleep(50'000);
    }
    if (const char* shots = std::getenv("E2E_SCREENSHOT_DIR"))
        x11.save_png(*window, std::string(shots) + "/shell-window.png");
    EXPECT_EQ(centre, kPaintedColour) << "page never painted; stderr: " << app.stderr_text();

    EXPECT_TRUE(fs::is_regular_file(data / "com.tovra.lumentrix" / "logs" / "Tovra-Lumentrix.log"));

    x11.request_close(*window);
    auto code = app.wait(15'000);
    ASSERT_TRUE(code) << "still running after the window was closed";
    EXPECT_EQ(*code, 0) << app.stderr_text();
}

// The window shows its background colour from its first frame, before the page or the setup
// step has drawn anything: here the setup step waits on the keyring's unlock prompt, which a
// prompter shows and the user does not answer.
TEST_F(ShellWindow, ShowsItsWhiteBackgroundWhileTheSetupStepWaits) {
    X11Display x11;
    ASSERT_TRUE(x11.open());
    fs::create_directories(dir / "bus-output");
    fs::create_directories(dir / "standin-output");
    std::ofstream(dir / "bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type><listen>unix:path="
        << (dir / "bus").string()
        << "</listen>"
           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    ChildProcess bus("/usr/bin/dbus-daemon", {}, (dir / "bus-output").string(),
                     {"--nofork", "--config-file=" + (dir / "bus.conf").string()});
    ASSERT_TRUE(bus.started());
    for (int i = 0; i < 200 && !fs::exists(dir / "bus"); ++i) usleep(50'000);
    ASSERT_TRUE(fs::exists(dir / "bus")) << "the session bus did not start";
    ChildProcess keyring(SECRET_SERVICE_STANDIN, {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "bus").string()}},
                         (dir / "standin-output").string(), {"prompting"});
    ASSERT_TRUE(keyring.started());
    for (int i = 0; i < 400 && keyring.stdout_text().find("ready") == std::string::npos; ++i) usleep(50'000);
    ASSERT_NE(keyring.stdout_text().find("ready"), std::string::npos) << "the stand-in keyring did not start";

    ChildProcess app(FIXTURE_APP,
                     {{"XDG_DATA_HOME", (dir / "data").string()},
                      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir / "bus").string()},
                      // The accessibility bridge would look for its own bus first.
                      {"NO_AT_BRIDGE", "1"}},
                     dir.string());
    ASSERT_TRUE(app.started());
    auto window = x11.wait_for_window("Tovra Lumentrix", 30'000);
    ASSERT_TRUE(window) << "no window; stderr: " << app.stderr_text();
    WindowSize size = x11.size(*window);
    std::optional<std::uint32_t> centre, corner;
    for (int i = 0; i < 200 && !(centre == 0xFFFFFFu && corner == 0xFFFFFFu); ++i) {
        centre = x11.pixel(*window, size.width / 2, size.height / 2);
        corner = x11.pixel(*window, 2, size.height - 3);
        if (!(centre == 0xFFFFFFu && corner == 0xFFFFFFu)) usleep(50'000);
    }
    if (const char* shots = std::getenv("E2E_SCREENSHOT_DIR"))
        x11.save_png(*window, std::string(shots) + "/shell-window-waiting.png");
    EXPECT_EQ(centre, 0xFFFFFFu);
    EXPECT_EQ(corner, 0xFFFFFFu);
    EXPECT_EQ(app.stdout_text().find("ncryption key"), std::string::npos)
        << "the setup step went on: " << app.stdout_text();
}

TEST_F(ShellWindow, ADataFolderThatIsAFileEndsWith101AndNoWindow) {
    fs::path not_a_folder = dir / "data-file";
    std::ofstream(not_a_folder) << "plain file";
    ChildProcess app(FIXTURE_APP, {{"XDG_DATA_HOME", not_a_folder.string()}}, dir.string());
    ASSERT_TRUE(app.started());
    auto code = app.wait(30'000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 101);
    EXPECT_TRUE(app.stderr_text().starts_with("error while running velto application: ")) << app.stderr_text();
    EXPECT_EQ(app.stdout_text(), "");
}

}  // namespace
