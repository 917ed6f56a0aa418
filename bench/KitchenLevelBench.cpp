// Map 1 played as a player plays it, in the headless runtime at fixed 1/60 s frames: the level
// scene with its own menus and head-up display, each level started by a tap (the level list's
// play button, the result screen's restart, or next level and the upgrade screen's next level),
// which hides the level list as the game hides it, then played by the headless player through
// pointer events until the level ends. A level that leaves a customer unserved fails the run.
// Reported in turn: level 1, the slowest level of the map, and the whole map (goal: the slowest
// level at least 10,000 times faster than real time). Only a level's own frames are timed, from
// the tap that starts it to its end, and of them only the game's frame steps: the headless
// player's looks at the kitchen between frames are not the game's work. The result screen's
// count-up is not timed. The commits of the saved state a level makes are counted beside.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "data/CommonDataManager.h"
#include "data/LevelUnlockInfo.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"
#include "support/UiTestDriver.h"
#include "support/game/KitchenBot.h"

namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMapLevels = 40;
constexpr long long kLevelFrames = 60LL * 300;  // a level that has not ended after 5 minutes failed
constexpr int kMenuFrames = 60 * 30;           // the longest the player waits for a screen

struct LevelRun {
    int level = 0;  // 1-based
    long long frames = 0;
    double seconds = 0.0;
    int served = 0;
    int customers = 0;
    int commits = 0;  // of the saved state, while the level played
    double RealTimeFactor() const { return seconds > 0.0 ? double(frames) * kFrame / seconds : 0.0; }
};

// The game around one visit of Map 1: a fresh save (with stars on the first levels for a player
// who has come that far), the level scene, the reward lists of the main menu's scene, the
// headless player and a finger for the menus.
class MapVisit {
public:
    explicit MapVisit(int levelsWithStars) : bot([this] { Frame(); }), finger([this] { Frame(); }) {
        engine::Log::SetEcho(false);
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error && errors++ == 0) firstError = line;
        });
        const BenchFolder& folder = BenchFolder::Get("kitchen_level_bench");
        if (!folder.Made()) {
            problem = "no data folder";
            return;
        }
        engine::Runtime::Get().Reset();
        engine::ObjectPool::RemoveAll();
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(engine::Resources::AssetsRoot()));
        engine::PreferenceStore::OpenShared(folder.Path("preferences.sqlite"));
        engine::PreferenceStore::Instance().DeleteAll();
        engine::PreferenceStore::Instance().Flush();
        engine::PreferenceStore::Instance().SetCommitListener([this] { ++commits; });
        SaveManager::Init();
        if (levelsWithStars > 0) {
            LevelUnlockInfo unlock;
            for (int i = 0; i < levelsWithStars && i < kMapLevels; ++i) unlock.LevelStars[size_t(i)] = 3;
            SaveManager::SaveLevelUnlockInfo("Map01", unlock);
        }
        GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
        GameObject* rewards = GameObject::Create("Rewards");
        rewards->AddComponent<AchievementManager>();
        rewards->AddComponent<GeneralAchievementManager>();
        rewards->AddComponent<MissionManager>();
        engine::DontDestroyOnLoad(rewards);
        engine::SceneManager::LoadScene("Map01");
        controller = GamePlayController::Instance;
        if (!controller) {
            problem = "Map01 did not load";
            return;
        }
        menus = Find("Level/MenuCanvas") ? Find("Level/MenuCanvas")->GetComponent<MenuSystem>() : nullptr;
        if (!menus) problem = "Map01 has no menus";
    }

    ~MapVisit() {
        engine::PreferenceStore::Instance().SetCommitListener(nullptr);
        engine::Log::RemoveSink(sink);
        engine::ObjectPool::RemoveAll();
        engine::Runtime::Get().Reset();
    }

    const std::string& Problem() const { return problem; }
    int Errors() const { return errors; }
    const std::string& FirstError() const { return firstError; }

    // The level list's play button: the last unlocked level.
    bool PlayFromTheList(LevelRun& run) {
        return AwaitScreen("MainMenu(LevelMenu)") && Play(run, "Level/MenuCanvas/MainMenu(LevelMenu)/PlayButton");
    }
    // The result screen's restart: the same level again.
    bool PlayAgain(LevelRun& run) { return AwaitResult() && Play(run, kResultButtons + std::string("RestartButton")); }
    // The result screen's next level, then the upgrade screen's next level.
    bool PlayNext(LevelRun& run) {
        return AwaitResult() && TapWhenShown(kResultButtons + std::string("NextButton"), "UpgradeMenu") &&
               Play(run, "Level/MenuCanvas/UpgradeMenu/UpgradeWindow/NextLevelButton");
    }

