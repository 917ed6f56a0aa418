// The upgrade screen of the shipped Map 1: its two tabs, the rows sorted by the level that
// unlocks them, the rows beyond the last unlocked level disabled, the last open row selected and
// scrolled to, the stars of the saved levels, and the pooled rows reused at every rebuild.
#include <ostream>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "menus/fixtures/UpgradeScreenFixture.h"
#include "presentation/VelmoraToggleGroup.h"

namespace {

using engine::GameObject;

class UpgradeMenuTest : public UpgradeScreenFixture {
protected:
    std::vector<std::string> EnabledRows() const {
        std::vector<std::string> names;
        for (const auto& row : screen->upgradeObjects)
            if (row && row->gameObject().GetComponent<engine::Button>()->interactable())
                names.push_back(row->GetUpgradeName());
        return names;
    }
    int LitStars(const UpgradeObject& row) const {
        int lit = 0;
        for (const auto& star : row.gameObject().Find("StarGroup")->Children())
            if (star->Find("StarActive")->activeSelf()) ++lit;
        return lit;
    }
    std::string Selected() const {
        const UpgradeObject* shown = box->currentUpgradeObject.Get();
        return shown ? shown->GetUpgradeName() : "none";
    }
};

// Map 1 unlocks pide and tea at level 1, butter and the pide oven at 2, the tea stove at 3,
// anchovies at 4, the counter at 5, the anchovy pan at 6, lemon at 8, egg at 11 and corn bread
// at 18: equal levels keep the table order (foods before machines), the plate has no row.
TEST_F(UpgradeMenuTest, TheKitchenTabSortsFoodsAndMachinesByTheLevelThatUnlocksThem) {
    LoadWithPassedLevels(0);
    OpenTheUpgradeScreen();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Food_0", "Drink_0", "Ingredient_0", "Cooker_0", "DrinkMachine",
                                                    "Food_1", "PlateSlot", "Fryer", "Ingredient_1", "Ingredient_2",
                                                    "Ingredient_3"}));
    EXPECT_EQ(Row("Plate_0"), nullptr) << "a food that cannot be upgraded gets no row";
    EXPECT_EQ(Component<engine::Text>(std::string(kScreen) + "/UpgradeWindow/RowScroll/Viewport/Content/UpgradeObject/Name")
                  ->text,
              "pide")
        << "the first row is named from the map's type map";
}

