// The machine upgraders: slot groups by their saved level, machines by level progress, and
// the slot stand-in of the upgrade screen.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "devtools/Cheater.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LevelBasedUpgrader.h"
#include "kitchen/OnlyForSlotUpgrade.h"
#include "kitchen/PreparedItemCell.h"
#include "kitchen/Slot.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "presentation/UpgradableImage.h"

namespace {

using engine::GameObject;

// The fixture shared by these tests. They build machines under the object of a started kitchen,
// run a frame so that the new components take part, then change the saved level or start a level
// and read back which looks are active.
class UpgradersTest : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        k = StartedKitchen();
    }

    // A group of `count` machines, each with a "Lock" look and an open look.
    SlotUpgrader* Group(SlotType type, int count, bool differently = false) {
        // The group stays inactive until its type, sprite and machines are in place, so the
        // activation at the end meets a finished group. Switched on earlier, it could arrange
        // itself with a default slot type and without machines.
        GameObject* group = GameObject::Create("Group", k.kitchenObject);
        group->SetActive(false);
        auto* upgrader = group->AddComponent<SlotUpgrader>();
        upgrader->slotType = type;
        upgrader->isSlotUpgradesDifferently = differently;
        upgrader->slotSprite = engine::Sprite("oven");
        for (int i = 0; i < count; ++i) {
            GameObject* machine = GameObject::Create("Machine" + std::to_string(i), group);
            machine->transform().localPosition = engine::Vector3(static_cast<float>(i) * 100.0f, 0.0f, 0.0f);
            machine->AddComponent<Slot>();
            // Looks() reads child 0 as the lock look and child 1 as the open look, so these two
            // must be created in this order, before other children of the machine.
            GameObject::Create("MachineLock", machine);
            GameObject::Create("Oven", machine);
        }
        group->SetActive(true);
        return upgrader;
    }
    // Per machine: 'L' locked look only, 'o' open look only, 'B' both as authored.
    static std::string Looks(const SlotUpgrader& group) {
        // One character per entry of machineList, in list order. activeSelf reads the look's own
        // flag, so the result does not depend on whether the machine or its group is active; '-'
        // means that neither look is on.
        std::string looks;
        for (const auto& slot : group.machineList) {
            const bool lock = slot->gameObject().GetChild(0)->activeSelf();
            const bool open = slot->gameObject().GetChild(1)->activeSelf();
            looks += lock && open ? 'B' : lock ? 'L' : open ? 'o' : '-';
        }
        return looks;
    }
    LevelBasedUpgrader* Machine(FoodTypeData food) {
        // Built inactive like a group, so foodTypeID and both looks exist before the component is
        // switched on. The lock look is again created first, because Locked() reads child 0.
        GameObject* machine = GameObject::Create("Machine", k.kitchenObject);
        machine->SetActive(false);
        machine->AddComponent<LevelBasedUpgrader>()->foodTypeID = food;
        GameObject::Create("TeaLock", machine);
        GameObject::Create("Tea", machine);
        machine->SetActive(true);
        return machine->GetComponent<LevelBasedUpgrader>();
    }
    static bool Locked(const LevelBasedUpgrader& machine) { return machine.gameObject().GetChild(0)->activeSelf(); }
    void PassLevels(int count) {
        // Index i holds the stars of level i + 1, so a count of 4 marks levels 1 to 4 as passed.
        // Entries from count onwards keep what they had.
        for (int i = 0; i < count; ++i) k.controller->dataManager->levelUnlockInfo->LevelStars[static_cast<size_t>(i)] = 1;
    }

    Kitchen k;
};

TEST_F(UpgradersTest, UsableMachinesAreTheLastOnesAndOnlyNewOnesSparkle) {
    // With 2 of 4 machines usable, the first 4 - 2 = 2 are locked, which gives "LLoo".
    SlotUpgrader* group = Group(SlotType::Cooker_0, 4);  // level 1: 2 machines, 6 s
    Frame();
    EXPECT_EQ(Looks(*group), "LLoo");
    EXPECT_EQ(group->ItemPreparationTime(), 6);
    EXPECT_EQ(ParkedStarShines(k), 0) << "the first arrangement marks nothing new";

    SetUpgradeLevel(k, "Cooker_0", 2);  // 3 machines, 5 s
    // The test asks for the new arrangement itself. With 3 usable machines just the first stays
    // locked, so machine 1 is the one that turns from 'L' to 'o' and sparkles, and prevSlotCount
    // moves on to 3 for the next comparison.
    group->ArrangeMachineActivations();
    EXPECT_EQ(Looks(*group), "Looo");
    EXPECT_EQ(group->ItemPreparationTime(), 5);
    EXPECT_EQ(ParkedStarShines(k), 1) << "machine 1 alone";
    EXPECT_EQ(group->prevSlotCount, 3);
}

