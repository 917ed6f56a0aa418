// Prepared tap stations: a tap starts a countdown whose end fills every free drop station of
// the group; taps while it counts are ignored; pause, resume, reset and upgrades.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Blueprints.h"
#include "engine/scene/FieldReader.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/util/Format.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ItemHolderCell.h"
#include "kitchen/LavasAnimator.h"
#include "kitchen/SlotPreparedOneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/fixtures/MachineFixture.h"
#include "presentation/ParticleAnimator.h"
#include "presentation/SoundEffectHolder.h"
#include "engine/anim/ParticleSystem.h"

// Drives an urn that fills a group of three places, and counts its events, its sounds and the
// items it makes. Build creates the group first, because the urn needs the group's upgrader as its
// target. A press starts the countdown, Made tells when its end has filled the places, and
// prepares, initialized and ends follow the urn's own events. Slot rows and upgrade levels decide
// how many places are open and how long the countdown takes, so tests that need their own values
// set them before Build.
class SlotPreparedOneTapCellTest : public MachineFixture {
protected:
    Group group;
    SlotPreparedOneTapCell* urn = nullptr;
    int prepares = 0;
    int initialized = 0;
    int ends = 0;

    // The urn of a group of three places of slotType.
    void Build(SlotType slotType, FoodTypeData food = Ayran) {
        group = AddHolderGroup("Raf", slotType, 3, food);
        // Taken into a local so that the callback can capture the pointer by value.
        SlotUpgrader* target = group.upgrader;
        urn = AddStation<SlotPreparedOneTapCell>("Semaver", {600.0f, 300.0f}, [food, target](SlotPreparedOneTapCell& c) {
            c.foodTypeID = food;
            c.targetSlotParent = target;
            auto* sounds = c.gameObject().AddComponent<Velmora::Brisola::SoundEffectHolder>();
            auto* brewing = engine::GameObject::Create("Brewing", &c.gameObject())->AddComponent<engine::SoundEmitter>();
            // These event names are what the tests look for: "Tea_Pour" for the countdown and
            // "Food_Ready" for its end.
            brewing->eventName = "Tea_Pour";
            auto* done = engine::GameObject::Create("Done", &c.gameObject())->AddComponent<engine::SoundEmitter>();
            done->eventName = "Food_Ready";
            sounds->itemPreparationEffect = brewing;
            sounds->itemPrepared = done;
            engine::GameObject* steam = engine::GameObject::Create("Steam", &c.gameObject());
            steam->AddComponent<engine::ParticleSystem>();
            steam->AddComponent<ParticleAnimator>();
            engine::GameObject* lavas = engine::GameObject::Create("Lavas", &c.gameObject());
            lavas->AddComponent<engine::Image>();
            auto* frames = lavas->AddComponent<LavasAnimator>();
            frames->rollFrames = {engine::Sprite("lavas_1"), engine::Sprite("lavas_2")};
            frames->frameRate = 5.0f;
        });
        // The listeners go on before the frame that runs the starts, so an event raised there is
        // counted too.
        urn->OnPrepare.AddListener([this] { ++prepares; });
        urn->OnInitialized.AddListener([this] { ++initialized; });
        urn->OnEndOfPrepared.AddListener([this] { ++ends; });
        Frame(kDt);  // Starts
    }
    void SetUpThreeFreeStations() {
        // The row and the level are set before Build so that the group comes up with three open
        // places and a countdown of 3 s, which is 31 waits.
        SetSlotRow(SlotType::FoodDeck, {3, 3}, {3, 2});
        SetUpgradeLevel(kitchen, "FoodDeck", 1);
        Build(SlotType::FoodDeck);
    }
    void Press() {
        engine::PointerEventData press;
        urn->OnPointerDown(press);
        // These short frames cost no wait when the press starts a countdown: the tests still count
        // all 31 after it.
        Frames(5, kDt);
    }
    int Made() const { return static_cast<int>(ItemsOnGroup(group).size()); }
    // A counter the pieces lie on and a drop station that keeps nothing, whose scene data binds
    // its OnItemDropped to the urn's method.
    struct Feed {
        ItemHolderCell* counter = nullptr;
        ItemHolderCell* drop = nullptr;
    };
    Feed AddADropStationThatCalls(const std::string& method) {
        Feed feed;
        feed.counter = AddStation<ItemHolderCell>("Tezgah", {-300.0f, 300.0f}, [](ItemHolderCell& c) {
            c.cellType = DragAndDropCell::CellType::DragAndDrop;
            c.acceptedFoodTypeDatas = {Ayran};
        });
        feed.drop = AddStation<ItemHolderCell>("Hazne", {0.0f, 300.0f}, [](ItemHolderCell& c) {
            c.cellType = DragAndDropCell::CellType::DropOnly;
            c.acceptedFoodTypeDatas = {Ayran};
        });
        engine::Json fields = engine::Json::parse(
            R"({"PlaceItemEnabled": false,
                "OnItemDropped": [{"target": ".", "component": "SlotPreparedOneTapCell"}]})");
        fields["OnItemDropped"][0]["method"] = method;
        // The qualified name calls the base class version even if ItemHolderCell overrides
        // Configure. The binding is read after the urn exists, as it needs a target to point to.
        feed.drop->DragAndDropCell::Configure(engine::FieldReader(fields, &urn->gameObject(), "drop"));
        Frame(kDt);
        return feed;
    }
    // Steam is shown by switching its whole object on, while the rolling picture is shown by
    // enabling its image, so the two are read in different ways.
    bool Steaming() const { return urn->preparationAnim->gameObject().activeSelf(); }
    bool Rolling() const { return urn->lavasAnim->GetComponent<engine::Image>()->enabled(); }
    int Posted(const std::string& eventName) {
        const auto posted = Sound().PostedEvents();
        return static_cast<int>(std::count(posted.begin(), posted.end(), eventName));
    }
};

