// Item templates and pools by food type, their swap on upgrade, and the registry of
// upgradable stations with the pictures the upgrade screen shows.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Blueprints.h"
#include "engine/ui/Image.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IUpgradable.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "presentation/UpgradableImage.h"

namespace {

// An upgradable station that registers itself when started and counts its upgrades.
class RecordingUpgradable : public engine::Component, public IUpgradable {
public:
    // May join two names, as in "Cooker_0 & Food_0"; the controller finds the station by either
    // part.
    std::string prefabName;
    engine::Sprite sprite;
    bool noMultiplier = false;
    int upgrades = 0;

    std::string GetPrefabName() override { return prefabName; }
    engine::Sprite GetSprite() override { return sprite; }
    void Upgrade() override { ++upgrades; }
    bool NoMultiplierForUpgradeMenu() override { return noMultiplier; }
    // Registration waits for Start, so a station is not in the controller's list until a frame has
    // run. Tests that add stations run a frame before they upgrade or look anything up.
    void Start() override { GamePlayController::Instance->upgradables.emplace_back(this); }
};

// Gives each test a started kitchen and a second level template for Pide, so that an upgrade has
// something to swap to. Pools and saved levels go by the type's text, Food_0 for Pide, while
// templates go by the name and level, such as "Pide 2".
class ItemPoolsTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        k = StartedKitchen();
        AddItemTemplate(1, "Pide", 2, Pide, "pide-gold");
    }
    // The name serves both as the object's name and as the prefab name that lookups read.
    RecordingUpgradable* Station(const std::string& name, const std::string& sprite = "", bool noMultiplier = false) {
        auto* station = engine::GameObject::Create(name, k.kitchenObject)->AddComponent<RecordingUpgradable>();
        station->prefabName = name;
        station->sprite = engine::Sprite(sprite);
        station->noMultiplier = noMultiplier;
        return station;
    }
    Kitchen k;
};

TEST_F(ItemPoolsTest, OneTemplateAndOnePoolPerFoodType) {
    engine::GameObject* first = k.controller->SpawnNewPool(Pide);
    ASSERT_NE(first, nullptr);
    // The template's name is the food's name followed by its saved level, here 1.
    EXPECT_EQ(first->name, "Pide 1");
    EXPECT_EQ(k.controller->SpawnNewPool(Pide), first) << "the second station gets the same template";
    EXPECT_EQ(engine::ObjectPool::StockCount("Food_0"), 6);

    std::vector<engine::GameObject*> items;
    // Six spawns empty the stock of 6, the seventh makes the pool grow by 4 and takes one, which
    // leaves 3.
    for (int i = 0; i < 7; ++i) items.push_back(k.controller->SpawnNewItem(Pide));
    EXPECT_EQ(items[6]->name, "Pide 1");
    EXPECT_EQ(engine::ObjectPool::StockCount("Food_0"), 3) << "grew by 4 when it ran dry";
}

TEST_F(ItemPoolsTest, NoTemplateNoItem) {
    EXPECT_EQ(k.controller->SpawnNewItem(Cay), nullptr) << "no station asked for its pool";
}

TEST_F(ItemPoolsTest, AFoodTypeWithoutASavedLevelGetsNoTemplate) {
    // Level 0 stands for a food with no saved level: no template name can be made, so the problem
    // is logged and later spawns return null as well.
    SetUpgradeLevel(k, "Food_0", 0);
    EXPECT_EQ(k.controller->SpawnNewPool(Pide), nullptr);
    EXPECT_TRUE(Logs().Contains("GamePlayController: There is a problem with prefabName in UpgradeInfo: Pide"));
    EXPECT_EQ(k.controller->SpawnNewItem(Pide), nullptr);
}

