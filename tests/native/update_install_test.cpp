/*
 * Tests how a downloaded update package becomes something to start. recognise_package sorts bytes
 * into zip, executable or MSI kinds, and the Windows helpers build installer and msiexec argument
 * lists. prepare_installer writes or unpacks the package into a fresh owner-only folder under a
 * given root and returns the program and arguments to launch. The PrepareInstaller fixture gives
 * each test its own root and a quiet-mode Update with two own arguments, and folders() lets tests
 * check that refused or cancelled packages leave no folder. start_installer and install_update are
 * checked for how a failed start is reported and cleaned up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/app_state.hpp"
#include "file_text.hpp"
#include "plugins/updater_plugin.hpp"
#include "scoped_env.hpp"
#include "updater/installer.hpp"
#include "updater/windows_install.hpp"
#include "zip_builder.hpp"

namespace {

namespace fs = std::filesystem;
using velto::InstallMode;
using velto::PackageKind;

// Copies a string's characters into bytes, embedded zero bytes included when the string was built
// with a length.
std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(PackageRecognition, ByTheFirstBytes) {
    // The fourth row gives Zip although its first four bytes match no other Zip row, while
    // "PK00xxxx" gives nothing. A shortened MSI prefix, a script and empty input give no kind
    // either.
    const std::pair<std::string, std::optional<PackageKind>> cases[] = {
        {std::string("PK\x03\x04rest", 8), PackageKind::Zip},
        {std::string("PK\x05\x06", 4), PackageKind::Zip},
        {std::string("PK\x07\x08", 4), PackageKind::Zip},
        {std::string("PK00PK\x03\x04", 8), PackageKind::Zip},
        {"MZ\x90", PackageKind::Executable},
        {"\x7f"
         "ELF\x02",
         PackageKind::Executable},
        {"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", PackageKind::Msi},
        {std::string("PK\x01\x02", 4), std::nullopt},
        {"PK00xxxx", std::nullopt},
        {"\xd0\xcf\x11\xe0", std::nullopt},
        {"#!/bin/sh\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bytes, kind] : cases) EXPECT_EQ(velto::recognise_package(bytes_of(bytes)), kind) << bytes;
}

TEST(WindowsInstallerCommandLine, InstallerExecutableWords) {
    // Quiet adds /S /R and Passive adds /P /R before /UPDATE /ARGS, while BasicUi adds nothing.
    // The own arguments follow, then the installer arguments, joined by spaces with no quoting.
    EXPECT_EQ(velto::join_parameters(velto::installer_executable_parameters(InstallMode::Quiet, {}, {})),
              "/S /R /UPDATE /ARGS");
    EXPECT_EQ(velto::join_parameters(
                  velto::installer_executable_parameters(InstallMode::Passive, {"--opt=1", "two words"}, {"/D=x"})),
              "/P /R /UPDATE /ARGS --opt=1 two words /D=x");
    EXPECT_EQ(velto::join_parameters(velto::installer_executable_parameters(InstallMode::BasicUi, {}, {})),
              "/UPDATE /ARGS");
}

TEST(WindowsInstallerCommandLine, MsiexecWords) {
    // msiexec gets /i and the file, then the mode flag (/quiet, /qb+ or /passive) and
    // /promptrestart. The installer arguments come next, then AUTOLAUNCHAPP and the own arguments
    // escaped into one LAUNCHAPPARGS value.
    auto quiet = velto::msi_parameters("C:\\t\\p.msi", InstallMode::Quiet, {}, {});
    EXPECT_EQ(quiet, (std::vector<std::string>{"/i", "C:\\t\\p.msi", "/quiet", "/promptrestart", "AUTOLAUNCHAPP=True",
                                               "LAUNCHAPPARGS=\"\""}));
    auto full = velto::msi_parameters("p.msi", InstallMode::BasicUi, {"X=1"}, {"--opt=1", "two words"});
    EXPECT_EQ(velto::join_parameters(full),
              "/i p.msi /qb+ /promptrestart X=1 AUTOLAUNCHAPP=True LAUNCHAPPARGS=\"--opt=1 \"\"two words\"\"\"");
    EXPECT_EQ(velto::msi_parameters("p.msi", InstallMode::Passive, {}, {})[2], "/passive");
}

TEST(WindowsInstallerCommandLine, LaunchAppArgsEscaping) {
    // An argument with no space or quote passes unchanged. Otherwise the part after = (or the
    // whole argument) is wrapped in doubled quotes, and each quote inside becomes four. So -k="v"
    // gives -k= then six quotes, v and six quotes, and an empty argument becomes four quotes.
    const std::pair<std::string, std::string> rows[] = {
        {"", "\"\"\"\""},
        {"plain", "plain"},
        {"--opt=1", "--opt=1"},
        {"--name=a b", "--name=\"\"a b\"\""},
        {"two words", "\"\"two words\"\""},
        {"say \"hi\"", "\"\"say \"\"\"\"hi\"\"\"\"\"\""},
        {"-k=\"v\"", "-k=\"\"\"\"\"\"v\"\"\"\"\"\""},
    };
    for (const auto& [argument, escaped] : rows) EXPECT_EQ(velto::escape_launch_app_arg(argument), escaped) << argument;
}

class PrepareInstaller : public ::testing::Test {
protected:
    void SetUp() override {
        // The root name adds the test name to the pid, so each test of this fixture gets its own
        // folder.
        root_ = fs::temp_directory_path() / ("prepare_installer_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        update_.product_name = "Tovra-Lumentrix";
        update_.version = "2.3.0";
        update_.install_mode = InstallMode::Quiet;
        update_.own_args = {"--opt=1", "two words"};
    }
    void TearDown() override { fs::remove_all(root_); }

    // Lists the root's direct entries, which is where prepare_installer makes its folders.
    std::vector<fs::path> folders() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(root_)) found.push_back(entry.path());
        return found;
    }

    fs::path root_;
    velto::Update update_;
};

TEST_F(PrepareInstaller, WritesAnExecutableIntoAPrivateFolder) {
    // Only the MZ case gets the .exe suffix. In both cases the folder is named
    // product-version-updater plus six letters or digits and is owner-only. The arguments are the
    // quiet words followed by the own arguments, unescaped.
    const std::pair<std::string, std::string> cases[] = {
        {"\x7f"
         "ELF fake program",
         "Tovra-Lumentrix-2.3.0-installer"},
        {"MZ fake program", "Tovra-Lumentrix-2.3.0-installer.exe"},
    };
    for (const auto& [bytes, name] : cases) {
        auto launch = velto::prepare_installer(update_, bytes_of(bytes), root_);
        ASSERT_TRUE(launch) << velto::diagnostic_update_error(launch.error());
        EXPECT_TRUE(std::regex_match(launch->dir.filename().string(),
                                     std::regex("Tovra-Lumentrix-2\\.3\\.0-updater-[A-Za-z0-9]{6}")))
            << launch->dir;
        EXPECT_EQ(launch->dir.parent_path(), root_);
        EXPECT_EQ(fs::status(launch->dir).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_EQ(launch->program, (launch->dir / name).string());
        EXPECT_EQ(file_text(launch->program), bytes);
        EXPECT_EQ(launch->arguments,
                  (std::vector<std::string>{"/S", "/R", "/UPDATE", "/ARGS", "--opt=1", "two words"}));
    }
}

TEST_F(PrepareInstaller, HandsAnMsiToMsiexec) {
    // The .msi file stays in the folder and msiexec is the program, with that file's full path in
    // its arguments.
    auto launch = velto::prepare_installer(update_, bytes_of("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1msi"), root_);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->program, "/usr/bin/msiexec");
    fs::path file = launch->dir / "Tovra-Lumentrix-2.3.0-installer.msi";
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(launch->arguments,
              (std::vector<std::string>{"/i", file.string(), "/quiet", "/promptrestart", "AUTOLAUNCHAPP=True",
                                        "LAUNCHAPPARGS=\"--opt=1 \"\"two words\"\"\""}));
}

TEST_F(PrepareInstaller, UnpacksAZipAndTakesItsFirstInstaller) {
    // setup.exe is taken although docs/inner.exe is listed first and other.msi later, so here a
    // top-level .exe wins. The 5000-byte padding checks that the whole file comes out intact.
    auto archive = build_zip({{"docs/", ""},
                              {"docs/readme.txt", "read me", true},
                              {"docs/inner.exe", "not this one"},
                              {"setup.exe", std::string(5000, 'x') + "installer", true},
                              {"other.msi", "msi"}});
    auto launch = velto::prepare_installer(update_, archive, root_);
    ASSERT_TRUE(launch) << velto::diagnostic_update_error(launch.error());
    EXPECT_EQ(launch->program, (launch->dir / "setup.exe").string());
    EXPECT_EQ(file_text(launch->program), std::string(5000, 'x') + "installer");
    EXPECT_EQ(file_text(launch->dir / "docs" / "readme.txt"), "read me");
    EXPECT_EQ(launch->arguments.front(), "/S");
    // Only the installer may be started.
    EXPECT_EQ(fs::status(launch->program).permissions() & fs::perms::all, fs::perms::owner_all);
    // Each other file, whatever its entry's third field, gets owner read and write only.
    for (const char* other : {"docs/readme.txt", "docs/inner.exe", "other.msi"})
        EXPECT_EQ(fs::status(launch->dir / other).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << other;

    // With no .exe the .msi is used through msiexec, and the .msi file keeps owner read and write
    // only.
    auto msi_only = velto::prepare_installer(update_, build_zip({{"a.txt", "a"}, {"pkg.msi", "m"}}), root_);
    ASSERT_TRUE(msi_only);
    EXPECT_EQ(msi_only->program, "/usr/bin/msiexec");
    EXPECT_EQ(fs::status(msi_only->dir / "pkg.msi").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PrepareInstaller, RefusesWhatItCannotInstall) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        velto::UpdateErrorKind kind;
    };
    // Plain text is not a known kind, and a zip whose only .exe name is upper case has no
    // installer. Names that climb out with .. or start at /, and a truncated archive, fail as Io.
    const Case cases[] = {
        {bytes_of("just text"), velto::UpdateErrorKind::InvalidUpdaterFormat},
        {build_zip({{"readme.txt", "no installer"}, {"setup.EXE", "wrong case"}}),
         velto::UpdateErrorKind::BinaryNotFoundInArchive},
        {build_zip({{"../evil.exe", "climbs out"}}), velto::UpdateErrorKind::Io},
        {build_zip({{"setup.exe", "fine"}, {"a/../../evil.exe", "climbs out"}}), velto::UpdateErrorKind::Io},
        {build_zip({{"/tmp/evil.exe", "absolute"}}), velto::UpdateErrorKind::Io},
        {bytes_of(std::string("PK\x03\x04truncated", 13)), velto::UpdateErrorKind::Io},
    };
    for (const Case& c : cases) {
        auto launch = velto::prepare_installer(update_, c.bytes, root_);
        ASSERT_FALSE(launch);
        EXPECT_EQ(launch.error().kind, c.kind) << velto::diagnostic_update_error(launch.error());
    }
    // Neither escaping name was written anywhere, and no refused case left a folder.
    EXPECT_FALSE(fs::exists(root_.parent_path() / "evil.exe"));
    EXPECT_FALSE(fs::exists("/tmp/evil.exe"));
    EXPECT_TRUE(folders().empty()) << "a refused package leaves nothing behind";
}

// Archives whose directory disagrees with their entries, or that unpack to more than a
// release can hold, are refused before anything is started, and nothing of them stays.
TEST_F(PrepareInstaller, RefusesArchivesWhoseEntriesOverlapDisagreeOrGrowTooLarge) {
    const std::string installer = "MZ installer";
    CentralRecord setup = record_of("setup.exe", installer, 0);
    std::string setup_local = local_record(setup, installer);

    // One local entry named by ten central records.
    std::vector<CentralRecord> ten(10, setup);
    // The first entry's data is the whole local record of the second.
    std::string inner = local_record(record_of("b.txt", "bbb", 0), "bbb");
    CentralRecord outer = record_of("setup.exe", inner, 0);
    // nested's offset is 30 plus the length of outer's name, the point where inner begins inside
    // outer's local record, so the two entries share bytes.
    CentralRecord nested = record_of("b.txt", "bbb", static_cast<std::uint32_t>(30 + outer.name.size()));
    // The local header says something else than the central record.
    CentralRecord renamed = setup;
    renamed.name = "other.exe";
    CentralRecord other_crc = setup;
    other_crc.crc ^= 1;
    // The local record gains four bytes of tail while the directory keeps the old size.
    CentralRecord longer = setup;
    longer.size = longer.stored_size = setup.size + 4;
    // Two entries that say they unpack to 300 MiB each: refused before a byte is unpacked.
    const std::string deflated = deflate_raw("x");
    CentralRecord first_half = record_of("setup.exe", "x", 0, deflated);
    // The offset 30 + 9 + the deflated length lands just past first_half's local record, whose
    // name setup.exe has nine characters.
    CentralRecord second_half =
        record_of("data.bin", "x", static_cast<std::uint32_t>(30 + 9 + deflated.size()), deflated);
    // 300 MiB each makes 600 MiB declared, past the 536870912-byte (512 MiB) limit, though each
    // entry holds only x.
    first_half.size = second_half.size = 300u << 20;

    // ZIP64: the end record's counts say "see the ZIP64 record", or a ZIP64 locator stands
    // before it, or an entry's size does.
    std::vector<std::uint8_t> many = assemble_zip(setup_local, {setup});
    // In an archive without a comment the end record fills the last 22 bytes, so end is where it
    // starts.
    std::size_t end = many.size() - 22;
    for (std::size_t field : {end + 8, end + 9, end + 10, end + 11}) many[field] = 0xff;
    std::vector<std::uint8_t> located = assemble_zip(setup_local, {setup});
    std::vector<std::uint8_t> locator = {0x50, 0x4b, 0x06, 0x07};
    locator.resize(20, 0);
    // Inserts a 20-byte record, the locator's four-byte signature followed by zeros, just before
    // the end record.
    located.insert(located.end() - 22, locator.begin(), locator.end());
    CentralRecord huge = setup;
    // 0xffffffff in a size field is the value that points to ZIP64 fields.
    huge.size = 0xffffffff;

    struct Case {
        const char* what;
        std::vector<std::uint8_t> archive;
        std::string error;
    };
    const Case cases[] = {
        {"ZIP64 entry count", many, "invalid zip archive: ZIP64 archives are not supported"},
        {"ZIP64 locator", located, "invalid zip archive: ZIP64 archives are not supported"},
        {"ZIP64 entry size", assemble_zip(setup_local, {huge}),
         "invalid zip archive: ZIP64 archives are not supported"},
        {"one stream, ten names", assemble_zip(setup_local, ten),
         "invalid zip archive: overlapping entries setup.exe and setup.exe"},
        {"nested entries", assemble_zip(local_record(outer, inner), {outer, nested}),
         "invalid zip archive: overlapping entries setup.exe and b.txt"},
        {"other local name", assemble_zip(setup_local, {renamed}),
         "invalid zip archive: local header disagrees with the directory for other.exe"},
        {"other local checksum", assemble_zip(local_record(other_crc, installer), {setup}),
         "invalid zip archive: local header disagrees with the directory for setup.exe"},
        {"other local size", assemble_zip(local_record(longer, installer + "tail"), {setup}),
         "invalid zip archive: local header disagrees with the directory for setup.exe"},
        {"600 MiB declared",
         assemble_zip(local_record(first_half, deflated) + local_record(second_half, deflated),
                      {first_half, second_half}),
         "invalid zip archive: more than 536870912 bytes unpacked"},
    };
    for (const Case& c : cases) {
        auto launch = velto::prepare_installer(update_, c.archive, root_);
        ASSERT_FALSE(launch) << c.what;
        EXPECT_EQ(launch.error().kind, velto::UpdateErrorKind::Io) << c.what;
        EXPECT_EQ(launch.error().details, c.error) << c.what;
        EXPECT_TRUE(folders().empty()) << c.what << ": nothing unpacked stays";
    }
}

// The program closing while an archive is unpacked stops the unpack, and its folder goes.
TEST_F(PrepareInstaller, ACancelledUnpackRemovesItsFolder) {
    std::vector<ZipEntry> entries;
    // Twenty 100,000-byte files before setup.exe give the unpack many steps at which to ask.
    for (int i = 0; i < 20; ++i)
        entries.push_back({"file" + std::to_string(i) + ".txt", std::string(100'000, 'x'), i % 2 == 0});
    entries.push_back({"setup.exe", "MZ installer"});
    int asked = 0;
    // The callback counts its calls and first answers yes on the sixth, so exactly six questions
    // are expected.
    auto launch = velto::prepare_installer(update_, build_zip(entries), root_, [&] { return ++asked > 5; });
    ASSERT_FALSE(launch);
    EXPECT_EQ(launch.error().kind, velto::UpdateErrorKind::Io);
    EXPECT_EQ(launch.error().details, "the unpack was cancelled: the program is closing");
    EXPECT_EQ(asked, 6) << "it stops at the first question answered yes";
    EXPECT_TRUE(folders().empty());
}

TEST_F(PrepareInstaller, StartFailureIsReported) {
    // The bytes start like an MZ executable, so they are written out as an installer, but the
    // system cannot run them and the start fails with exec format error 8.
    auto launch = velto::prepare_installer(update_, bytes_of("MZ not for this system"), root_);
    ASSERT_TRUE(launch);
    auto started = velto::start_installer(*launch);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error().kind, velto::UpdateErrorKind::Io);
    EXPECT_EQ(started.error().details, "Exec format error (os error 8)");

    // The update step removes what it wrote for an installer that did not start.
    ScopedEnv tmpdir("TMPDIR", root_.string());
    velto::AppHandle app{std::make_shared<velto::AppState>()};
    // install_update writes under TMPDIR, here root_. After the failed start its folder is gone,
    // leaving only the folder that prepare_installer made above.
    auto installed = velto::install_update(app, update_, build_zip({{"setup.exe", "MZ not for this system"}}));
    ASSERT_FALSE(installed);
    EXPECT_EQ(installed.error().details, "Exec format error (os error 8)");
    EXPECT_EQ(folders(), std::vector<fs::path>{launch->dir});
}

}  // namespace
