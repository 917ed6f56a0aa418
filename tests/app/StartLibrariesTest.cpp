// What the loader brings in before the game's first frame: not the network and sound libraries,
// which the game opens when it first needs them, nor the window's library (with SDL), which it
// opens on a thread of its own as it starts; never a library from the folder the game is started
// in; and without its window library the game says so and runs headless. A run that ends with its
// first frame never opens the network library: the first job that needs it starts after that frame.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameProcessFixture.h"

namespace {

namespace fs = std::filesystem;

class StartLibrariesTest : public GameProcessFixture {
protected:
    // Every library the loader opened in the game's last run, by its own record (LD_DEBUG=files
    // into "loader.<pid>" files); the records are taken away.
    std::string LoadedLibraries() {
        std::string record;
        for (const fs::directory_entry& file : fs::directory_iterator(home.Path()))
            if (file.path().filename().string().rfind("loader.", 0) == 0) {
                record += Read(file.path());
                fs::remove(file.path());
            }
        return record;
    }
};

TEST_F(StartLibrariesTest, TheNetworkSoundAndWindowLibrariesAreOpenedOnlyWhenNeeded) {
    const ExternalProgram::Result linked = ExternalProgram::Run({"ldd", GAME_EXECUTABLE}, Quiet());
    ASSERT_EQ(linked.exitCode, 0) << linked.err;
    // The listing holds the game's own libraries and the system's (with or without the window).
    ASSERT_TRUE(Contains(linked.out, "libengine.so")) << linked.out;
    ASSERT_TRUE(Contains(linked.out, "libsqlite3.so")) << linked.out;
    for (const char* opened : {"libcurl", "libSDL2_mixer", "libplatform_sdl", "libSDL2"})
        EXPECT_FALSE(Contains(linked.out, opened)) << opened << " is loaded at start:\n" << linked.out;
}

TEST_F(StartLibrariesTest, LibrariesInTheFolderTheGameStartsFromAreNotLoaded) {
    // Files named as libraries the game and its own libraries need, in its working folder.
    for (const char* name : {"libstdc++.so.6", "libsqlite3.so.0", "libSDL2-2.0.so.0", "libcurl.so.4"})
        std::ofstream(home.Path(name)) << "not a library\n";
    const ExternalProgram::Result version = Game({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string("Brisola Kitchen ") + GAME_VERSION + "\n");
    const ExternalProgram::Result run = Game({"--headless", "--frames=2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: ran 2 frames.")) << run.out;
    if (!GAME_HAS_WINDOW) return;
    // The window's library and the SDL it brings, opened while the game starts.
    ExternalProgram::Options unseen = Quiet();
    unseen.environment["SDL_VIDEODRIVER"] = "offscreen";
    const ExternalProgram::Result window = Game({"--frames=2", "--verbose"}, unseen);
    EXPECT_EQ(window.exitCode, 0) << window.err;
    EXPECT_TRUE(Contains(window.err, "window on the offscreen display")) << window.err;
    EXPECT_FALSE(Contains(window.out, "no display for a window")) << window.out;
}

TEST_F(StartLibrariesTest, ARunOfOneFrameNeverOpensTheNetworkLibraryButALongerRunDoes) {
    ExternalProgram::Options recorded = Quiet();
    recorded.environment["LD_DEBUG"] = "files";
    recorded.environment["LD_DEBUG_OUTPUT"] = home.Path("loader");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* videoDriver;
        bool opensNetwork;
    };
    std::vector<Case> cases{{"one headless frame", {"--headless", "--frames=1"}, nullptr, false},
                            {"many headless frames", {"--headless", "--frames=20000"}, nullptr, true}};
    if (GAME_HAS_WINDOW) cases.push_back({"one frame in an unseen window", {"--frames=1"}, "offscreen", false});
    for (const Case& run : cases) {
        SCOPED_TRACE(run.name);
        ExternalProgram::Options options = recorded;
        if (run.videoDriver) options.environment["SDL_VIDEODRIVER"] = run.videoDriver;
        const ExternalProgram::Result result = Game(run.arguments, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string loaded = LoadedLibraries();
        ASSERT_TRUE(Contains(loaded, "file=libengine.so")) << "no record of the loader:\n" << loaded;
        EXPECT_EQ(Contains(loaded, "file=libcurl.so.4"), run.opensNetwork) << loaded;
        if (run.videoDriver) EXPECT_TRUE(Contains(loaded, "file=libplatform_sdl.so")) << loaded;
    }
}

// The folder of the game's libraries, as the loader finds them for the built game.
fs::path LibraryFolder(const std::string& ldd) {
    const std::string name = "\tlibengine.so => ";
    const size_t from = ldd.find(name) + name.size();
    return fs::path(ldd.substr(from, ldd.find(" (", from) - from)).parent_path();
}

TEST_F(StartLibrariesTest, WithoutItsWindowLibraryTheGameSaysSoAndRunsHeadless) {
    if (!GAME_HAS_WINDOW) GTEST_SKIP() << "the game is built without its window";
    // The built game and its libraries laid out alike in a folder of their own, all but one.
    const ExternalProgram::Result linked = ExternalProgram::Run({"ldd", GAME_EXECUTABLE}, Quiet());
    ASSERT_TRUE(Contains(linked.out, "\tlibengine.so => ")) << linked.out;
    const fs::path built = fs::path(GAME_EXECUTABLE).parent_path();
    const fs::path libraries = LibraryFolder(linked.out);
    const fs::path tree = home.Path("tree/a/b");
    const fs::path game = tree / "app/brisola_kitchen";
    const fs::path copiedLibraries = (tree / "app" / fs::relative(libraries, built)).lexically_normal();
    fs::create_directories(game.parent_path());
    fs::create_directories(copiedLibraries);
    fs::copy_file(GAME_EXECUTABLE, game);
    int copied = 0;
    for (const fs::directory_entry& library : fs::directory_iterator(libraries)) {
        const std::string name = library.path().filename().string();
        if (name == "libplatform_sdl.so" || library.path().extension() != ".so") continue;
        std::error_code linkedHard;
        fs::create_hard_link(library.path(), copiedLibraries / name, linkedHard);
        if (linkedHard) fs::copy_file(library.path(), copiedLibraries / name);
        ++copied;
    }
    ASSERT_GE(copied, 8);
    const ExternalProgram::Result copiedLinks = ExternalProgram::Run({"ldd", game.string()}, Quiet());
    ASSERT_TRUE(fs::equivalent(LibraryFolder(copiedLinks.out), copiedLibraries)) << copiedLinks.out;

    ExternalProgram::Options unseen = Quiet();
    unseen.environment["SDL_VIDEODRIVER"] = "offscreen";
    const ExternalProgram::Result run = Game({"--frames=3"}, unseen, game.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "[Error]")) << run.err;
    EXPECT_TRUE(Contains(run.err, "The window's library libplatform_sdl.so does not open (")) << run.err;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: no display for a window.")) << run.out;
    EXPECT_TRUE(Contains(run.out, "Brisola Kitchen: ran 3 frames.")) << run.out;
}

}  // namespace