TEST_F(ItemPoolsTest, AMissingTemplateIsEnteredAsNone) {
    SetUpgradeLevel(k, "Food_0", 3);  // there is no "Pide 3"
    EXPECT_EQ(k.controller->SpawnNewPool(Pide), nullptr);
    // The failed load must not leave an entry that a later spawn would try to copy.
    EXPECT_EQ(k.controller->SpawnNewItem(Pide), nullptr);
}

TEST_F(ItemPoolsTest, UpgradeSwapsTheTemplateAndHandedOutItemsKeepTheirLook) {
    RecordingUpgradable* oven = Station("Cooker_0 & Food_0");
    RecordingUpgradable* tea = Station("DrinkMachine & Drink_0");
    Frame();
    k.controller->SpawnNewPool(Pide);
    // One item is taken before the upgrade, to show below that the swap neither renames nor
    // destroys items already in use.
    engine::GameObject* old = k.controller->SpawnNewItem(Pide);

    SetUpgradeLevel(k, "Food_0", 2);
    // With the cached record gone, ChangePrefabsOfUpgradable has to load it again from the save
    // before it can choose the template.
    k.controller->dataManager->upgradeInfo.reset();  // only the saved record tells the new level
    k.controller->ChangePrefabsOfUpgradable("Food_0");
    EXPECT_EQ(k.controller->dataManager->upgradeInfo->GetLevel("Food_0"), 2);
    // Only stations whose prefab name contains the upgraded name are told to upgrade.
    EXPECT_EQ(oven->upgrades, 1);
    EXPECT_EQ(tea->upgrades, 0);
    EXPECT_EQ(k.controller->SpawnNewItem(Pide)->name, "Pide 2");
    EXPECT_EQ(old->name, "Pide 1");
    EXPECT_TRUE(old->IsAlive());
}

TEST_F(ItemPoolsTest, UpgradeToTheSameTemplateLeavesThePoolAlone) {
    k.controller->SpawnNewPool(Pide);
    engine::Ref<engine::GameObject> handedOut = k.controller->SpawnNewItem(Pide);
    // The saved level has not changed, so the pool would be replaced by an identical one.
    // Rebuilding it would cut the item in use off from its pool.
    k.controller->ChangePoolItem(Pide);
    Frame();
    ASSERT_TRUE(handedOut);
    // A release succeeds only for an item the pool still knows; it brings the stock from 5 back to
    // 6.
    EXPECT_TRUE(engine::ObjectPool::Release(handedOut.Get())) << "still its pool's: the pool was left alone";
    EXPECT_EQ(engine::ObjectPool::StockCount("Food_0"), 6);
}

TEST_F(ItemPoolsTest, MachineAndInteriorNamesOnlyRearrangeTheStations) {
    RecordingUpgradable* oven = Station("Cooker_0 & Food_0");
    RecordingUpgradable* fryer = Station("Fryer_1");
    Frame();
    k.controller->SpawnNewPool(Pide);
    engine::GameObject* before = k.controller->prefabDictinary["Food_0"].Get();
    k.controller->ChangePrefabsOfUpgradable("Cooker_0");
    // An interior name matches neither station, so the oven stays at the one upgrade it got from
    // Cooker_0.
    k.controller->ChangePrefabsOfUpgradable("LevelTime_0");
    EXPECT_EQ(oven->upgrades, 1);
    EXPECT_EQ(fryer->upgrades, 0);
    EXPECT_EQ(k.controller->prefabDictinary["Food_0"].Get(), before);
}

TEST_F(ItemPoolsTest, UpgradingAFoodNoStationUsesChangesNoPool) {
    RecordingUpgradable* tea = Station("DrinkMachine & Drink_0");
    Frame();
    // The station is upgraded even though its food has no pool, and the call must not create one
    // on the way.
    k.controller->ChangePrefabsOfUpgradable("Drink_0");
    EXPECT_EQ(tea->upgrades, 1);
    EXPECT_FALSE(engine::ObjectPool::HasPool("Drink_0"));
}

