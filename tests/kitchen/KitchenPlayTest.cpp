// The kitchens of maps 2 to 8 as shipped: each scene loads with its seats, tips, figures and
// stations, every food has its templates, and the headless player plays every level of the map
// in turn through pointer events, earning a star on each, while nothing logs an error.
#include <string>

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
#include "kitchen/TipCell.h"
#include "presentation/SoundManagerWwise.h"
#include "support/game/ShippedMapFixture.h"

namespace {

using engine::GameObject;

// What each kitchen asks of the player besides taking foods from decks to plates and seats,
// and the region its music comes from.
struct KitchenCase {
    int map;
    const char* region;
    bool readyItems;   // served straight from a source
    bool cookers;      // plates or items carried to a cooking station
    bool board;        // pieces chopped on the tap board
    bool wraps;        // wraps rolled
    bool rotisserie;   // the spit turned and cut
};

const KitchenCase kKitchens[] = {
    {2, "Aegean", true, false, false, false, false},  {3, "BlackSea", false, true, false, false, false},
    {4, "Extra", true, false, false, false, false},   {5, "Urfa", false, false, true, true, false},
    {6, "Firin", true, true, false, false, false},    {7, "Manti", false, false, false, false, false},
    {8, "Ottoman", false, false, false, true, true},
};

const KitchenCase& Case(int map) {
    for (const KitchenCase& c : kKitchens)
        if (c.map == map) return c;
    return kKitchens[0];
}

class KitchenPlayTest : public ShippedMapFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ShippedMapFixture::SetUp();
        LoadMap(GetParam());
    }
    std::string MapText() const { return engine::Format("Map{0:D2}", GetParam()); }
};

TEST_P(KitchenPlayTest, TheSceneLoadsWithItsSeatsTipsAndFiguresAndNoError) {
    EXPECT_EQ(controller->mapID, GetParam());
    ASSERT_GE(controller->customerCells.size(), 3u);
    for (const auto& seat : controller->customerCells) {
        ASSERT_TRUE(seat);
        ASSERT_TRUE(seat->tipCell);
        EXPECT_EQ(seat->tipCell->linkedCustomerCell.Get(), seat.Get());
        EXPECT_EQ(seat->tipCell->tipTypes.size(), 3u);
    }
    EXPECT_GE(controller->customerPrefabs.size(), controller->customerCells.size());
    EXPECT_EQ(controller->customerCreationAreas.size(), 2u);
    EXPECT_TRUE(controller->garbageCell);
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
    ASSERT_TRUE(controller->dataManager && controller->dataManager->levelInfoList);
    const int levels = static_cast<int>(controller->dataManager->levelInfoList->LevelList.size());
    ASSERT_EQ(levels, 40);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(engine::Format("{0} level {1}", MapText(), level + 1));
        controller->StartTheGame(level);
        ASSERT_TRUE(bot.PlayLevel(60 * 240)) << "the level ends";
        ASSERT_TRUE(WaitForTheResult()) << "the result screen was shown and paid";

        EXPECT_GE(result->lastStars, 1);
        coins += result->lastEarnings;
        EXPECT_EQ(SaveManager::GetCoinCount(), coins);
        const auto unlock = SaveManager::GetLevelUnlockInfo(MapText());
        ASSERT_TRUE(unlock);
        ASSERT_GT(unlock->LevelStars.size(), static_cast<size_t>(level));
        EXPECT_EQ(unlock->LevelStars[static_cast<size_t>(level)], result->lastStars);
    }
    const KitchenBot::Stats& stats = bot.GetStats();
    EXPECT_EQ(stats.refusedDrags, 0);
    EXPECT_GT(stats.tipsTaken, 0);
    const KitchenCase& kitchen = Case(GetParam());
    EXPECT_EQ(stats.servedFromSources > 0, kitchen.readyItems);
    EXPECT_EQ(stats.toCookers > 0, kitchen.cookers);
    EXPECT_EQ(stats.toBoards > 0, kitchen.board);
    EXPECT_EQ(stats.rolls > 0, kitchen.wraps);
    EXPECT_EQ(stats.spitTurns > 0 && stats.spitCuts > 0, kitchen.rotisserie);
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
    const std::string region = Case(GetParam()).region;
    const engine::SoundVoice* music = sound->LastVoice("Play_Level_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sound, "Sound/Music_" + region + ".ogg");
    EXPECT_NE(sound->LastVoice("Ambience"), nullptr);
    EXPECT_EQ(sound->LastVoice("Fire") != nullptr, GetParam() == 3);
    controller->PauseTheGame();
    Frame(1.0f / 60.0f);
    music = sound->LastVoice("Play_Level_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->sound, "Sound/Music_" + region + "Menu.ogg");
    EXPECT_EQ(Errors(), "");
    engine::SoundEngine::Get().SetBackend(nullptr);
    engine::SoundEngine::Get().Reset();
}

INSTANTIATE_TEST_SUITE_P(Maps, KitchenPlayTest, ::testing::Range(2, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return engine::Format("Map{0:D2}", info.param); });

}  // namespace