private:
    static constexpr const char* kResultButtons = "Level/MenuCanvas/RestartMenu/RestartWindow/ButtonRow/";

    void Frame() {
        if (timing) {
            const auto begin = std::chrono::steady_clock::now();
            platform.Step(kFrame);
            stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        } else {
            platform.Step(kFrame);
        }
        ++frames;
    }

    static GameObject* Find(const std::string& path) {
        for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
            for (GameObject* root : scene->GetRootGameObjects()) {
                const std::string prefix = root->name + "/";
                if (path.rfind(prefix, 0) == 0)
                    if (GameObject* found = root->Find(path.substr(prefix.size()))) return found;
            }
        return nullptr;
    }
    std::string Top() const {
        MenuScreen* screen = menus ? menus->CurrentScreen() : nullptr;
        return screen ? screen->name() : std::string();
    }
    // A button a player can press: on screen, interactable, on a screen that takes taps.
    bool Shown(const std::string& path) const {
        GameObject* go = Find(path);
        const auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
        return go && go->activeInHierarchy() && button && button->IsInteractable() &&
               engine::CanvasGroup::AllowsInteraction(*go) && menus && !menus->menuChangeLock;
    }
    bool AwaitScreen(const std::string& name) {
        for (int i = 0; i < kMenuFrames; ++i) {
            if (Top() == name && !menus->menuChangeLock) return true;
            Frame();
        }
        problem = "the screen " + name + " did not come (" + Top() + " is shown)";
        return false;
    }
    // Taps the button once it is shown, again until the screen changes to next.
    bool TapWhenShown(const std::string& path, const std::string& next) {
        for (int i = 0; i < kMenuFrames; ++i) {
            if (Top() == next) return true;
            if (Shown(path)) finger.TapObject(Find(path));
            else Frame();
        }
        problem = "tapping " + path + " did not lead to " + next;
        return false;
    }
    // The level has ended: through the level-up pop-up to the result screen.
    bool AwaitResult() {
        const std::string levelUp = "Level/MenuCanvas/LevelUpPopupMenu/Window/ContinueButton";
        for (int i = 0; i < kMenuFrames; ++i) {
            if (Top() == "RestartMenu" && !menus->menuChangeLock) return true;
            if (Top() == "LevelUpPopupMenu" && Shown(levelUp)) finger.TapObject(Find(levelUp));
            else Frame();
        }
        problem = "the result screen did not come (" + Top() + " is shown)";
        return false;
    }
    // Taps the button that starts a level, then lets the player play it to its end.
    bool Play(LevelRun& run, const std::string& button) {
        for (int i = 0; i < kMenuFrames && !Shown(button); ++i) Frame();
        GamePlayController* level = controller.Get();
        if (!Shown(button) || !level) {
            problem = "the button " + button + " is not shown";
            return false;
        }
        const long long before = frames;
        const int commitsBefore = commits;
        stepSeconds = 0.0;
        timing = true;
        finger.TapObject(Find(button));
        const bool started = !level->isGameFinished && Top() != "RestartMenu";
        const bool ended = started && bot.PlayLevel(kLevelFrames);
        timing = false;
        run.seconds = stepSeconds;
        run.frames = frames - before;
        run.commits = commits - commitsBefore;
        run.level = level->lastPlayedLevelID + 1;
        run.served = level->customersServed;
        run.customers = level->totalCustomers;
        if (!started) problem = "the tap on " + button + " started no level";
        else if (!ended) problem = engine::Format("level {0} did not end", run.level);
        else if (run.customers == 0 || run.served != run.customers)
            problem = engine::Format("level {0}: {1} of {2} customers served", run.level, run.served, run.customers);
        return problem.empty();
    }

    engine::HeadlessPlatform platform{kFrame};
    KitchenBot bot;
    engine::UiTestDriver finger;
    engine::Ref<GamePlayController> controller;
    MenuSystem* menus = nullptr;
    long long frames = 0;
    int commits = 0;
    bool timing = false;       // while a level plays
    double stepSeconds = 0.0;  // the frame steps' time while timing
    std::string problem;
    int sink = 0;
    int errors = 0;
    std::string firstError;
};

