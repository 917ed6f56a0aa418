// A machine's frame loop: one picture per 1 / frameRate seconds of real time, round and
// round, also while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "kitchen/LavasAnimator.h"
#include "kitchen/fixtures/MachineFixture.h"

// Puts one animator and its image on a fresh object next to the machine that the base fixture
// builds, with a loop of three pictures at 10 per second. The image starts disabled, so a test can
// tell that the animator switched it on. Progress is read only from the name of the sprite the
// image holds, while Frame moves the time.
class LavasAnimatorTest : public MachineFixture {
protected:
    LavasAnimator* lavas = nullptr;
    engine::Image* image = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Lavas");
        image = object->AddComponent<engine::Image>();
        image->SetEnabled(false);
        lavas = object->AddComponent<LavasAnimator>();
        lavas->rollFrames = {engine::Sprite("roll_1"), engine::Sprite("roll_2"), engine::Sprite("roll_3")};
        lavas->frameRate = 10.0f;
    }
    std::string Shown() const { return image->sprite.name; }
};

TEST_F(LavasAnimatorTest, LoopsThroughItsFramesOnRealTimeEvenWhenPaused) {
    lavas->StartSpriteAnimation();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(Shown(), "roll_1");
    kitchen.controller->PauseTheGame();
    std::vector<std::string> shown;
    // Each 0.1 s step is one full 1 / 10 s picture. The start already shows roll_1, so four steps
    // give roll_2, roll_3, the wrap to roll_1, then roll_2. The pause holds scaled time at 0, so a
    // loop on that clock would stay on roll_1.
    for (int i = 0; i < 4; ++i) {
        Frame(0.1f);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"roll_2", "roll_3", "roll_1", "roll_2"}));
    kitchen.controller->ResumeTheGame();

    lavas->StopSpriteAnimation();
    EXPECT_FALSE(image->enabled());
    Frames(3, 0.1f);
    EXPECT_EQ(Shown(), "roll_2");
    lavas->SetToInitial();
    EXPECT_EQ(Shown(), "roll_1");
    EXPECT_TRUE(image->enabled());
}

TEST_F(LavasAnimatorTest, ALoopThatCouldNeverMoveOnIsNotRun) {
    lavas->frameRate = 0.0f;
    lavas->StartSpriteAnimation();
    Frames(3, 0.1f);
    EXPECT_EQ(Shown(), "roll_1");
    EXPECT_TRUE(Logs().Contains("LavasAnimator: Lavas has no frame rate; it shows its first frame"));

    // The rate is made valid again so that the empty list alone can cause the second message.
    lavas->rollFrames.clear();
    lavas->frameRate = 10.0f;
    lavas->StartSpriteAnimation();
    Frames(3, 0.1f);
    EXPECT_TRUE(Logs().Contains("LavasAnimator: Lavas has no frames to show"));
}
