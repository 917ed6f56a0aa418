// The kitchens of the maps as shipped: each scene loads with its seats, tips, figures, goals and a
// pool for every food, every food has its templates, a level plays its region's music, and the
// headless player plays every level of the map in turn through pointer events (following the
// taught levels' tutorials), earning a star on each, and the map's saved statistics add up what
// the levels reported, while nothing logs an error.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/InteriorInfo.h"
#include "data/InteriorInfoList.h"
#include "data/ItemInfo.h"
#include "data/ItemInfoList.h"
#include "data/LevelInfoList.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/sound/RecordingSoundBackend.h"
#include "engine/sound/SoundEngine.h"
#include "engine/util/Format.h"
#include "kitchen/CustomerCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/TipCell.h"
#include "presentation/SoundManagerWwise.h"
#include "rewards/AchievementManager.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/MissionManager.h"
#include "support/LoadedScenes.h"
#include "support/game/ShippedMapFixture.h"

namespace {

using engine::GameObject;

// Each kitchen: its seats, the region its music comes from, what it asks of the player besides
// taking foods from decks to plates and seats, and whether the player serves every customer.
struct KitchenCase {
    int map;
    size_t seats;
    const char* region;
    bool readyItems;   // served straight from a source
    bool cookers;      // plates or items carried to a cooking station
    bool board;        // pieces chopped on the tap board
    bool wraps;        // wraps rolled
    bool rotisserie;   // the spit turned and cut
    bool fryer;        // pieces dropped into a machine that makes another food of them (fryer, drink machine)
    bool everyCustomer;
    int seconds;       // the longest a level may take in the player's hands
    bool toppings = false;  // toppings put on a food lying on the tap board before it is chopped
    bool toppedWhereTheyLie = false;  // toppings put on a food in the open places it carries on its cooker
    friend void PrintTo(const KitchenCase& c, std::ostream* os) { *os << "Map" << c.map; }
};

const KitchenCase kKitchens[] = {
    {1, 3, "Ottoman", false, false, false, false, false, false, true, 200},
    {2, 3, "Aegean", true, false, false, false, false, false, false, 240},
    {3, 3, "BlackSea", false, true, false, false, false, false, false, 240},
    {4, 3, "Extra", true, false, false, false, false, false, false, 240},
    {5, 3, "Urfa", false, false, true, true, false, false, false, 240},
    {6, 3, "Firin", true, true, false, false, false, false, false, 240},
    {7, 3, "Manti", false, false, false, false, false, false, false, 240},
    {8, 3, "Ottoman", false, false, false, true, true, false, false, 240},
    {9, 3, "BlackSea", true, false, false, false, false, true, false, 240},
    {10, 3, "Ottoman", false, false, true, false, false, false, false, 240, true},
    {11, 3, "Firin", false, true, false, false, false, false, false, 240},
    {12, 3, "Urfa", false, false, true, false, false, false, false, 240, true, true},
    {13, 3, "Aegean", true, true, false, false, false, true, false, 240},
    {14, 3, "Aegean", false, false, false, false, false, false, false, 240},
    {15, 3, "Extra", false, true, true, false, false, true, false, 240},
    {16, 3, "Aegean", false, true, false, false, false, false, false, 240},
    {17, 3, "Manti", false, false, false, false, false, false, false, 240},
    {18, 3, "BlackSea", false, false, false, false, false, false, false, 240},
    {19, 3, "Aegean", false, false, false, false, false, false, false, 240},
    {20, 3, "Manti", false, false, false, false, false, false, false, 240},
    {21, 3, "Urfa", true, false, false, false, false, false, false, 240, false, true},
};

// The kitchens whose cooked plates are set down on holders to take what goes on after cooking.
const std::set<int> kToppedAfterCooking = {11, 13, 15, 16};
// The kitchens that serve a plate made by a preparing station, topped where it lies.
const std::set<int> kMadePlates = {7, 14, 18};

// The dishes whose names only the tutor's sentences read: in the food type map, never made.
const std::map<int, std::set<std::string>> kNamedOnly = {{15, {"BurnablePlate_8", "BurnablePlate_9"}}};

class KitchenPlayTest : public ShippedMapFixture, public ::testing::WithParamInterface<KitchenCase> {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        LoadMap(GetParam().map);
    }
    std::string MapText() const { return engine::Format("Map{0:D2}", GetParam().map); }
};