// What a list of played levels adds up to.
struct Totals {
    long long frames = 0;
    double seconds = 0.0;
    int customers = 0;
    int commits = 0;
    explicit Totals(const std::vector<LevelRun>& runs) {
        for (const LevelRun& r : runs) {
            frames += r.frames;
            seconds += r.seconds;
            customers += r.customers;
            commits += r.commits;
        }
    }
    void Report(benchmark::State& state, int errors) const {
        const double rounds = double(state.iterations());
        state.counters["customers_served"] = double(customers) / rounds;
        state.counters["frames"] = double(frames) / rounds;
        state.counters["commits"] = double(commits) / rounds;
        state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / double(frames) : 0.0;
        state.counters["x_real_time"] = seconds > 0.0 ? double(frames) * kFrame / seconds : 0.0;
        state.counters["errors_logged"] = errors;
    }
};

bool Failed(benchmark::State& state, const MapVisit& visit) {
    if (visit.Problem().empty()) return false;
    state.SkipWithError(visit.Problem().c_str());
    return true;
}

// One level again and again: from the level list the first time, then the result's restart.
void PlayOneLevel(benchmark::State& state, int level) {
    MapVisit visit(level - 1);
    if (Failed(state, visit)) return;
    std::vector<LevelRun> runs;
    for (auto _ : state) {
        LevelRun run;
        const bool played = runs.empty() ? visit.PlayFromTheList(run) : visit.PlayAgain(run);
        state.SetIterationTime(run.seconds);
        if (!played || run.level != level) {
            if (played) state.SkipWithError(engine::Format("level {0} was started for {1}", run.level, level).c_str());
            else Failed(state, visit);
            return;
        }
        runs.push_back(run);
    }
    state.counters["level"] = level;
    Totals(runs).Report(state, visit.Errors());
    if (visit.Errors() > 0) state.SetLabel("first error: " + visit.FirstError());
}

// The whole map in turn, as a new player plays it; false (with the reason) when a level fails.
bool PlayTheMap(std::vector<LevelRun>& runs, std::string& problem, int& errors) {
    MapVisit visit(0);
    runs.clear();
    for (int level = 1; visit.Problem().empty() && level <= kMapLevels; ++level) {
        LevelRun run;
        if (level == 1 ? visit.PlayFromTheList(run) : visit.PlayNext(run)) runs.push_back(run);
    }
    problem = visit.Problem();
    errors = visit.Errors();
    return problem.empty();
}

// The played level that ran slowest against real time (runs is not empty).
const LevelRun& Slowest(const std::vector<LevelRun>& runs) {
    return *std::min_element(runs.begin(), runs.end(), [](const LevelRun& a, const LevelRun& b) {
        return a.RealTimeFactor() < b.RealTimeFactor();
    });
}

// The slowest level of the map, once a run of the whole map has found it.
int slowestFound = 0;

void BM_Map01Level1(benchmark::State& state) { PlayOneLevel(state, 1); }
BENCHMARK(BM_Map01Level1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Map01SlowestLevel(benchmark::State& state) {
    if (slowestFound == 0) {
        std::vector<LevelRun> runs;
        std::string problem;
        int errors = 0;
        if (!PlayTheMap(runs, problem, errors)) {
            state.SkipWithError(("playing the map to find its slowest level: " + problem).c_str());
            return;
        }
        slowestFound = Slowest(runs).level;
    }
    PlayOneLevel(state, slowestFound);
}
BENCHMARK(BM_Map01SlowestLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Map01AllLevels(benchmark::State& state) {
    std::vector<LevelRun> all;
    int errors = 0;
    for (auto _ : state) {
        std::vector<LevelRun> runs;
        std::string problem;
        if (!PlayTheMap(runs, problem, errors)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.SetIterationTime(Totals(runs).seconds);
        const LevelRun& slowest = Slowest(runs);
        if (slowestFound == 0) slowestFound = slowest.level;
        state.counters["slowest_level"] = slowest.level;
        state.counters["slowest_x_real_time"] = slowest.RealTimeFactor();
        all.insert(all.end(), runs.begin(), runs.end());
    }
    state.counters["levels"] = double(all.size()) / double(state.iterations());
    Totals(all).Report(state, errors);
}
BENCHMARK(BM_Map01AllLevels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