// With level 5 the last unlocked one (levels 1 to 4 passed), rows up to unlock level 5 are
// enabled, the anchovy pan (6) and the later ingredients are not; the last enabled row in
// display order (the counter) is selected at the end of the frame and scrolled to 0.3 s later.
TEST_F(UpgradeMenuTest, RowsBeyondTheLastUnlockedLevelAreDisabledAndTheLastOpenRowIsSelected) {
    LoadWithPassedLevels(4);
    OpenTheUpgradeScreen();
    EXPECT_EQ(EnabledRows(), (std::vector<std::string>{"Food_0", "Drink_0", "Ingredient_0", "Cooker_0",
                                                       "DrinkMachine", "Food_1", "PlateSlot"}));
    EXPECT_EQ(screen->lastOpenedUpgradeObjectIndex, 6);
    const float disabledAlpha =
        Row("Fryer")->gameObject().Find("Name")->GetComponent<engine::Text>()->color.a;
    EXPECT_FLOAT_EQ(disabledAlpha, 0.2f) << "a disabled row is drawn faint";
    EXPECT_EQ(Selected(), "PlateSlot");
    EXPECT_EQ(screen->selectionIndex, 6);
    EXPECT_EQ(screen->toggleButtonsParent->CurrentToggleIndex(), 6);
    EXPECT_TRUE(Row("PlateSlot")->isToggleOn()) << "the selected row shows its selection";
    EXPECT_FALSE(Row("Food_0")->isToggleOn());

    engine::Scrollbar* bar = screen->scrollRectController->scrollBar.Get();
    ASSERT_NE(bar, nullptr);
    Run(1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(bar->value(), 1.0f - 6.0f / 10.0f, 0.02f) << "row 6 of 11 is brought into view";
}

TEST_F(UpgradeMenuTest, TappingADisabledRowSelectsNothing) {
    LoadWithPassedLevels(0);
    OpenTheUpgradeScreen();
    ASSERT_EQ(Selected(), "Drink_0") << "level 1: pide and tea are open";
    TapRow("Ingredient_3");
    EXPECT_EQ(Selected(), "Drink_0");
    TapRow("Food_0");
    EXPECT_EQ(Selected(), "Food_0");
    EXPECT_EQ(screen->toggleButtonsParent->CurrentToggleIndex(), 0);
}

// The interior tab keeps the table order and enables every row; going back rebuilds the kitchen
// rows. Every rebuild takes its rows from the pool: no row object is made beyond the stock, and
// a reused row carries only the kind it was given.
TEST_F(UpgradeMenuTest, TabsRebuildTheirRowsFromThePool) {
    LoadWithPassedLevels(0);
    OpenTheUpgradeScreen();
    const std::string key = screen->PoolKey();
    const int made = engine::ObjectPool::StockCount(key) + engine::ObjectPool::SpawnedCount(key);
    std::set<const GameObject*> kitchenRows;
    for (const auto& row : screen->upgradeObjects) kitchenRows.insert(&row->gameObject());

    TapTab("InteriorTab");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"CustomerTime_0", "CustomerTime_1", "LevelTime_0", "TipAmount_0"}));
    EXPECT_EQ(EnabledRows(), RowNames()) << "interior rows are always enabled";
    int reused = 0;
    for (const auto& row : screen->upgradeObjects) {
        reused += int(kitchenRows.count(&row->gameObject()));
        EXPECT_EQ(row->slotObject, SlotType::None);
    }
    EXPECT_GE(reused, 1) << "rows of the kitchen tab came back from the pool";
    EXPECT_EQ(engine::ObjectPool::SpawnedCount(key), 4);
    EXPECT_EQ(engine::ObjectPool::StockCount(key) + engine::ObjectPool::SpawnedCount(key), made);
    EXPECT_EQ(Selected(), "TipAmount_0");

    TapTab("KitchenTab");
    EXPECT_EQ(RowNames().size(), 11u);
    EXPECT_EQ(RowNames().front(), "Food_0");
    for (const auto& row : screen->upgradeObjects) EXPECT_EQ(row->interiorItemType, InteriorItemType::None);
    EXPECT_EQ(engine::ObjectPool::StockCount(key) + engine::ObjectPool::SpawnedCount(key), made)
        << "no row was made anew";
}

struct StarCase {
    int level;
    int lit;
    friend void PrintTo(const StarCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class UpgradeStarsTest : public UpgradeMenuTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(UpgradeStarsTest, ARowLightsOneStarPerLevelAboveTheFirst) {
    UpgradeInfo saved(1, 1);
    (*saved.UpgradeValues)["Drink_0"] = GetParam().level;
    SaveManager::SaveMapUpgradeInfo("Map01", saved);
    LoadWithPassedLevels(0);
    OpenTheUpgradeScreen();
    ASSERT_NE(Row("Drink_0"), nullptr);
    EXPECT_EQ(Row("Drink_0")->CurrentUpgradeLevel(), GetParam().level);
    EXPECT_EQ(LitStars(*Row("Drink_0")), GetParam().lit);
    EXPECT_EQ(LitStars(*Row("Food_0")), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeStarsTest,
                         ::testing::Values(StarCase{1, 0}, StarCase{2, 1}, StarCase{3, 2}, StarCase{4, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A re-opened screen starts again on its first tab, however it was left.
TEST_F(UpgradeMenuTest, AReopenedScreenStartsOnTheKitchenTab) {
    LoadWithPassedLevels(0);
    OpenTheUpgradeScreen();
    TapTab("InteriorTab");
    ASSERT_EQ(RowNames().size(), 4u);
    Tap(std::string(kWindow) + "/LevelsButton");
    ASSERT_EQ(Top(), "MainMenu(LevelMenu)");
    OpenTheUpgradeScreen();
    EXPECT_EQ(RowNames().size(), 11u);
    EXPECT_TRUE(Component<engine::Toggle>(std::string(kWindow) + "/TabGroup/KitchenTab")->isOn());
    EXPECT_FALSE(Component<engine::Toggle>(std::string(kWindow) + "/TabGroup/InteriorTab")->isOn());
}

}  // namespace