TEST_P(KitchenPlayTest, TheSceneLoadsWithItsSeatsTipsFiguresAndFoodsAndNoError) {
    EXPECT_EQ(controller->mapID, GetParam().map);
    ASSERT_EQ(controller->customerCells.size(), GetParam().seats);
    for (const auto& seat : controller->customerCells) {
        ASSERT_TRUE(seat);
        ASSERT_TRUE(seat->tipCell);
        EXPECT_EQ(seat->tipCell->linkedCustomerCell.Get(), seat.Get());
        EXPECT_EQ(seat->tipCell->tipTypes.size(), 3u);
    }
    EXPECT_GE(controller->customerPrefabs.size(), controller->customerCells.size());
    EXPECT_EQ(controller->customerCreationAreas.size(), 2u);
    EXPECT_TRUE(controller->garbageCell);
    // The map's goals, its missions and the account-wide goals are counted in its own scene.
    GameObject* goals = engine::testing::FindLoaded("Goals");
    ASSERT_NE(goals, nullptr) << "the scene's goals";
    EXPECT_TRUE(goals->GetComponent<AchievementManager>());
    EXPECT_TRUE(goals->GetComponent<GeneralAchievementManager>());
    EXPECT_TRUE(goals->GetComponent<MissionManager>());
    ASSERT_TRUE(controller->dataManager);
    const auto& foods = controller->dataManager->FoodTypeMap();
    ASSERT_FALSE(foods.empty());
    // A food chopped on the tap board is the raw item turned in place: it needs no pool.
    std::set<std::string> chopped;
    for (const auto& [key, templ] : controller->prefabDictinary) {
        ASSERT_TRUE(templ) << key;
        for (const TapBehaviour* tap : templ->GetComponentsInChildren<TapBehaviour>(true))
            if (!tap->KeepTheSameFoodType) chopped.insert(tap->afterTapType.ToString());
    }
    // A dish that only the tutor names has a name and no template.
    const auto named = kNamedOnly.find(GetParam().map);
    std::set<std::string> namedOnly;
    if (named != kNamedOnly.end()) namedOnly = named->second;
    for (const std::string& food : namedOnly)
        EXPECT_TRUE(std::any_of(foods.begin(), foods.end(), [&](const auto& f) { return f.first.ToString() == food; }))
            << food << " is named in the food type map";
    for (const auto& [food, name] : foods)
        EXPECT_EQ(controller->prefabDictinary.count(food.ToString()) + chopped.count(food.ToString()),
                  namedOnly.count(food.ToString()) ? 0u : 1u)
            << name << " has a template and a pool, or is chopped from one, or is only named";
    EXPECT_EQ(Errors(), "");
}

// Every food has an item template for each upgrade level of its price row, named after the
// type map, and every interior item a look for each of its levels.
TEST_P(KitchenPlayTest, EveryUpgradeLevelOfTheContentTablesHasItsTemplate) {
    const DataManager& data = *controller->dataManager;
    ASSERT_TRUE(data.itemInfoList);
    for (const auto& row : data.itemInfoList->ItemInfos) {
        const std::string name = data.GetFoodTypeString(row->ItemFoodType);
        ASSERT_FALSE(name.empty()) << row->ItemFoodType.ToString();
        for (size_t level = 1; level <= row->FirstDetail.size(); ++level) {
            const std::string path = engine::Format("Prefabs/{0}/{1} {2}", MapText(), name, static_cast<int>(level));
            const GameObject* templ = engine::Resources::Load<GameObject>(path);
            ASSERT_NE(templ, nullptr) << path;
            const DragAndDropItem* item = DragAndDropItem::GetMainItem(const_cast<GameObject*>(templ));
            ASSERT_NE(item, nullptr) << path;
            EXPECT_EQ(item->initialFoodTypeID, row->ItemFoodType) << path;
        }
    }
    ASSERT_TRUE(data.interiorInfoList);
    for (const auto& row : data.interiorInfoList->InteriorInfos)
        for (size_t level = 1; level <= row->FirstDetail.size(); ++level) {
            const std::string path = engine::Format("Prefabs/{0}/Interiors/{1} {2}", MapText(),
                                                    data.GetInteriorItemTypeString(row->ItemType), static_cast<int>(level));
            EXPECT_NE(engine::Resources::Load<GameObject>(path), nullptr) << path;
        }
    EXPECT_EQ(Errors(), "");
}

