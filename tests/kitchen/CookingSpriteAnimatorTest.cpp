// The warning pulse of a cooked item: fades in and out while shown; hiding it ends the pulse
// at once, disabling it ends the pulse at the start of its next cycle.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/CookingSpriteAnimator.h"
#include "kitchen/fixtures/MachineFixture.h"

class CookingSpriteAnimatorTest : public MachineFixture {
protected:
    CookingSpriteAnimator* pulse = nullptr;
    engine::Image* overlay = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        engine::GameObject* item = engine::GameObject::Create("Item");
        engine::GameObject* object = engine::GameObject::Create("Pulse", item);
        overlay = object->AddComponent<engine::Image>();
        pulse = object->AddComponent<CookingSpriteAnimator>();
    }
    float Alpha() const { return overlay->color.a; }
    bool Shown() const { return overlay->gameObject().activeSelf(); }
};

TEST_F(CookingSpriteAnimatorTest, StartsHiddenAndClearAndPulsesWhenStarted) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
    pulse->StartSpriteAnimation();
    EXPECT_TRUE(Shown());
    Frame(0.1f);  // the pulse waits one frame
    Frames(6, 0.1f);
    EXPECT_NEAR(Alpha(), 1.0f, 0.01f) << "faded in over 0.6 s";
    Frames(2, 0.1f);
    Frames(6, 0.1f);
    EXPECT_NEAR(Alpha(), 0.0f, 0.01f) << "and out again after 0.2 s";
    Frames(3, 0.1f);
    EXPECT_GT(Alpha(), 0.1f) << "the next cycle";
}

TEST_F(CookingSpriteAnimatorTest, StoppingHidesItAndEndsAFadeUnderWay) {
    pulse->StartSpriteAnimation();
    Frames(4, 0.1f);
    ASSERT_GT(Alpha(), 0.0f);
    pulse->StopSpriteAnimation();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(10, 0.1f);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(CookingSpriteAnimatorTest, ADisabledPulseEndsAtTheStartOfItsNextCycle) {
    pulse->StartSpriteAnimation();
    Frames(3, 0.1f);
    pulse->SetEnabled(false);
    Frames(20, 0.1f);  // the cycle under way runs out
    EXPECT_NEAR(Alpha(), 0.0f, 0.01f);
    Frames(10, 0.1f);
    EXPECT_NEAR(Alpha(), 0.0f, 0.01f) << "no new cycle";
    EXPECT_TRUE(Shown());
}