TEST_F(UpgradersTest, AGroupThatUpgradesDifferentlyOnlyReadsItsValues) {
    // The third argument sets isSlotUpgradesDifferently. The count and the time are still read
    // from the upgrade data, but both looks stay active and no cooking cells are collected.
    SlotUpgrader* group = Group(SlotType::DrinkMachine, 3, true);
    Frame();
    EXPECT_EQ(group->tempSlotCount, 1);
    EXPECT_EQ(group->ItemPreparationTime(), 4);
    EXPECT_EQ(Looks(*group), "BBB") << "no look was changed";
    EXPECT_TRUE(group->CellList().empty());
}

TEST_F(UpgradersTest, WithoutASavedLevelTheMachinesStayAsTheyWere) {
    // Set before the group exists, so that its first arrangement already meets level 0.
    SetUpgradeLevel(k, "Cooker_0", 0);
    SlotUpgrader* group = Group(SlotType::Cooker_0, 2);
    Frame();
    EXPECT_TRUE(Logs().Contains("SlotUpgrader: There is a problem with prefabName in UpgradeInfo: Cooker_0"));
    EXPECT_EQ(Looks(*group), "BB") << "the looks as authored";
}

TEST_F(UpgradersTest, ASavedLevelBeyondTheRowKeepsTheValues) {
    SlotUpgrader* group = Group(SlotType::Cooker_0, 4);
    Frame();
    // The first frame has applied level 1 with its 2 slots. Level 7 is then logged and rejected,
    // so the count and the looks of level 1 must survive the second arrangement.
    SetUpgradeLevel(k, "Cooker_0", 7);
    group->ArrangeMachineActivations();
    EXPECT_EQ(group->tempSlotCount, 2);
    EXPECT_EQ(Looks(*group), "LLoo");
    EXPECT_TRUE(Logs().Contains("SlotUpgrader: Upgrade level 7 of Cooker_0"));
}

TEST_F(UpgradersTest, TheGroupsCookingStationsTakeItsPreparationTime) {
    SlotUpgrader* group = Group(SlotType::Cooker_0, 2);
    // The cell sits two levels below the machine, so this also checks that the group searches
    // deeper than the machines' direct children.
    GameObject* stationRoot = GameObject::Create("OvenRoot", group->gameObject().Find("Machine1"));
    GameObject* station = GameObject::Create("Oven", stationRoot);
    station->AddComponent<engine::Image>();
    auto* oven = station->AddComponent<PreparedItemCell>();
    station->SetActive(false);  // inactive stations are taken too
    Frame();
    SetUpgradeLevel(k, "Cooker_0", 3);
    group->ArrangeMachineActivations();
    ASSERT_EQ(group->CellList().size(), 1u);
    EXPECT_EQ(oven->preparationTime, 4);
}

struct UnlockCase {
    const char* name;
    int passedLevels;  // levels 1 ... passedLevels have a star
    // Zero-based, unlike passedLevels: index 4 plays level 5.
    int playedIndex;
    // Makes the lock follow the level being played instead of the levels passed.
    bool testerSwitch;
    bool locked;
    bool sparkles;
};

std::ostream& operator<<(std::ostream& os, const UnlockCase& c) { return os << c.name; }

class LevelBasedUpgraderTest : public UpgradersTest, public ::testing::WithParamInterface<UnlockCase> {};

