#pragma once
// The level controller of a map's kitchen: loads the map's content, starts a level, runs the
// level loop (customers to seats on their time table, the level clock, the end check), keeps
// the level's counters, raises the level events and closes the level with its records.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FoodTypeData.h"
#include "data/InteriorItemType.h"
#include "data/SlotType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "kitchen/IHeadUpDisplay.h"
#include "kitchen/IScreenStack.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/LevelBasedUpgradeDatas.h"
#include "presentation/GamePlayEvents.h"

namespace engine {
class GameObject;
}  // namespace engine
class CustomerCell;
class CustomerCreationArea;
class DataManager;
class GarbageCell;
class IUpgradable;
class LevelUnlockInfo;
class MapInfo;
class ProgressInfo;

class GamePlayController : public engine::Component, public GamePlayEvents {
public:
    // The controller created last; none once it is destroyed with its scene.
    inline static engine::Ref<GamePlayController> Instance;

    int mapID = 1;
    engine::Coroutine mainEnumInstance;
    int currentCustomerDataIndex = 0;
    bool noCustomerLeft = false;
    int lastPlayedLevelID = -1;
    float gameTime = 0.0f;
    float totalMapTime = 0.0f;
    float goalMoney = 0.0f;
    bool isGameFinished = false;
    bool levelUpInGame = false;
    int levelUpCoin = 0;
    int levelUpDiamond = 0;
    bool isCustomerSentOut = false;
    int totalEarnings = 0;
    int inGameEarnings = 0;
    int tipEarnings = 0;
    int finalStarCount = 0;
    int totalCustomers = 0;
    int customersServed = 0;
    std::shared_ptr<::DataManager> dataManager;
    engine::Ref<ITutorialManager> tutorialManager;
    engine::Ref<IScreenStack> menuSystem;
    engine::Ref<IHeadUpDisplay> menuManager;
    engine::Ref<GarbageCell> garbageCell;
    std::map<std::string, engine::Ref<engine::GameObject>> prefabDictinary;
    std::vector<engine::Ref<CustomerCell>> customerCells;
    std::vector<engine::Ref<engine::GameObject>> customerPrefabs;
    std::vector<engine::Ref<CustomerCreationArea>> customerCreationAreas;
    std::vector<int> usedPrefabIndexes;
    std::vector<engine::Ref<IUpgradable>> upgradables;
    std::vector<engine::Ref<IUpgradable>> levelBasedUpgradables;
    ::LevelBasedUpgradeDatas levelBasedUpgradeDatas;

    // The map data of the running level; none outside a level scene.
    static ::DataManager* RunningData();
    // The pool key of customer figure template `index` of customerPrefabs.
    static std::string CustomerPoolKey(int index);

    // Level start and the level loop.
    void StartTheGame(int levelID);
    void InitializeTheValues();
    void CallNewCustomer();
    void SendOutCustomers();
    void EndGame();
    float GetLastCustomerCreationTime() const;
    void ChangeCustomerCount();
    void SetTotalInGameCoin(int currentMoney, int updatedMoney, engine::Vector3 startPos);
    void SetTotalInGameCoin(int currentMoney, int updatedMoney);
    void SetGameExperience(int currentExperience, int updatedExperience, bool levelUp);

    // Level events.
    void PauseTheGame();
    void ResumeTheGame();
    void RestartTheLevel();
    void QuitTheGame();
    void GoToNextLevel();
    void CallOnResetGameMechanics();
    void CallBeforeEndOfTheGameScreen();
    void PlayAmbienceMusic();
    void PauseAmbienceMusic();

    // End of level.
    void EndOfTheGame();
    void UpgradeMapInfoOnEndOfTheGame();
    void PlayedLevelCountAnalytics(const std::string& goalStars, int levelId, int playCount);
    void After5LevelCompletedAnalytics(MapInfo& mapInfo);
    void After40LevelCompletedAnalytics(const MapInfo& mapInfo);
    void UpdateAchievements(const MapInfo& mapInfo);

    // Item pools and the registry of upgradable stations.
    engine::GameObject* SpawnNewPool(FoodTypeData foodType);
    engine::GameObject* SpawnNewItem(FoodTypeData foodType);
    void ChangePoolItem(FoodTypeData foodType);
    void ChangePrefabsOfUpgradable(const std::string& objectTypeName);
    void ChangeUpgradable(const std::string& upgradableTypeName);
    void SetLevelBasedUpgradables();
    engine::Sprite UpgradeSpriteGetter(FoodTypeData foodType);
    engine::Sprite UpgradeSpriteGetter(SlotType slotType, bool& noMultiplierNeeded);
    engine::Sprite UpgradeSpriteGetter(InteriorItemType interiorItemType);

    bool IsTutorialActive() const;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine LevelLoop();
    engine::Routine RestartEnum();
    void ShowEndScreen(const std::string& screenName, bool levelUpPath);
    static std::shared_ptr<ProgressInfo> RunningProgressInfo();
    void RecordLevelPlay(MapInfo& mapInfo, LevelUnlockInfo& unlock, int L);
    void RecordBetterResult(MapInfo& mapInfo, LevelUnlockInfo& unlock, ProgressInfo& progress, int L, int previous);
    static void RecountMapStatistics(MapInfo& mapInfo, const LevelUnlockInfo& unlock);
    void ReportPlaysToBetterResult(MapInfo& mapInfo, LevelUnlockInfo& unlock, int L, int previous);
    void OnEndScreenShown(bool levelUpPath);
    void StopLevelLoop();
    void SetCustomerNumberText(int count);
    void LoadCustomerPrefabs();
    std::string MapText() const;
    int SavedUpgradeLevel(const std::string& name) const;
    std::string FoodTemplatePath(const std::string& name, int level) const;
};
