// The start of the game in the window (goals: under 200 ms each): from process start to the
// first drawn frame of the first scene (the game run for one frame, exit included, and the
// platform's part of it alone), and the load of "MainMenu" from its request to its first drawn
// frame on its first visit.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include "bench/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void FreshGame() { bench::FreshWindowGame("/tmp/boot_bench_XXXXXX"); }

extern "C" char** environ;

// The game process with a fresh data folder, run for one frame on the unseen display.
void BM_ProcessStartToFirstFrameAndExit(benchmark::State& state) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const char* name : {"XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CONFIG_HOME=", "SDL_VIDEODRIVER="})
            replaced = replaced || entry.rfind(name, 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    std::string folder = "/tmp/boot_process_XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no data folder");
        return;
    }
    env.push_back("XDG_DATA_HOME=" + folder);
    env.push_back("XDG_STATE_HOME=" + folder + "/state");
    env.push_back("XDG_CONFIG_HOME=" + folder + "/config");
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = GAME_EXECUTABLE, frames = "--frames=1";
    char* argv[] = {program.data(), frames.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &quiet, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("the game does not start");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not end well");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProcessStartToFirstFrameAndExit)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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

}  // namespace
