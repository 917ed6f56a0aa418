// The ladle spins in whole clip lengths for as long as its machine prepares.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/Slot.h"
#include "kitchen/SlotPreparedOneTapCell.h"
#include "kitchen/SlotUpgrader.h"
#include "kitchen/SpoonAnimPeriodController.h"
#include "kitchen/fixtures/MachineFixture.h"

// Builds a pot and a ladle under one machine place, taps the pot and watches the animator's
// canSpin flag to measure how long the ladle turns. Build has to run first in a test, since it
// sets the preparation time, wires the pot to its group and starts the level. Time then advances
// in ticks or frames until the flag drops, the level restarts or the clip's events reach the
// particle system.
class SpoonAnimPeriodControllerTest : public MachineFixture {
protected:
    SlotPreparedOneTapCell* pot = nullptr;
    SpoonAnimPeriodController* ladle = nullptr;
    engine::Animator* animator = nullptr;

    // A soup pot in a machine place and its ladle beside it, on the shipped 2 s spin.
    void Build(int prepSeconds) {
        // The controller asset has to be registered under this path before Resources::Load asks
        // for it further down.
        AddController("Animations/Ladle", ShippedAsset("Animations/Ladle"));
        SetSlotRow(SlotType::FoodDeck, {3}, {prepSeconds});
        SetUpgradeLevel(kitchen, "FoodDeck", 1);
        Group group = AddHolderGroup("Tabaklar", SlotType::FoodDeck, 3, Ayran);
        engine::GameObject* place = engine::GameObject::Create("Kazan", stations);
        // The place stays inactive while its children are added, so the components wake together
        // once pot, ladle and particle system exist. The ladle can then find the pot beside it.
        place->SetActive(false);
        place->AddComponent<Slot>();
        engine::GameObject* potObject = engine::GameObject::Create("Pot", place);
        potObject->AddComponent<engine::Image>();
        pot = potObject->AddComponent<SlotPreparedOneTapCell>();
        pot->foodTypeID = Ayran;
        pot->targetSlotParent = group.upgrader;
        engine::GameObject* ladleObject = engine::GameObject::Create("Ladle", place);
        animator = ladleObject->AddComponent<engine::Animator>();
        animator->SetController(engine::Resources::Load<engine::AnimatorController>("Animations/Ladle"));
        engine::GameObject::Create("Drops", ladleObject)->AddComponent<engine::ParticleSystem>();
        ladle = ladleObject->AddComponent<SpoonAnimPeriodController>();
        place->SetActive(true);
        Frame(kDt);
        // The level start follows the first frame, when the ladle already exists to hook itself to
        // the pot's OnPrepare.
        StartLevelInFrame(kitchen, 0);
    }
    bool Spinning() const { return animator->GetBool("canSpin"); }
};

TEST_F(SpoonAnimPeriodControllerTest, SpinsWholeClipsCoveringThePreparation) {
    Build(5);
    EXPECT_EQ(ladle->slotPreparedOneTapCell.Get(), pot) << "found in its machine place";
    pot->OnTap();
    EXPECT_TRUE(Spinning());
    // 5 s over a 2 s clip is 2.5, which becomes 3 clips or 6 s; at 0.1 s a tick that makes 60
    // ticks.
    EXPECT_EQ(TicksUntil([this] { return !Spinning(); }), 60) << "three clips of 2 s for 5 s";
}

TEST_F(SpoonAnimPeriodControllerTest, APreparationOfWholeClipsSpinsOneClipMore) {
    Build(4);
    pot->OnTap();
    // 4 / 2 is exactly 2, yet three clips are expected. Plain rounding up would stop after 40
    // ticks, so this case separates "whole clips plus one" from a ceiling.
    EXPECT_EQ(TicksUntil([this] { return !Spinning(); }), 60) << "three clips of 2 s for 4 s";
}

TEST_F(SpoonAnimPeriodControllerTest, BindsOnceAndStopsOnARestart) {
    Build(5);
    StartLevelInFrame(kitchen, 0);  // a second level start binds nothing more
    int prepares = 0;
    // A listener of the test's own shows that one tap fires OnPrepare once. It also raises the
    // listener count to 2; a second binding by the ladle would make it 3.
    pot->OnPrepare.AddListener([&prepares] { ++prepares; });
    pot->OnTap();
    // Only 0.5 s pass, far less than the 6 s spin, so a stopped ladle after the restart can't be
    // one that simply ran out.
    Frames(5, 0.1f);
    kitchen.controller->RestartTheLevel();
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(pot->OnPrepare.RuntimeCount(), 2) << "the ladle and this test";
    EXPECT_EQ(prepares, 1);
}

TEST_F(SpoonAnimPeriodControllerTest, ItsAnimationEventsPlayAndStopTheDrops) {
    Build(5);
    auto* drops = ladle->particleEffect.Get();
    ASSERT_NE(drops, nullptr);
    // Stopped beforehand, so drops seen playing later were started by the clip and not left over
    // from the build.
    drops->Stop();
    pot->OnTap();
    Frames(3, 0.1f);
    EXPECT_TRUE(drops->isPlaying()) << "StartExtraAnimations at the clip's start";
    EXPECT_TRUE(FramesUntil([drops] { return !drops->isEmitting(); }, 20)) << "StopExtraAnimations near its end";
}
