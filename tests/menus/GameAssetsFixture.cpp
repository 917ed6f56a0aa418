/*
 * Puts a menu test on the game's own scenes and data. SetUp resets the global state, installs the
 * overlay loader, registers the scene builders and hooks the analytics recorders. A test then
 * loads a scene, steps frames and finds objects by path. The level events, cheats, requirements,
 * translations and clock are process-wide statics, so the same reset runs again at tear-down and
 * no test sees what the one before it left.
 */
#include "GameAssetsFixture.h"

#include "data/CommonVariables.h"
#include "data/MapRequirementsInfo.h"
#include "data/SaveManager.h"
#include "devtools/Cheater.h"
#include "engine/core/Runtime.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "services/AnalyticsBroadcaster.h"

namespace {

// The events are static and outlive the objects that subscribed to them, so a handler left by one
// test would still be called in the next.
void ClearLevelEvents() {
    for (GamePlayController::GamePlayEvent* e :
         {&GamePlayController::OnGameStart, &GamePlayController::OnGamePause, &GamePlayController::OnGameResume,
          &GamePlayController::OnGameRestart, &GamePlayController::OnEndOfGame, &GamePlayController::OnGameQuit,
          &GamePlayController::OnGameBeforeEndOfGame, &GamePlayController::OnResetGameMechanics})
        e->Clear();
}

void ResetRun() {
    ClearLevelEvents();
    Cheater::IsActive = false;
    Cheater::Instance.Reset();
    MapRequirementsInfo::SetInstance(nullptr);
    SaveManager::ResetInitialization();
    engine::LocalizationManager::Reset();
    engine::Clock::Set(nullptr);
}

// Scenes of the game's data by name, built from the resource text even where another test
// registered a builder of the same name in code.
void UseSceneData(const std::string& name) {
    // The name is captured by value because the builder runs when the scene is loaded, long after
    // the caller's string is gone. The text is read at that moment too, so a test can still
    // replace it in memory after SetUp.
    engine::SceneManager::RegisterScene(name, [name](engine::Scene&) {
        const engine::TextAsset* text = engine::Resources::Load<engine::TextAsset>("Scenes/" + name);
        // A failed assertion returns from the builder only, leaving the scene empty and the test
        // marked as failed instead of dereferencing null.
        ASSERT_NE(text, nullptr) << name;
        const engine::Json data = engine::Json::parse(text->text);
        for (const engine::Json& object : data["objects"]) {
            auto description = std::make_shared<engine::Json>(object);
            engine::Blueprints::Attach(
                engine::Blueprints::BuildDetached(object.value("name", std::string("GameObject")),
                                                  engine::Blueprints::FromJson(description, "Scenes/" + name)),
                nullptr, false);
        }
    });
}

}  // namespace

void GameAssetsFixture::SetUp() {
    MenuFixture::SetUp();
    ResetRun();
    overlay = std::make_shared<OverlayResourceLoader>();
    engine::Resources::SetLoader(overlay);
    for (const char* scene : {"VelmoraLogo", "BrisolaLogo", "Story", "MainMenu", "MainMenu02", "Map01"})
        UseSceneData(scene);
    using AB = AnalyticsBroadcaster;
    AB::DelegateLogCustomEventList[0] += [this](const std::string& event, const std::string& item, float value,
                                                const AB::NumericParams*, const AB::StringParams* texts) {
        // A custom event is kept as event/item/value. Its texts go to a second list, with an empty
        // map when the call brings none, so that list has one entry for each custom event. Earn
        // and spend lines add nothing there, so the indexes of the two lists differ once such a
        // line is recorded.
        analytics.push_back(engine::Format("{0}/{1}/{2}", event, item, value));
        analyticsTexts.push_back(texts ? *texts : AB::StringParams{});
    };
    AB::DelegateLogEarnVirtualCurrency += [this](const std::string& category, const std::string& item,
                                                 const std::string& currency, float value) {
        analytics.push_back(engine::Format("earn {0}/{1}/{2}/{3}", category, item, currency, value));
    };
    AB::DelegateLogSpendVirtualCurrency += [this](const std::string& category, const std::string& item,
                                                  const std::string& currency, float value) {
        analytics.push_back(engine::Format("spend {0}/{1}/{2}/{3}", category, item, currency, value));
    };
}

void GameAssetsFixture::TearDown() {
    MenuFixture::TearDown();
    ResetRun();
}

void GameAssetsFixture::Load(const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    Frame();
}

bool GameAssetsFixture::RunUntilScene(const std::string& scene, float seconds, float dt) {
    // The scene is checked before each frame, so an active scene returns true without stepping.
    // The check after the loop covers a change made by the last frame.
    for (float t = 0.0f; t < seconds; t += dt) {
        if (ActiveScene() == scene) return true;
        Frame(dt);
    }
    return ActiveScene() == scene;
}

void GameAssetsFixture::Run(float seconds, float dt) {
    // Rounds to the nearest whole number of frames: 0.5 seconds in steps of 0.3 gives int(2.17),
    // so 2 frames.
    const int frames = int(seconds / dt + 0.5f);
    Frames(frames, dt);
}

// The path starts with the name of a root, and the rest is looked up below it: "Canvas/Panel"
// takes the root Canvas and asks it for "Panel". The slash in the prefix keeps a root called "Can"
// from matching. When a matching root lacks the child, the search goes on, so roots of the same
// name in other scenes get their turn. Null means nothing was found.
engine::GameObject* GameAssetsFixture::Find(const std::string& path) const {
    for (engine::Scene* scene : engine::Runtime::Get().LoadedScenes())
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->name == path) return root;
            const std::string prefix = root->name + "/";
            if (path.rfind(prefix, 0) == 0)
                if (engine::GameObject* found = root->Find(path.substr(prefix.size()))) return found;
        }
    return nullptr;
}

void GameAssetsFixture::SetLocalTime(const engine::DateTime& local) {
    clock = std::make_shared<engine::FakeClock>(local.Ticks(), 0);
    engine::Clock::Set(clock);
}