TEST_F(SlotPreparedOneTapCellTest, ItsCountdownFillsEveryFreeStationAtOnce) {
    AddSoundManager();
    SetUpThreeFreeStations();
    EXPECT_FALSE(Steaming()) << "hidden at start";
    Press();
    ASSERT_EQ(prepares, 1);
    EXPECT_TRUE(Steaming());
    EXPECT_TRUE(Rolling());
    EXPECT_EQ(Posted("Tea_Pour"), 1);
    EXPECT_EQ(CountReports(TutorialEvent::CellTapped), 1) << "the tap that starts the countdown";
    EXPECT_EQ(TicksUntil([this] { return Made() > 0; }), 31);
    EXPECT_EQ(Made(), 3);
    // One report came from the tap that started the countdown and three from the items made, which
    // gives four.
    EXPECT_EQ(CountReports(TutorialEvent::CellTapped), 4) << "and one for every item made";
    const auto unlocked = ReportsOf(TutorialEvent::ItemUnlocked);
    // Three items are made but only one unlock is reported, and it names the item on the last
    // place.
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0].source.Get(), ItemsOn(group.cells[2])[0]->RootTransform());
    EXPECT_EQ(Posted("Food_Ready"), 1);
    EXPECT_FALSE(Steaming());
    EXPECT_FALSE(Rolling());
    EXPECT_EQ(ends, 1);
    // The countdown may end a little below zero, so this asks for no time left and not for exactly
    // -1.
    EXPECT_LE(urn->waitingTimeLeft, 0.0f);
}

TEST_F(SlotPreparedOneTapCellTest, ATapWhileCountingIsIgnoredAndTheNextTapStartsAgain) {
    SetUpThreeFreeStations();
    Press();
    Frames(10, 0.1f);
    const float left = urn->waitingTimeLeft;
    Press();
    EXPECT_EQ(prepares, 1);
    // The second press must neither restart nor stop the countdown. A restart would have put the
    // time back above the value saved before it.
    EXPECT_LT(urn->waitingTimeLeft, left) << "the countdown went on";
    TicksUntil([this] { return Made() > 0; });
    // The places are emptied so that the next round starts from a free group, and the frame after
    // this takes the removed items down.
    for (DragAndDropItem* made : ItemsOnGroup(group)) made->RemoveTheItem();
    Frame(kDt);
    Press();
    EXPECT_EQ(prepares, 2);
}

TEST_F(SlotPreparedOneTapCellTest, AFullGroupGetsNothingButTheCountdownStillEnds) {
    SetUpThreeFreeStations();
    for (DragAndDropCell* cell : group.cells) SpawnOn(Ayran, cell);
    Press();
    // The wait is for the end event, because Made is three from the beginning and a wait for it
    // would return at once.
    TicksUntil([this] { return ends > 0; });
    EXPECT_EQ(Made(), 3);
    // Nothing new was made, so there is nothing to unlock, though the countdown ran to its end.
    EXPECT_EQ(CountReports(TutorialEvent::ItemUnlocked), 0);
    EXPECT_GE(initialized, 2) << "stopped before it started, and at its end";
}

TEST_F(SlotPreparedOneTapCellTest, ATutorialCountsFourSecondsWhateverTheSlotSays) {
    SetUpThreeFreeStations();
    SetTutorialMode(true);
    Press();
    // 41 waits are the tutorial's 4 s. The slot's own time would give 31.
    EXPECT_EQ(TicksUntil([this] { return Made() > 0; }), 41);
}

