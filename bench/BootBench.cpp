// The start of the game in the window: from process start to the first drawn frame of the first
// scene (the game run for one frame, exit included: goal under 60 ms; and the platform's part of
// it alone), the load of "MainMenu" from its request to its first drawn frame on its first visit
// (goal under 20 ms), and the peak memory of a 1920 x 1080 window through the intro (the logos and
// the story of a first start) to the main menu (goal under 100 MB), walked in a process of its own.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounts/screens/LoginSystemManager.h"
#include "bench/BenchFolder.h"
#include "bench/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kWalkFlag = "--walk-intro-and-main-menu";

const BenchFolder& Folders() { return BenchFolder::Get("boot_bench"); }

// A new, empty folder inside the program's own.
std::string FreshFolder() {
    static int made = 0;
    std::string path = Folders().Path("run" + std::to_string(++made));
    std::filesystem::create_directories(path);
    return path;
}

void FreshGame() { bench::FreshWindowGame("boot_bench"); }

extern "C" char** environ;

// A program started as a first start does: a fresh data folder, the unseen display, no sound;
// its output is dropped. Returns the child's exit status (-1 when it did not start), its peak
// memory in KiB and its wall time from the spawn to its end (the folder's making and removal
// are not the game's).
struct Run {
    int status = -1;
    long peakKiB = 0;
    double seconds = 0.0;
};
Run RunFresh(std::vector<std::string> args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const char* name : {"XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "SDL_VIDEODRIVER="})
            replaced = replaced || entry.rfind(name, 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    const std::string folder = FreshFolder();
    env.push_back("XDG_DATA_HOME=" + folder);
    env.push_back("XDG_STATE_HOME=" + folder + "/state");
    env.push_back("XDG_CONFIG_HOME=" + folder + "/config");
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    pid_t child = 0;
    const auto spawned = std::chrono::steady_clock::now();
    if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - spawned).count();
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        run.peakKiB = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(folder);
    return run;
}

// The game this program was built with, or BOOT_BENCH_GAME (another build's, to time two side by
// side in one run).
std::string GameExecutable() {
    const char* other = std::getenv("BOOT_BENCH_GAME");
    return other && *other ? other : GAME_EXECUTABLE;
}

// The game process with a fresh data folder, run for one frame on the unseen display.
void BM_ProcessStartToFirstFrameAndExit(benchmark::State& state) {
    const std::string game = GameExecutable();
    for (auto _ : state) {
        const Run run = RunFresh({game, "--frames=1"});
        if (run.status != 0) {
            state.SkipWithError(run.status < 0 ? "the game does not start" : "the game did not end well");
            break;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_ProcessStartToFirstFrameAndExit)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// Opens the window and draws the first frame of the first scene.
bool ShowTheFirstScene(SdlPlatform& platform, benchmark::State& state) {
    if (!platform.Open()) {
        state.SkipWithError("no offscreen window");
        return false;
    }
    platform.Launch("VelmoraLogo");
    platform.Step(kFrame);
    return true;
}

void BM_StartToFirstFrameOfTheFirstScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        state.ResumeTiming();
        {
            SdlPlatform platform({1280, 720, false});
            if (!ShowTheFirstScene(platform, state)) return;
            benchmark::DoNotOptimize(platform.LastDrawList());
            state.PauseTiming();
            Runtime::Get().Reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrameOfTheFirstScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each round is a first visit: a new window (its sprites not painted yet) and templates read afresh.
void BM_MainMenuFromRequestToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshGame();
        {
            SdlPlatform platform({1280, 720, false});
            if (!ShowTheFirstScene(platform, state)) return;
            state.ResumeTiming();
            SceneManager::LoadSceneAsync("MainMenu");
            platform.Step(kFrame);  // the load happens at the end of this frame
            platform.Step(kFrame);  // the menu's first drawn frame
            benchmark::DoNotOptimize(platform.LastDrawList());
            state.PauseTiming();
            if (SceneManager::GetActiveScene().name() != "MainMenu") state.SkipWithError("the main menu did not load");
            Runtime::Get().Reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainMenuFromRequestToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The walk, in the process of its own: a 1920 x 1080 window from the first scene through the
// logos, the login menu left as a guest, and the story of a first start, then three seconds of the main menu. Exit status 0 when
// the story and the main menu were both seen.
int WalkThroughTheIntroAndTheMainMenu() {
    Resources::SetLoader(std::make_shared<FileResourceLoader>(ASSETS_DIR));
    SdlPlatform platform({1920, 1080, false});
    if (!platform.Open()) return 2;
    platform.Launch("VelmoraLogo");
    bool sawStory = false;
    bool leftAsGuest = false;
    int menuFrames = 0;
    for (int frame = 0; frame < 60 * 120 && menuFrames < 180; ++frame) {
        platform.Step(kFrame);
        const std::string& scene = SceneManager::GetActiveScene().name();
        // The first start asks how to sign in; the walk goes on as a guest.
        if (!leftAsGuest && scene == "BrisolaLogo") {
            if (LoginSystemManager* login = engine::FindObjectOfType<LoginSystemManager>()) {
                login->GuestSignIn();
                leftAsGuest = true;
            }
        }
        sawStory = sawStory || scene == "Story";
        if (scene == "MainMenu") ++menuFrames;
    }
    Runtime::Get().Reset();
    return sawStory && menuFrames >= 180 ? 0 : 3;
}

void BM_PeakMemoryThroughIntroAndMainMenu(benchmark::State& state) {
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        state.SkipWithError("this program cannot find itself");
        return;
    }
    self.resize(size_t(length));
    long peak = 0;
    for (auto _ : state) {
        const Run run = RunFresh({self, kWalkFlag});
        if (run.status != 0) {
            state.SkipWithError(run.status == 3 ? "the walk did not reach the main menu through the story"
                                                : "the walk did not run");
            return;
        }
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryThroughIntroAndMainMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kWalkFlag) == 0) return WalkThroughTheIntroAndTheMainMenu();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
