// One full level of Map 1 in the headless runtime at fixed 1/60 s frames, played by the headless
// player through pointer events from the first customer to the result screen.
// Goal: at least 2,000 times faster than real time; the average cost of one frame is reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "menus/MenuScreen.h"
#include "menus/MenuSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"
#include "support/game/KitchenBot.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the level ends, so that a level is played to its result before the next starts.
class LevelEnds : public engine::Component {
public:
    int count = 0;
    void Start() override { GamePlayController::OnEndOfGame += engine::Bind(this, &LevelEnds::Ended); }
    void OnDestroy() override { GamePlayController::OnEndOfGame -= engine::Bind(this, &LevelEnds::Ended); }

private:
    void Ended() { ++count; }
};

// The level scene with what other screens of the game give it: the menus' screen stack and
// the reward lists.
GamePlayController* LoadMap01(engine::HeadlessPlatform& platform, LevelEnds*& ends) {
    engine::Runtime::Get().Reset();
    engine::ObjectPool::RemoveAll();
    engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(engine::Resources::AssetsRoot()));
    engine::PreferenceStore::OpenShared((std::filesystem::temp_directory_path() / "bench_kitchen_level.sqlite").string());
    engine::PreferenceStore::Instance().DeleteAll();
    engine::PreferenceStore::Instance().Flush();
    SaveManager::Init();
    engine::GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
    engine::SceneManager::LoadScene("Map01");
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return nullptr;
    engine::GameObject* level = controller->gameObject().parent();
    engine::GameObject* menus = engine::GameObject::Create("MenuCanvas", level);
    menus->AddComponent<engine::Canvas>()->sortingOrder = 10;
    for (const char* name : {"MainMenu(LevelMenu)", "GameMenu", "PauseMenu", "RestartMenu", "LevelUpPopupMenu", "UpgradeMenu"}) {
        engine::GameObject* screen = engine::GameObject::Create(name, menus);
        screen->AddComponent<engine::CanvasGroup>();
        screen->AddComponent<MenuScreen>();
    }
    controller->menuSystem = menus->AddComponent<MenuSystem>();
    ends = engine::GameObject::Create("LevelEnds", level)->AddComponent<LevelEnds>();
    engine::GameObject* rewards = engine::GameObject::Create("Rewards");
    rewards->AddComponent<AchievementManager>();
    rewards->AddComponent<GeneralAchievementManager>();
    rewards->AddComponent<MissionManager>();
    platform.Step(kFrame);  // Starts
    return controller;
}

void BM_Map01LevelOne(benchmark::State& state) {
    engine::Log::SetEcho(false);
    int errors = 0;
    const int sink = engine::Log::AddSink([&errors](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    engine::HeadlessPlatform platform(kFrame);
    LevelEnds* ends = nullptr;
    GamePlayController* controller = LoadMap01(platform, ends);
    if (!controller) {
        state.SkipWithError("Map01 did not load");
        return;
    }
    KitchenBot bot([&platform] { platform.Step(kFrame); });

    long long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const long long before = bot.GetStats().frames;
        const int ended = ends->count;
        controller->StartTheGame(0);
        if (!bot.PlayLevel(60 * 300)) state.SkipWithError("the level did not end");
        for (int i = 0; i < 120 && ends->count == ended; ++i) {
            platform.Step(kFrame);
            ++frames;
        }
        frames += bot.GetStats().frames - before;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    const double simulated = static_cast<double>(frames) * kFrame;
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["x_real_time"] = seconds > 0.0 ? simulated / seconds : 0.0;
    state.counters["errors_logged"] = errors;
    engine::Log::RemoveSink(sink);
    engine::ObjectPool::RemoveAll();
    engine::Runtime::Get().Reset();
}
BENCHMARK(BM_Map01LevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