TEST_F(SlotPreparedOneTapCellTest, PauseStopsItsSoundAndResumeGoesOnWithTheTimeLeft) {
    AddSoundManager();
    SetUpThreeFreeStations();
    Press();
    Frames(10, 0.1f);
    kitchen.controller->PauseTheGame();
    Frames(20, 0.1f);
    EXPECT_EQ(Made(), 0);
    kitchen.controller->ResumeTheGame();
    EXPECT_EQ(prepares, 2);
    EXPECT_EQ(Posted("Tea_Pour"), 2) << "the sound starts again with the countdown";
    // Ten waits before the pause and 21 after it make the 31 of the full countdown, so the 20
    // paused frames used up none.
    EXPECT_EQ(TicksUntil([this] { return Made() > 0; }), 21);
}

TEST_F(SlotPreparedOneTapCellTest, AResumeWhileIdleStartsNothing) {
    SetUpThreeFreeStations();
    kitchen.controller->PauseTheGame();
    // Resuming restarts a countdown that was interrupted. An idle urn has none, so the resume must
    // not be taken for a tap.
    kitchen.controller->ResumeTheGame();
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(prepares, 0);
}

TEST_F(SlotPreparedOneTapCellTest, AfterALevelResetItStaysSilentUntilTheNextLevelStart) {
    AddSoundManager();
    SetUpThreeFreeStations();
    Press();
    Frames(5, 0.1f);
    kitchen.controller->CallOnResetGameMechanics();
    EXPECT_TRUE(urn->soundKilled);
    Frame(kDt);
    // The first press has posted its sound already. Clearing the list leaves only what is posted
    // while the urn is silenced.
    Sound().Clear();
    Press();
    // The urn still works while it is silent: the items are made as usual and only the sounds are
    // held back.
    TicksUntil([this] { return Made() > 0; });
    EXPECT_EQ(Posted("Tea_Pour") + Posted("Food_Ready"), 0);

    kitchen.controller->CallOnResetGameMechanics();
    // It is the level start that lifts the silence. The reset before it would leave the urn muted,
    // as the first one did.
    StartLevelInFrame(kitchen, 0);
    EXPECT_FALSE(urn->soundKilled);
    EXPECT_EQ(urn->waitingTimeLeft, -1.0f);
    Press();
    EXPECT_EQ(Posted("Tea_Pour"), 1);
}

TEST_F(SlotPreparedOneTapCellTest, AnUpgradeChangesTheMachineCountTheTimeAndThePicture) {
    // Both pictures are registered before Build, because the urn looks up the one for its level
    // when it comes up.
    for (int level : {1, 2})
        engine::Blueprints::AddTemplate(engine::Format("Prefabs/Map01/CayOcagi {0}", level), "CayOcagi",
                                        [level](engine::GameObject& root) {
                                            root.AddComponent<engine::Image>()->sprite =
                                                engine::Sprite(engine::Format("cay_ocagi_{0}", level));
                                        });
    Build(SlotType::DrinkMachine);
    EXPECT_EQ(urn->imageVisualOfTheCell->sprite.name, "cay_ocagi_1");
    EXPECT_FALSE(group.cells[1]->isActiveAndEnabled()) << "one machine at level 1";
    Press();
    EXPECT_EQ(TicksUntil([this] { return Made() > 0; }), 41) << "4 s at level 1";
    EXPECT_EQ(Made(), 1);

    // The item from the first round is cleared away, so that both places are free for the count at
    // level 2.
    kitchen.controller->CallOnResetGameMechanics();
    Frame(kDt);
    // The new level has to be stored before the controller is told to change the machine, since
    // the change reads it.
    SetUpgradeLevel(kitchen, "DrinkMachine", 2);
    kitchen.controller->ChangePrefabsOfUpgradable("DrinkMachine");
    EXPECT_EQ(urn->imageVisualOfTheCell->sprite.name, "cay_ocagi_2");
    EXPECT_EQ(ParkedStarShines(kitchen), 2) << "the new machine and the new picture";
    EXPECT_TRUE(group.cells[1]->isActiveAndEnabled());
    Press();
    EXPECT_EQ(TicksUntil([this] { return Made() > 0; }), 31) << "3 s at level 2";
    // Both open places are filled by the one tap, where level 1 had only one to fill.
    EXPECT_EQ(Made(), 2);
}