// The drink machine arrives with level 5.
TEST_P(LevelBasedUpgraderTest, LockedUntilItsLevelIsReached) {
    const UnlockCase c = GetParam();
    // The machine is built and has had its frame before any stars are given, so its look is
    // decided by the start of the level further down.
    LevelBasedUpgrader* machine = Machine(Cay);
    Frame();
    PassLevels(c.passedLevels);
    if (c.testerSwitch)
        GameObject::Create("Cheater")->AddComponent<Cheater>()->CheaterOptions.EnableRemovalOfUnlockedItems = true;
    // The stars and the tester switch must be set before this call, which brings the lock up to
    // date.
    k.controller->StartTheGame(c.playedIndex);
    EXPECT_EQ(Locked(*machine), c.locked);
    EXPECT_EQ(machine->gameObject().GetChild(1)->activeSelf(), !c.locked);
    EXPECT_EQ(PlayingStarShines(k), c.sparkles ? 1 : 0);
}

// Four passed levels make level 5 the newest one, so playing index 4 opens the machine with a
// sparkle. With six passed it is open even while index 2 is played, and nothing sparkles. The
// tester switch turns that same replay into a locked machine, and at index 4 opens it without a
// sparkle.
INSTANTIATE_TEST_SUITE_P(
    DrinkMachine, LevelBasedUpgraderTest,
    ::testing::Values(UnlockCase{"NotYetReached", 3, 3, false, true, false},
                      UnlockCase{"ArrivesWithTheNewestLevel", 4, 4, false, false, true},
                      UnlockCase{"ReplayingAnEarlierLevel", 6, 2, false, false, false},
                      UnlockCase{"TesterSwitchFollowsThePlayedLevel", 6, 2, true, true, false},
                      UnlockCase{"TesterSwitchAtItsLevel", 6, 4, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradersTest, AMachineWithoutARowIsUsableAndANegativeRowNever) {
    LevelBasedUpgrader* plate = Machine(Tabak);
    Frame();
    k.controller->StartTheGame(0);
    EXPECT_FALSE(Locked(*plate));

    // Changed before the tea machine is created. A row value of -1 is no level that can be
    // reached: even 40 passed levels and playing index 39 leave the machine locked.
    k.controller->dataManager->levelBasedUpgradeMap[Cay]->itemValue = -1;
    LevelBasedUpgrader* tea = Machine(Cay);
    Frame();
    PassLevels(40);
    k.controller->StartTheGame(39);
    EXPECT_TRUE(Locked(*tea));
}

TEST_F(UpgradersTest, LevelBasedMachinesAreNoStationsOfTheUpgradeScreen) {
    Machine(Cay);
    Frame();
    // The two kinds are registered in separate lists of the controller, so a level-based machine
    // must not turn up in upgradables.
    EXPECT_EQ(k.controller->levelBasedUpgradables.size(), 1u);
    EXPECT_TRUE(k.controller->upgradables.empty());
}

TEST_F(UpgradersTest, SlotStandInNamesItsGroupAndShowsItsPicture) {
    SlotUpgrader* group = Group(SlotType::Cooker_0, 4);
    GameObject* standIn = GameObject::Create("StandIn", k.kitchenObject);
    standIn->SetActive(false);
    auto* plain = standIn->AddComponent<OnlyForSlotUpgrade>();
    plain->targetSlotParent = group;
    plain->noMultiplerInUpgradeMenu = true;
    standIn->SetActive(true);

    GameObject* marked = GameObject::Create("Marked", k.kitchenObject);
    marked->SetActive(false);
    marked->AddComponent<OnlyForSlotUpgrade>()->targetSlotParent = group;
    GameObject* picture = GameObject::Create("Picture", marked);
    picture->AddComponent<engine::Image>()->sprite = engine::Sprite("oven-upgraded");
    picture->AddComponent<UpgradableImage>();
    marked->SetActive(true);
    Frame();

    ASSERT_EQ(k.controller->upgradables.size(), 2u);
    EXPECT_EQ(plain->GetPrefabName(), "Cooker_0");
    EXPECT_EQ(plain->GetSprite().name, "oven") << "the group's picture";
    EXPECT_EQ(marked->GetComponent<OnlyForSlotUpgrade>()->GetSprite().name, "oven-upgraded");
    bool noMultiplier = false;
    EXPECT_EQ(k.controller->UpgradeSpriteGetter(SlotType::Cooker_0, noMultiplier).name, "oven");
    EXPECT_TRUE(noMultiplier);

    SetUpgradeLevel(k, "Cooker_0", 3);
    k.controller->ChangePrefabsOfUpgradable("Cooker_0");
    EXPECT_EQ(Looks(*group), "oooo");
}

}  // namespace
