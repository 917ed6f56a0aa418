#pragma once
// Menu tests on the game's own assets: resources come from the assets folder, with texts a
// test adds in memory taking precedence. Everything a scene of the game touches is reset
// around each test: the saved state, the run's initialisation, the level events, the tester
// panel, the translations and the clock.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/DateTime.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"

// The assets folder under texts added in memory.
class OverlayResourceLoader : public engine::ResourceLoader {
public:
    engine::MemoryResourceLoader memory;
    engine::FileResourceLoader files{ASSETS_DIR};

    std::optional<std::string> ReadText(const std::string& path) const override {
        if (auto text = memory.ReadText(path)) return text;
        return files.ReadText(path);
    }
};

// The account-wide goals and the missions as the menus feed them.
class RecordingGeneralGoals : public GeneralAchievementManager {
public:
    std::vector<Progress> reports;
    std::vector<Achievement> UpdateGeneralAchievements(const Progress& status) override {
        reports.push_back(status);
        return {};
    }
    // The value of the last report of the key; -1 when there was none.
    int Last(const std::string& key) const {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (auto found = it->find(key); found != it->end()) return found->second;
        return -1;
    }
    int Reported(const std::string& key) const {
        int total = 0;
        for (const Progress& p : reports)
            if (auto it = p.find(key); it != p.end()) total += it->second;
        return total;
    }
};

class RecordingMissions : public MissionManager {
public:
    std::vector<Progress> reports;
    std::vector<Achievement> UpdateMissions(const Progress& status) override {
        reports.push_back(status);
        return {};
    }
};

class GameAssetsFixture : public MenuFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    OverlayResourceLoader& Files() { return *overlay; }
    // Loads a scene of the game and runs its first frame.
    void Load(const std::string& scene);
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }
    // Frames of dt until the active scene is the named one; false after seconds of frames.
    bool RunUntilScene(const std::string& scene, float seconds, float dt = 0.1f);
    // Steps frames for the given seconds of game time.
    void Run(float seconds, float dt = 0.1f);
    engine::GameObject* Find(const std::string& path) const;
    template <class T>
    T* Component(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Fixes the local wall clock (local time = UTC here).
    void SetLocalTime(const engine::DateTime& local);

    // Analytics calls by kind, in order: "custom event/item", "earn currency/item/amount"...
    std::vector<std::string> analytics;
    std::vector<std::map<std::string, std::string>> analyticsTexts;

private:
    std::shared_ptr<OverlayResourceLoader> overlay;
    std::shared_ptr<engine::FakeClock> clock;
};