TEST_P(KitchenPlayTest, ThePlayerPlaysEveryLevelInTurnWithAStarOnEach) {
    KitchenBot bot = Bot();
    int coins = SaveManager::GetCoinCount();
    int served = 0, earned = 0, totalStars = 0;
    std::vector<int> levelsByStars(4, 0);
    ASSERT_TRUE(controller->dataManager && controller->dataManager->levelInfoList);
    const int levels = static_cast<int>(controller->dataManager->levelInfoList->LevelList.size());
    ASSERT_EQ(levels, 40);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(engine::Format("{0} level {1}", MapText(), level + 1));
        controller->StartTheGame(level);
        ASSERT_TRUE(bot.PlayLevel(60 * GetParam().seconds)) << "the level ends";
        ASSERT_TRUE(WaitForTheResult());
        ASSERT_EQ(result->ended, level + 1) << "the result screen was shown and paid";

        EXPECT_GE(result->lastStars, 1);
        if (GetParam().everyCustomer) {
            EXPECT_EQ(controller->customersServed, controller->totalCustomers) << "every customer served";
        }
        coins += result->lastEarnings;
        EXPECT_EQ(SaveManager::GetCoinCount(), coins);
        const auto unlock = SaveManager::GetLevelUnlockInfo(MapText());
        ASSERT_TRUE(unlock);
        ASSERT_GT(unlock->LevelStars.size(), static_cast<size_t>(level));
        EXPECT_EQ(unlock->LevelStars[static_cast<size_t>(level)], result->lastStars);
        served += controller->customersServed;
        earned += result->lastEarnings;
        totalStars += result->lastStars;
        ++levelsByStars[static_cast<size_t>(std::clamp(result->lastStars, 0, 3))];
    }
    // The map's statistics, as its page shows them, add up what the levels reported.
    const auto statistics = SaveManager::GetMapInfo(MapText(), "main");
    ASSERT_TRUE(statistics);
    EXPECT_EQ(statistics->CompletedLevelCount, levels);
    EXPECT_EQ(statistics->TotalStarCount, totalStars);
    EXPECT_EQ(statistics->StarCountForLevels, levelsByStars);
    EXPECT_EQ(statistics->TotalServedCustomers, served);
    EXPECT_EQ(statistics->EarnedMoney, earned);
    const KitchenBot::Stats& stats = bot.GetStats();
    EXPECT_EQ(stats.refusedDrags, 0);
    EXPECT_GT(stats.tipsTaken, 0);
    EXPECT_GT(stats.tutorialActions, 0) << "the taught levels ran their lists";
    EXPECT_EQ(stats.servedFromSources > 0, GetParam().readyItems);
    EXPECT_EQ(stats.toCookers > 0, GetParam().cookers);
    EXPECT_EQ(stats.toBoards > 0, GetParam().board);
    EXPECT_EQ(stats.rolls > 0, GetParam().wraps);
    EXPECT_EQ(stats.spitTurns > 0 && stats.spitCuts > 0, GetParam().rotisserie);
    EXPECT_EQ(stats.toFryers > 0, GetParam().fryer);
    EXPECT_EQ(stats.toppings > 0, GetParam().toppings);
    EXPECT_EQ(stats.toppedWhereTheyLie > 0, GetParam().toppedWhereTheyLie);
    EXPECT_EQ(stats.toHolders > 0, kToppedAfterCooking.count(GetParam().map) > 0);
    EXPECT_EQ(stats.madePlatesServed > 0, kMadePlates.count(GetParam().map) > 0);
    EXPECT_EQ(Errors(), "");
}

// A level of the map plays the music of the map's region and the kitchen's ambience; a paused
// level the region's menu music (for Trabzon, the fire crackles while it plays).
TEST_P(KitchenPlayTest, ALevelPlaysTheMusicOfTheMapsRegion) {
    auto sound = std::make_shared<engine::RecordingSoundBackend>();
    engine::SoundEngine::Get().Reset();
    engine::SoundEngine::Get().SetBackend(sound);
    GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();
    sound->Clear();
    controller->StartTheGame(0);
    Frame(1.0f / 60.0f);
    const std::string region = GetParam().region;
    const engine::SoundVoice* music = sound->LastVoice("Play_Level_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sound, "Sound/Music_" + region + ".ogg");
    EXPECT_NE(sound->LastVoice("Ambience"), nullptr);
    EXPECT_EQ(sound->LastVoice("Fire") != nullptr, GetParam().map == 3);
    controller->PauseTheGame();
    Frame(1.0f / 60.0f);
    music = sound->LastVoice("Play_Level_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sound, "Sound/Music_" + region + "Menu.ogg");
    EXPECT_EQ(Errors(), "");
    engine::SoundEngine::Get().SetBackend(nullptr);
    engine::SoundEngine::Get().Reset();
}

INSTANTIATE_TEST_SUITE_P(Maps, KitchenPlayTest, ::testing::ValuesIn(kKitchens),
                         [](const ::testing::TestParamInfo<KitchenCase>& info) {
                             return engine::Format("Map{0:D2}", info.param.map);
                         });

}  // namespace