TEST_F(ItemPoolsTest, FoodPictureComesFromTheMarkedImageElseTheItemsOwn) {
    EXPECT_FALSE(k.controller->UpgradeSpriteGetter(Pide)) << "no template yet";
    k.controller->SpawnNewPool(Pide);
    EXPECT_EQ(k.controller->UpgradeSpriteGetter(Pide).name, "pide");

    // This template carries two pictures, the item's own and one on a child marked with
    // UpgradableImage. The marked one has to win; Pide above has no mark and falls back to its
    // own.
    engine::Blueprints::AddTemplate("Prefabs/Map01/Cay 1", "Cay 1", [](engine::GameObject& root) {
        engine::GameObject* item = engine::GameObject::Create("Item", &root);
        item->AddComponent<engine::Image>()->sprite = engine::Sprite("glass");
        item->AddComponent<DragAndDropItem>()->initialFoodTypeID = Cay;
        engine::GameObject* look = engine::GameObject::Create("Look", item);
        look->AddComponent<engine::Image>()->sprite = engine::Sprite("tea-upgraded");
        look->AddComponent<UpgradableImage>();
    });
    k.controller->SpawnNewPool(Cay);
    EXPECT_EQ(k.controller->UpgradeSpriteGetter(Cay).name, "tea-upgraded");
}

TEST_F(ItemPoolsTest, SlotPictureComesFromTheFirstMatchingStation) {
    // Both stations match Cooker_0, so the first in registration order supplies the picture and
    // the multiplier flag together.
    Station("Cooker_0 & Food_0", "oven-a", true);
    Station("Cooker_0 & Food_1", "oven-b", false);
    Frame();
    bool noMultiplier = false;
    EXPECT_EQ(k.controller->UpgradeSpriteGetter(SlotType::Cooker_0, noMultiplier).name, "oven-a");
    EXPECT_TRUE(noMultiplier);
    // Set to true beforehand, to show that a lookup without a match writes false instead of
    // leaving the caller's value.
    noMultiplier = true;
    EXPECT_FALSE(k.controller->UpgradeSpriteGetter(SlotType::Fryer, noMultiplier));
    EXPECT_FALSE(noMultiplier);
}

TEST_F(ItemPoolsTest, InteriorPictureComesFromItsTemplatesFirstChild) {
    engine::Blueprints::AddTemplate("Prefabs/Map01/Interiors/Kilim 2", "Kilim 2", [](engine::GameObject& root) {
        // The image sits one level below the first child, so the search has to go into that
        // child's own children.
        engine::GameObject* look = engine::GameObject::Create("Look", &root);
        engine::GameObject::Create("Picture", look)->AddComponent<engine::Image>()->sprite = engine::Sprite("carpet");
    });
    EXPECT_FALSE(k.controller->UpgradeSpriteGetter(InteriorItemType::TipAmount_0)) << "level 1 has no template";
    SetUpgradeLevel(k, "TipAmount_0", 2);
    EXPECT_EQ(k.controller->UpgradeSpriteGetter(InteriorItemType::TipAmount_0).name, "carpet");
    SetUpgradeLevel(k, "TipAmount_0", 0);
    EXPECT_FALSE(k.controller->UpgradeSpriteGetter(InteriorItemType::TipAmount_0));
    EXPECT_TRUE(Logs().Contains("GamePlayController: There is a problem with prefabName in UpgradeInfo: Kilim"));
}

TEST_F(ItemPoolsTest, ItemsGoBackToTheirPoolsAtTheReset) {
    k.controller->SpawnNewPool(Pide);
    engine::GameObject* item = k.controller->SpawnNewItem(Pide);
    Frame();
    ASSERT_TRUE(item->activeSelf());
    // Quitting puts the item back by itself: 5 in stock and 1 returned make 6 again.
    k.controller->QuitTheGame();
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(engine::ObjectPool::StockCount("Food_0"), 6);
}

}  // namespace
