// A tap station's picture follows its slot's saved level; upgrades re-arrange its machine
// group unless the station upgrades differently.
#include <gtest/gtest.h>

#include "engine/scene/Blueprints.h"
#include "engine/ui/Image.h"
#include "engine/util/Format.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/SlotUpgradableOneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/fixtures/MachineFixture.h"

// Builds one drink group and one tap station aimed at that group's upgrader, then changes the
// saved "DrinkMachine" level and reads two results: the sprite name on the station and the number
// of enabled cells in the group. Looks have to be registered with AddLooks before Build, because
// Build runs the frame after which the station already shows its picture. Build also fills the
// shared group, so Usable has a meaning only after it.
class SlotUpgradableOneTapCellTest : public MachineFixture {
protected:
    Group group;

    // Registers one template per level under a path ending in that number, so {1, 2} gives
    // "CayOcagi 1" with sprite cay_ocagi_1 and "CayOcagi 2" with cay_ocagi_2. A level left out has
    // no look, which is what the missing-look test relies on.
    void AddLooks(std::initializer_list<int> levels) {
        for (int level : levels)
            engine::Blueprints::AddTemplate(engine::Format("Prefabs/Map01/CayOcagi {0}", level), "CayOcagi",
                                            [level](engine::GameObject& root) {
                                                root.AddComponent<engine::Image>()->sprite =
                                                    engine::Sprite(engine::Format("cay_ocagi_{0}", level));
                                            });
    }
    SlotUpgradableOneTapCell* Build(bool upgradesDifferently = false) {
        group = AddHolderGroup("CayRafi", SlotType::DrinkMachine, 3, Cay);
        SlotUpgrader* target = group.upgrader;
        auto* machine = AddStation<SlotUpgradableOneTapCell>(
            "CayOcagi", {600.0f, 300.0f}, [target, upgradesDifferently](SlotUpgradableOneTapCell& c) {
                c.foodTypeID = Cay;
                c.targetSlotParent = target;
                c.isSlotUpgradesDifferently = upgradesDifferently;
                c.slotType = SlotType::DrinkMachine;
            });
        // The station starts up within this frame; callers read its picture straight after Build
        // returns.
        Frame(kDt);
        return machine;
    }
    std::string Picture(SlotUpgradableOneTapCell* machine) { return machine->imageVisualOfTheCell->sprite.name; }
    // Counts cells that are active and enabled, not the size of the group: at level 1 the
    // three-cell drink group yields 1, at level 2 it yields 2.
    int Usable() const {
        int count = 0;
        for (DragAndDropCell* cell : group.cells) count += cell->isActiveAndEnabled() ? 1 : 0;
        return count;
    }
};

TEST_F(SlotUpgradableOneTapCellTest, ThePictureFollowsTheSlotLevelAndSparklesOnAPurchase) {
    AddLooks({1, 2});
    SlotUpgradableOneTapCell* machine = Build();
    EXPECT_EQ(Picture(machine), "cay_ocagi_1");
    EXPECT_EQ(ParkedStarShines(kitchen), 0) << "no sparkle at start";
    EXPECT_EQ(Usable(), 1);

    // Saving the level comes first; the controller call after it is what makes the station and its
    // group take the new level on.
    SetUpgradeLevel(kitchen, "DrinkMachine", 2);
    kitchen.controller->ChangePrefabsOfUpgradable("DrinkMachine");
    EXPECT_EQ(Picture(machine), "cay_ocagi_2");
    EXPECT_EQ(Usable(), 2);
    EXPECT_EQ(ParkedStarShines(kitchen), 2) << "the picture and the new machine";
}

TEST_F(SlotUpgradableOneTapCellTest, AStationThatUpgradesDifferentlyOnlyChangesItsPicture) {
    AddLooks({1, 2});
    SlotUpgradableOneTapCell* machine = Build(true);
    // Taken before the level changes, so the last check compares the group with its own earlier
    // state instead of a fixed number.
    const int usable = Usable();
    SetUpgradeLevel(kitchen, "DrinkMachine", 2);
    kitchen.controller->ChangePrefabsOfUpgradable("DrinkMachine");
    EXPECT_EQ(Picture(machine), "cay_ocagi_2");
    EXPECT_EQ(Usable(), usable) << "the group is not re-arranged";
}

TEST_F(SlotUpgradableOneTapCellTest, AMissingLevelOrLookIsLoggedAndThePictureStays) {
    // No looks are registered here, so level 1 finds no template and the station keeps the
    // "station" sprite it was built with.
    SlotUpgradableOneTapCell* machine = Build();
    EXPECT_EQ(Picture(machine), "station");
    EXPECT_TRUE(Logs().Contains("SlotUpgradableOneTapCell: Image prefab is missing: Prefabs/Map01/CayOcagi 1 and SlotType: DrinkMachine"));

    // Level 0 is checked through a direct call on the station, without the controller. Two
    // messages are expected from it, one about the prefab name and one naming the path that ends
    // in 0.
    SetUpgradeLevel(kitchen, "DrinkMachine", 0);
    machine->UpgradeImageOfTheSlot(false);
    EXPECT_TRUE(Logs().Contains("SlotUpgradableOneTapCell: There is a problem with prefabName in UpgradeInfo"));
    EXPECT_TRUE(Logs().Contains("Prefabs/Map01/CayOcagi 0 and SlotType: DrinkMachine"));
    EXPECT_EQ(Picture(machine), "station");
}
