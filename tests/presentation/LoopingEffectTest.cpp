/*
 * Steps repeating effects and slide-ins with short frames and checks scale, rotation or position
 * at chosen times. A test usually adds one component to a bare object, since most effects start on
 * their own once active, and then reads the transform. Expected times are the frame count times
 * the frame length, with a margin where a change can fall between two frames. Several tests also
 * switch the effect off halfway and expect the object back at its rest, so that an interrupted
 * effect leaves no trace. ObjectSliderTest extends the fixture with a window that starts inactive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "presentation/AnimateRectTransform.h"
#include "presentation/KickEffect.h"
#include "presentation/LoadingKickEffect.h"
#include "presentation/LoadingKickEffectManager.h"
#include "presentation/ObjectSlider.h"
#include "presentation/PickleTransformAnimator.h"
#include "presentation/RandomMovement.h"
#include "presentation/Rotater.h"
#include "presentation/Shaker.h"
#include "presentation/ShineEffect.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class LoopingEffectTest : public PresentationFixture {
protected:
    float ScaleOf(GameObject* go) const { return go->transform().localScale.x; }
};

TEST_F(LoopingEffectTest, KickEffectPulsesEveryTwoRealSeconds) {
    auto* go = GameObject::Create("Button");
    go->AddComponent<KickEffect>();
    Frames(3, 0.03f);
    EXPECT_NEAR(ScaleOf(go), 1.3f, 1e-4f);  // the peak 0.09 s in
    Frames(7, 0.03f);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));  // back after 0.3 s
    std::vector<int> starts;  // frames at which a pulse begins to swell
    bool swelling = false;
    // Ten frames have already run, so numbering from 11 makes frame x 0.03 the time since the
    // component was added.
    for (int frame = 11; frame <= 170; ++frame) {  // up to 5.1 s
        Frame(0.03f);
        const bool now = ScaleOf(go) > 1.01f;
        // Records only the upward crossing of 1.01, so one pulse counts once however many frames
        // it stays large.
        if (now && !swelling) starts.push_back(frame);
        swelling = now;
    }
    ASSERT_EQ(starts.size(), 2u);  // at 2 s and 4 s
    // The margin is a little over two frames, because a pulse is noticed only at the end of a
    // frame in which it has passed 1.01.
    EXPECT_NEAR(float(starts[0]) * 0.03f, 2.0f, 0.07f);
    EXPECT_NEAR(float(starts[1] - starts[0]) * 0.03f, 2.0f, 0.07f);
}

TEST_F(LoopingEffectTest, KickEffectDisabledRestsAtFullSize) {
    auto* go = GameObject::Create("Button");
    auto* kick = go->AddComponent<KickEffect>();
    // Stops at 0.06 s, while the button is still swelling, so the full size below must come from
    // the disabling itself.
    Frames(3, 0.02f);
    kick->SetEnabled(false);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
    // Four seconds, long enough for further pulses at 2 s and 4 s if the loop had survived.
    Frames(200, 0.02f);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
}

TEST_F(LoopingEffectTest, PausedGameStartsKicksThatStandStill) {
    auto* go = GameObject::Create("Button");
    engine::Time::SetTimeScale(0.0f);
    go->AddComponent<KickEffect>();
    // Six real seconds at time scale 0: pulses are started by real time but grow by scaled time,
    // so the scale does not move. Once the scale is back at 1, a single 0.05 s frame is enough to
    // make the button swell.
    Frames(60, 0.1f);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
    engine::Time::SetTimeScale(1.0f);
    Frame(0.05f);
    EXPECT_GT(ScaleOf(go), 1.0f);
}

TEST_F(LoopingEffectTest, LoadingDotsKickInTurnWithAnEmptyStep) {
    auto* row = GameObject::Create("Loading");
    std::vector<GameObject*> dots;
    for (int i = 0; i < 3; ++i) {
        dots.push_back(GameObject::Create("Dot", row));
        dots.back()->AddComponent<LoadingKickEffect>();
    }
    // Added once the three dots and their effects are in place under the row.
    row->AddComponent<LoadingKickEffectManager>();
    std::vector<std::vector<int>> firstPeak(3);
    for (int frame = 1; frame <= 50; ++frame) {  // 1 s of 0.02 s frames
        Frame(0.02f);
        for (int d = 0; d < 3; ++d)
            if (ScaleOf(dots[size_t(d)]) > 1.299f) firstPeak[size_t(d)].push_back(frame);
    }
    // Kicks at 0, 0.2, 0.4 s and again from 0.8 s; a peak is 0.09 s (5 frames) in.
    ASSERT_EQ(firstPeak[0].size(), 2u);
    // The second dot's next kick would start at 1.0 s, just where the loop ends, so only the first
    // dot peaks twice.
    ASSERT_EQ(firstPeak[1].size(), 1u);
    ASSERT_EQ(firstPeak[2].size(), 1u);
    EXPECT_EQ(firstPeak[1][0] - firstPeak[0][0], 10);  // 0.2 s apart
    EXPECT_EQ(firstPeak[2][0] - firstPeak[0][0], 20);
    // Four steps of 0.2 s make a round of 0.8 s, or 40 frames of 0.02 s, although there are three
    // dots; the fourth step kicks nothing.
    EXPECT_EQ(firstPeak[0][1] - firstPeak[0][0], 40);  // the row again after 0.8 s
    row->SetActive(false);
    for (auto* dot : dots) EXPECT_EQ(dot->transform().localScale, Vector3(1, 1, 1));
}

TEST_F(LoopingEffectTest, ShineTwinklesWithinItsRanges) {
    auto* go = GameObject::Create("Shine");
    go->AddComponent<ShineEffect>();
    float lowest = 1.0f, highest = 1.0f;
    for (int i = 0; i < 400; ++i) {
        Frame(0.02f);
        lowest = std::min(lowest, ScaleOf(go));
        highest = std::max(highest, ScaleOf(go));
    }
    EXPECT_GE(lowest, 0.1f);
    EXPECT_LE(highest, 1.3f + 1e-5f);
    // The twinkle is random, so no exact size can be expected. Without this check an effect that
    // did nothing would also stay within both bounds.
    EXPECT_TRUE(lowest < 0.99f || highest > 1.01f);
    go->SetActive(false);
    EXPECT_EQ(go->transform().localScale, Vector3(1, 1, 1));
}

TEST_F(LoopingEffectTest, PickleShakeGoesOutAcrossAndBackThenStopsOnItsRotation) {
    auto* jar = GameObject::Create("Jar");
    jar->transform().localRotationZ = 0.0f;
    auto* shake = jar->AddComponent<PickleTransformAnimator>();
    shake->rotationVal = 10.0f;
    shake->StartSpriteAnimation();
    // Wrap brings the angle into one turn, so a swing to -10 degrees reads as 350.
    auto z = [&] { return Orientation::Wrap(jar->transform().rotationZ()); };
    Frames(5, 0.01f);
    EXPECT_NEAR(z(), 350.0f, 1e-3f);  // -10 after 0.05 s
    // The swing across takes 0.1 s, or ten frames; the eleventh makes sure that this leg has
    // finished.
    Frames(11, 0.01f);
    EXPECT_NEAR(z(), 10.0f, 1e-3f);  // +10 after 0.1 s more
    Frames(5, 0.01f);
    EXPECT_NEAR(z(), 0.0f, 1e-3f);
    // 0.08 s into the new round, whose second leg runs from 0.05 s to 0.15 s, so the jar is tilted
    // when it is stopped.
    Frames(8, 0.01f);  // in the middle of the next round's second leg
    shake->StopSpriteAnimation();
    EXPECT_EQ(jar->transform().rotationZ(), 0.0f);
    Frames(10, 0.01f);
    EXPECT_EQ(jar->transform().rotationZ(), 0.0f);
}

TEST_F(LoopingEffectTest, ShakerRunsWhileEnabledWithLegsOfOneOverSpeed) {
    auto* tag = GameObject::Create("Tag");
    // Kept inactive until rotationVal is set, because the shake begins on activation.
    tag->SetActive(false);
    auto* shaker = tag->AddComponent<Shaker>();
    shaker->rotationVal = 10.0f;
    EXPECT_EQ(shaker->speed, 0.1f);
    tag->SetActive(true);
    // One leg lasts 1 / 0.1 = 10 s, so 5 s is halfway to -10 degrees: -5, which reads as 355.
    Frames(50, 0.1f);  // half the first leg
    EXPECT_NEAR(Orientation::Wrap(tag->transform().rotationZ()), 355.0f, 1e-2f);
    tag->SetActive(false);
    EXPECT_EQ(tag->transform().rotationZ(), 0.0f);
}

TEST_F(LoopingEffectTest, RotaterTurnsADegreeEachStep) {
    auto* go = GameObject::Create("Wheel");
    auto* rotater = go->AddComponent<Rotater>();
    EXPECT_EQ(go->transform().localRotationZ, 1.0f);  // the first step at once
    Frames(9, 0.02f);
    // One degree from the step at creation plus nine from the nine frames. Pausing and disabling
    // both stop the turning, but neither resets the angle.
    EXPECT_EQ(go->transform().localRotationZ, 10.0f);
    engine::Time::SetTimeScale(0.0f);
    Frames(9, 0.02f);
    EXPECT_EQ(go->transform().localRotationZ, 10.0f);
    engine::Time::SetTimeScale(1.0f);
    rotater->SetEnabled(false);
    Frames(9, 0.02f);
    EXPECT_EQ(go->transform().localRotationZ, 10.0f);
}

TEST_F(LoopingEffectTest, RandomMovementEasesOntoAPointOfTheScreen) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto* go = GameObject::Create("Cloud");
    go->transform().SetPosition(Vector3(50, 50, 0));
    auto* drift = go->AddComponent<RandomMovement>();
    drift->velocidadMax = 0.5f;
    Frame();  // Start picks the target
    // The target is random, so it is converted to screen pixels and checked against the camera's
    // size. It can be read only after the first frame, when Start has set it.
    const Vector3 screen = camera->WorldToScreenPoint(drift->target);
    EXPECT_GE(screen.x, -0.01f);
    EXPECT_LE(screen.x, float(camera->pixelWidth()) + 0.01f);
    EXPECT_GE(screen.y, -0.01f);
    EXPECT_LE(screen.y, float(camera->pixelHeight()) + 0.01f);
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, drift->target.x, 1e-3f);
    EXPECT_NEAR(go->transform().position().y, drift->target.y, 1e-3f);
}

class ObjectSliderTest : public LoopingEffectTest {
protected:
    void SetUp() override {
        LoopingEffectTest::SetUp();
        window = GameObject::Create("ObjectSlider");
        engine::RectTransform::Ensure(*window).sizeDelta = Vector2(400, 50);
        auto* moving = GameObject::Create("MovingAd", window);
        auto& rect = engine::RectTransform::Ensure(*moving);
        rect.sizeDelta = Vector2(200, 50);
        text = moving;
        // Deactivated before the slider is added, so that slidingObject is already set when Enable
        // wakes the component and it computes its points from it.
        window->SetActive(false);
        slider = window->AddComponent<ObjectSlider>();
        slider->slidingObject = &rect;
    }
    void Enable() {
        window->SetActive(true);  // wakes: the points are computed
    }
    Vector3 At() const { return text->transform().localPosition; }
    GameObject* window = nullptr;
    GameObject* text = nullptr;
    ObjectSlider* slider = nullptr;
};

TEST_F(ObjectSliderTest, FirstPassTakesTenSecondsThenTwentyFromTheRightEdge) {
    Enable();
    const Vector3 end = slider->endPoint;
    EXPECT_NEAR(end.x, 0.5f - 520.0f, 1e-3f);
    // Five seconds of the ten-second first pass: halfway from 0 to -519.5 is about -259.75.
    Frames(50);
    EXPECT_NEAR(At().x, end.x * 0.5f, 0.5f);
    // Frame 101 in all, one beyond the ten seconds, so rounding in the summed frame times cannot
    // leave the text short of the end.
    Frames(51);
    EXPECT_NEAR(At().x, end.x, 1e-3f);  // arrived, and rests one frame
    Frame();
    EXPECT_EQ(At(), slider->secondStartPoint);
    // Ten seconds into a pass of twenty, hence half the way. The second pass starts from
    // secondStartPoint and not from the text's original place.
    Frames(100);
    const float halfway = slider->secondStartPoint.x + (end.x - slider->secondStartPoint.x) * 0.5f;
    EXPECT_NEAR(At().x, halfway, 1.0f);
}

TEST_F(ObjectSliderTest, DisablingPutsTheTextBackAndTheNextPassIsTheFirstAgain) {
    Enable();
    // Eleven seconds, so the ten-second first pass is over. Disabling here has to undo both the
    // position and the firstRound flag.
    Frames(110);  // into the second pass
    EXPECT_FALSE(slider->firstRound);
    window->SetActive(false);
    EXPECT_EQ(At(), Vector3(0, 0, 0));
    EXPECT_TRUE(slider->firstRound);
    window->SetActive(true);
    // If firstRound had stayed false, the text would now be a quarter of the way through a
    // twenty-second pass from the right edge.
    Frames(50);
    EXPECT_NEAR(At().x, slider->endPoint.x * 0.5f, 0.5f);  // the 10 s pass from (0, 0, 0)
}

TEST_F(LoopingEffectTest, SlideInWithNoTimeArrivesWithinOneFrame) {
    auto* panel = GameObject::Create("Panel");
    auto& rect = engine::RectTransform::Ensure(*panel);
    auto* slide = panel->AddComponent<AnimateRectTransform>();
    slide->startPosition = Vector2(-300, 0);
    slide->finalPosition = Vector2(0, 20);
    slide->duration = 0.0f;
    Frame(0.02f);  // Start, then the runner's first step
    Frame(0.02f);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 20));
}

TEST_F(LoopingEffectTest, SlideInEasesOutFromItsStart) {
    auto* panel = GameObject::Create("Panel");
    auto& rect = engine::RectTransform::Ensure(*panel);
    auto* slide = panel->AddComponent<AnimateRectTransform>();
    slide->startPosition = Vector2(-100, 0);
    slide->finalPosition = Vector2(0, 0);
    slide->duration = 1.0f;
    Frame();
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-100, 0));
    Frames(5);
    // The distance left after half the time is 0.5 cubed, or 0.125, so 12.5 of the 100 units
    // remain.
    EXPECT_NEAR(rect.anchoredPosition().x, -100.0f * 0.125f, 1e-3f);  // ease-out at half time
    // Eleven frames after the start for a slide of ten; the extra one absorbs rounding so the end
    // can be compared exactly.
    Frames(6);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
}

}  // namespace
