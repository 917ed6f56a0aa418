/*
 * Tests the three-star bar: how many stars show, where they sit, and how they light up or go out
 * over time. The widget's animations are coroutines that a separate host component starts, so
 * their first step happens at once and the rest advance with the frames. Lighting a star also
 * posts a sound through the sound manager, and the tests read the recorded voices next to the
 * stars' active flags to check order and timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/StarFull.h"
#include "presentation/StarManager.h"

namespace {

class StarManagerTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        AddShippedAsset("Sound/Food_Game.json");
        engine::GameObject::Create("SoundManager")->AddComponent<SoundManagerWwise>();
        auto* bar = engine::GameObject::Create("StarBar");
        for (int i = 0; i < 3; ++i) {
            auto* holder = engine::GameObject::Create("Holder" + std::to_string(i), bar);
            stars.push_back(engine::GameObject::Create("Star", holder));
            stars.back()->AddComponent<StarFull>();
        }
        // The stars must already be in place, because the widget's list of them is expected to be
        // filled from its children.
        widget = bar->AddComponent<StarManager>();
        host = engine::GameObject::Create("Hud")->AddComponent<engine::Component>();
        // Puts out all stars, so a lit one was lit by the test itself.
        widget->ResetStars();
        Sound().Clear();
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (auto* star : stars) lit.push_back(star->activeSelf());
        return lit;
    }
    // The "Star" sounds so far with the star count each carried.
    std::vector<float> StarSounds() const {
        std::vector<float> counts;
        for (const auto& voice : recorder->Voices())
            if (voice.eventName == "Star") counts.push_back(voice.parameters.at("Star_Count"));
        return counts;
    }

    std::vector<engine::GameObject*> stars;
    StarManager* widget = nullptr;
    engine::Component* host = nullptr;
};

TEST_F(StarManagerTest, GathersItsThreeStarsInHierarchyOrder) {
    ASSERT_EQ(widget->fullStarArray.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(&widget->fullStarArray[i]->gameObject(), stars[i]);
}

TEST_F(StarManagerTest, SetStarsShowsTheFirstCount) {
    struct Case {
        int count;
        std::vector<bool> lit;
    };
    // The count is clamped to the stars there are: 5 lights three and -1 lights none.
    for (const Case& c : {Case{0, {false, false, false}}, Case{2, {true, true, false}}, Case{5, {true, true, true}},
                          Case{-1, {false, false, false}}}) {
        widget->SetStars(c.count);
        EXPECT_EQ(Lit(), c.lit) << c.count;
        EXPECT_EQ(widget->GetActiveStarNumber(), std::min(3, std::max(0, c.count)));
    }
    widget->SetStars(3);
    widget->ResetStars();
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
}

TEST_F(StarManagerTest, StarPositionsFollowTheThresholds) {
    struct Case {
        float second, third;
        float x0, x1, x2;
    };
    // The bar is 315 wide and the third threshold marks its end, so a star sits at 315 * threshold
    // / third, with the first threshold fixed at 1. For 1.3 and 1.6 that is 315 / 1.6 = 196.875
    // and 315 * 1.3 / 1.6 = 255.9375.
    for (const Case& c : {Case{1.3f, 1.6f, 196.875f, 255.9375f, 315.0f}, Case{1.1f, 1.2f, 262.5f, 288.75f, 315.0f}}) {
        widget->SetStarPosition(c.second, c.third);
        // The holder is moved, not the star, so the position is read from the parent.
        EXPECT_NEAR(stars[0]->parent()->transform().localPosition.x, c.x0, 1e-3f);
        EXPECT_NEAR(stars[1]->parent()->transform().localPosition.x, c.x1, 1e-3f);
        EXPECT_EQ(stars[2]->parent()->transform().localPosition.x, c.x2);
        EXPECT_EQ(stars[2]->parent()->transform().localPosition.y, 0.0f);
    }
}

TEST_F(StarManagerTest, LightingThreeStarsSoundsEachWithItsNumberHalfASecondApart) {
    int done = 0;
    // The argument is the last index to light, so 2 covers all three stars. The first one lights
    // inside StartCoroutine, before any frame.
    host->StartCoroutine(widget->StarAnimationInGame(2, [&] { ++done; }));
    EXPECT_EQ(StarSounds(), std::vector<float>{1});
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    Frames(5);
    EXPECT_EQ(StarSounds(), (std::vector<float>{1, 2}));
    Frames(5);
    EXPECT_EQ(StarSounds(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(done, 0);
    // The callback waits out the last star's half second too, so it runs five frames after the
    // third sound.
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
}

TEST_F(StarManagerTest, LitStarsAreSkippedSilentlyButTakeTheirHalfSecond) {
    widget->SetStars(2);
    host->StartCoroutine(widget->StarAnimationInGame(2, nullptr));
    EXPECT_TRUE(StarSounds().empty());
    // Two lit stars take half a second each, so the third is due on the tenth frame and nothing
    // may sound by the ninth.
    Frames(9);
    EXPECT_TRUE(StarSounds().empty());
    Frame();
    EXPECT_EQ(StarSounds(), std::vector<float>{3});
}

TEST_F(StarManagerTest, BelowZeroOnlyRunsTheCallback) {
    int done = 0;
    // With no index to light, the callback runs within StartCoroutine, without waiting for a
    // frame.
    host->StartCoroutine(widget->StarAnimationInGame(-1, [&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(StarSounds().empty());
}

TEST_F(StarManagerTest, DecreaseHidesFromTheLastDown) {
    widget->SetStars(3);
    host->StartCoroutine(widget->StarAnimationDecrease(1));
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
    Frames(5);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    // Two more seconds change nothing: the animation ends with one star left. Unlike lighting,
    // hiding makes no sound.
    Frames(20);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(recorder->Voices().empty());
}

TEST_F(StarManagerTest, ALitStarSwellsAndReturnsWithinASecond) {
    host->StartCoroutine(widget->StarAnimationInGame(0, nullptr));
    Frames(3);
    EXPECT_NEAR(stars[0]->transform().localScale.x, 1.1f, 1e-5f);
    Frames(7);
    // Compared exactly, because the scale must end at one and not merely close to it.
    EXPECT_EQ(stars[0]->transform().localScale, engine::Vector3(1, 1, 1));
}

TEST_F(StarManagerTest, PausedGameFreezesTheSteps) {
    host->StartCoroutine(widget->StarAnimationInGame(2, nullptr));
    // The first star was lit before time stopped; the waits for the others use game time and never
    // finish.
    engine::Time::SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
}

}  // namespace
