// The game as a packager installs it: `cmake --install` into a prefix, the prefix moved
// elsewhere, and the installed game started headless from there finds its libraries and assets
// in the moved tree, with the desktop entry and the AppStream metadata valid.
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "support/GameProcessFixture.h"

namespace {

namespace fs = std::filesystem;

// Installs the finished build below the fixture's home folder and checks the result from outside.
// One test moves the prefix before starting anything, runs the game from its new place, then
// compares the library paths that ldd reports with the files in the moved tree. The other leaves
// the prefix where it is and gives the desktop entry and the metadata to their validators. Both
// need BUILD_DIR to be built already, since the install step copies what is there.
class InstallTest : public GameProcessFixture {};

TEST_F(InstallTest, TheInstalledGameRunsFromWhereverItsPrefixIsMoved) {
    const fs::path staged = home.Path("staged");
    const ExternalProgram::Result install =
        ExternalProgram::Run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", staged.string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;

    const fs::path prefix = home.Path("moved/away/prefix");
    // rename does not create missing parent folders, so moved/away has to exist first.
    fs::create_directories(prefix.parent_path());
    // From here on the staged path is gone, so a path recorded at install time no longer leads
    // anywhere.
    fs::rename(staged, prefix);
    const fs::path game = prefix / "bin/brisola_kitchen";
    const fs::path libraries = prefix / GAME_INSTALL_LIBDIR;
    const fs::path assets = prefix / GAME_INSTALL_ASSETSDIR;
    ASSERT_TRUE(fs::is_regular_file(game));
    EXPECT_TRUE(fs::is_regular_file(libraries / "libengine.so"));
    EXPECT_TRUE(fs::is_regular_file(libraries / "libkitchen.so"));
    EXPECT_TRUE(fs::is_regular_file(assets / "Scenes/VelmoraLogo.json"));
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/org.brisolakitchen.BrisolaKitchen.svg"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/BrisolaKitchen/LICENSE"));

    // Started from another folder, with nothing in the environment that points at the build.
    ExternalProgram::Options options = Quiet();
    // An inherited value could supply the libraries from elsewhere and hide a wrong run path in
    // the installed game.
    options.environment["LD_LIBRARY_PATH"] = std::nullopt;
    const ExternalProgram::Result run = Game({"--headless", "--frames=120", "--verbose"}, options, game.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: ran 120 frames.")) << run.out;
    EXPECT_TRUE(Contains(run.err, "assets in " + assets.string() + ",")) << run.err;
    EXPECT_FALSE(Contains(run.err, "[Error]")) << run.err;

    // Every library of the game comes from the moved tree, none from the build folder.
    const ExternalProgram::Result linked = ExternalProgram::Run({"ldd", game.string()}, options);
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    EXPECT_FALSE(Contains(linked.out, BUILD_DIR)) << linked.out;
    EXPECT_FALSE(Contains(linked.out, "not found")) << linked.out;
    int gameLibraries = 0;
    for (const fs::directory_entry& library : fs::directory_iterator(libraries)) {
        const std::string name = library.path().filename().string();
        // ldd writes a tab, the name, " => ", the path and then an address in brackets. The
        // leading tab keeps a name from matching the end of a longer one.
        const size_t at = linked.out.find("\t" + name + " => ");
        if (at == std::string::npos) continue;  // used through another library
        // The 5 is the tab plus the four characters of " => ". For libengine.so, 12 characters
        // long, the path starts 17 after the tab and ends before " (".
        const size_t from = at + name.size() + 5;
        const fs::path resolved = linked.out.substr(from, linked.out.find(" (", from) - from);
        // equivalent compares the files themselves, so a path spelled with ".." still matches.
        EXPECT_TRUE(fs::equivalent(resolved, library.path())) << name << " comes from " << resolved;
        ++gameLibraries;
    }
    // Without a minimum, a loop that skipped each library would pass having compared nothing.
    EXPECT_GE(gameLibraries, 8) << linked.out;
}

TEST_F(InstallTest, TheDesktopEntryAndTheMetadataAreValidAndShareTheVersion) {
    const fs::path prefix = home.Path("prefix");
    ASSERT_EQ(ExternalProgram::Run({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix.string()}).exitCode, 0);
    const fs::path desktop = prefix / "share/applications/org.brisolakitchen.BrisolaKitchen.desktop";
    const fs::path metainfo = prefix / "share/metainfo/org.brisolakitchen.BrisolaKitchen.metainfo.xml";

    const ExternalProgram::Result entry = ExternalProgram::Run({"desktop-file-validate", desktop.string()});
    EXPECT_EQ(entry.exitCode, 0) << entry.out << entry.err;
    // The validator can print warnings and still exit with 0, so the output must be empty too.
    EXPECT_EQ(entry.out + entry.err, "");
    EXPECT_TRUE(Contains(Read(desktop), "\nExec=brisola_kitchen\n"));
    // The icon is named without folder or extension, and has to match the name of the installed
    // SVG.
    EXPECT_TRUE(Contains(Read(desktop), "\nIcon=org.brisolakitchen.BrisolaKitchen\n"));

    // --no-net keeps the validator from checking web links, so the result does not depend on a
    // connection.
    const ExternalProgram::Result metadata =
        ExternalProgram::Run({"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(metadata.exitCode, 0) << metadata.out << metadata.err;
    EXPECT_TRUE(Contains(Read(metainfo), std::string("<release version=\"") + GAME_VERSION + "\""));
}

}  // namespace