TEST_F(SlotPreparedOneTapCellTest, DestroysAnItemDroppedFromAnyStationButAnUnlimitedSource) {
    SetUpThreeFreeStations();
    auto* chute = AddStation<DragAndDropCell>("Hazne", {0.0f, 300.0f}, [](DragAndDropCell& c) {
        c.cellType = DragAndDropCell::CellType::DropOnly;
        // The chute keeps nothing dropped on it, so what becomes of a piece is left to the
        // listener attached below.
        c.PlaceItemEnabled = false;
    });
    chute->OnItemDropped.AddListener([this] { urn->DestoyOnItemDrop(); });
    Frame(kDt);
    DragAndDropItem* ayran = SpawnOn(Ayran, group.cells[0]);
    DragItemOnto(ayran, chute);
    EXPECT_FALSE(ayran->isActiveAndEnabled()) << "back in its pool";
    EXPECT_TRUE(ItemsOn(group.cells[0]).empty());
    // The piece goes back to its pool in the middle of a drag, so the static reference to the
    // dragged item must not keep pointing at it.
    EXPECT_EQ(DragAndDropItem::draggedItem.Get(), nullptr);

    // Only the kind of the source station changes between the two drops, so it alone decides
    // whether the piece is destroyed.
    group.cells[0]->cellType = DragAndDropCell::CellType::UnlimitedSource;
    DragAndDropItem* kept = SpawnOn(Ayran, group.cells[0]);
    DragItemOnto(kept, chute);
    EXPECT_TRUE(kept->isActiveAndEnabled()) << "an unlimited source keeps its pieces";
}

// A fryer: the drop station's scene data binds its OnItemDropped to the machine's tap, so a
// piece dropped in starts the countdown, goes back to where it came from, and the end fills
// the group.
TEST_F(SlotPreparedOneTapCellTest, ADropStationBoundInItsSceneDataStartsTheCountdownAndKeepsNothing) {
    SetUpThreeFreeStations();
    // OnTap is the same entry a tap uses, so the drop starts the countdown without touching the
    // piece.
    const Feed feed = AddADropStationThatCalls("OnTap");
    ItemHolderCell* counter = feed.counter;
    ItemHolderCell* fryer = feed.drop;
    EXPECT_FALSE(fryer->PlaceItemEnabled);

    DragAndDropItem* piece = SpawnOn(Ayran, counter);
    DragItemOnto(piece, fryer);
    EXPECT_EQ(prepares, 1) << "the drop started the countdown";
    EXPECT_GT(urn->waitingTimeLeft, 0.0f);
    EXPECT_FALSE(fryer->HasItemOnIt());
    // The station accepts the drop as an event but does not hold the piece, which therefore
    // returns to the counter and can be dropped again.
    EXPECT_EQ(ItemsOn(counter).size(), 1u) << "the piece went back to its station";
    EXPECT_GT(TicksUntil([this] { return Made() > 0; }), 0);
    EXPECT_EQ(Made(), 3);

    // The same piece is used again. The three items made are still in their places, so a full
    // group does not stop a new countdown from starting.
    DragItemOnto(piece, fryer);
    EXPECT_EQ(prepares, 2) << "the next drop starts it again";
}

// A machine fed by a piece made at another station (a chopped piece from the board): the drop
// uses the piece up as it starts the countdown; a piece dropped while it counts stays where it was.
TEST_F(SlotPreparedOneTapCellTest, APieceThatFeedsTheMachineIsUsedUpOnlyWhenItStartsTheCountdown) {
    SetUpThreeFreeStations();
    // UseTheDrop differs from OnTap in that it takes the dropped piece away, but only when the
    // drop really starts a countdown.
    const Feed feed = AddADropStationThatCalls("UseTheDrop");
    ItemHolderCell* board = feed.counter;
    ItemHolderCell* machine = feed.drop;

    DragAndDropItem* first = SpawnOn(Ayran, board);
    DragItemOnto(first, machine);
    EXPECT_EQ(prepares, 1) << "the drop started the countdown";
    EXPECT_FALSE(first->isActiveAndEnabled()) << "the piece went into the machine";
    EXPECT_TRUE(ItemsOn(board).empty());
    EXPECT_FALSE(machine->HasItemOnIt());

    DragAndDropItem* second = SpawnOn(Ayran, board);
    // The countdown from the first piece is still running, so this drop is refused and must not
    // cost the player the piece.
    DragItemOnto(second, machine);
    EXPECT_EQ(prepares, 1) << "a drop while it counts starts nothing";
    EXPECT_TRUE(second->isActiveAndEnabled());
    EXPECT_EQ(ItemsOn(board).size(), 1u) << "the piece went back to the board";

    EXPECT_GT(TicksUntil([this] { return Made() > 0; }), 0);
    EXPECT_EQ(Made(), 3);
    // The piece that was sent back is as good as a new one: dropped on the idle machine, it starts
    // the countdown and is used up.
    DragItemOnto(second, machine);
    EXPECT_EQ(prepares, 2) << "once it is done, the next piece starts it again";
    EXPECT_FALSE(second->isActiveAndEnabled());
}
