/*
 * Checks SimpleTweener and its Tween type, from the easing curves alone up to tweens stepped frame
 * by frame. AddTween reads the start through the getter, passes it to the setter at once and
 * leaves the tween with a shared runner on the TweenHandler object. As frames pass, the runner
 * counts down delays, advances tweens and calls completion callbacks, which may add or remove
 * tweens while the list is being walked. Most tests choose the frame length themselves, so
 * expected values can be worked out by hand. Others cover tweens that end early, through removal,
 * a destroyed target or a scene load.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "presentation/SimpleTween/SimpleTweener.h"
#include "support/CaseName.h"

using namespace SimpleTween;
using engine::Vector3;

namespace {

class SimpleTweenerTest : public PresentationFixture {
protected:
    float value = 0.0f;
    std::vector<float> seen;

    // The field must hold the start value before AddTween, because the getter reads it from there.
    // The lambdas write to the fixture, so two tweens from this helper running together would
    // overwrite each other's value.
    std::shared_ptr<Tween> FloatTween(float from, float to, float duration) {
        value = from;
        return SimpleTweener::AddTween<float>(
            [this] { return value; },
            [this](float v) {
                value = v;
                seen.push_back(v);
            },
            to, duration);
    }
};

// ---------------------------------------------------------------- easing

const char* CurveName(Easing ease) {
    // There is no default label, so the compiler can warn about a missing enumerator. A value
    // outside the enum, such as Easing(99), reaches the return after the switch.
    switch (ease) {
        case Easing::EaseLinear: return "linear";
        case Easing::EaseIn: return "in";
        case Easing::EaseOut: return "out";
        case Easing::EaseInOut: return "in and out";
        case Easing::EaseInBack: return "in back";
        case Easing::EaseOutBack: return "out back";
        case Easing::EaseKick: return "kick";
    }
    return "unknown";
}

struct EaseCase {
    Easing ease;
    float t;
    float blend;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case with it
    // instead of dumping raw bytes.
    friend void PrintTo(const EaseCase& c, std::ostream* os) { *os << CurveName(c.ease) << " at " << c.t; }
};
class EasingTest : public ::testing::TestWithParam<EaseCase> {};

// SetValue does nothing, so CalcEase can be tested without a target, a setter or a runner.
class Probe : public Tween {
public:
    void SetValue(float) override {}
};

TEST_P(EasingTest, CurveAtPoint) {
    Probe tween;
    tween.Ease(GetParam().ease);
    EXPECT_NEAR(tween.CalcEase(GetParam().t), GetParam().blend, 1e-6f)
        << int(GetParam().ease) << " at " << GetParam().t;
}

// The figures match simple formulas. In is t cubed and Out is 1 - (1 - t) cubed, so 0.25 gives
// 0.015625 and 0.578125; InOut is t * t * (3 - 2t). InBack is t * t * (2.7t - 1.7), lowest at
// about t = 0.42, and OutBack mirrors it as 1 - InBack(1 - t), which puts its peak near 0.58. Kick
// reaches 1 at 0.3 and is back at 0 when t is 1. The value outside the enum behaves as linear.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTest,
    ::testing::Values(EaseCase{Easing::EaseLinear, 0.0f, 0.0f}, EaseCase{Easing::EaseLinear, 0.25f, 0.25f},
                      EaseCase{Easing::EaseLinear, 1.0f, 1.0f}, EaseCase{Easing::EaseIn, 0.25f, 0.015625f},
                      EaseCase{Easing::EaseIn, 0.5f, 0.125f}, EaseCase{Easing::EaseIn, 1.0f, 1.0f},
                      EaseCase{Easing::EaseOut, 0.25f, 0.578125f}, EaseCase{Easing::EaseOut, 0.5f, 0.875f},
                      EaseCase{Easing::EaseOut, 1.0f, 1.0f}, EaseCase{Easing::EaseInOut, 0.25f, 0.15625f},
                      EaseCase{Easing::EaseInOut, 0.5f, 0.5f}, EaseCase{Easing::EaseInOut, 1.0f, 1.0f},
                      EaseCase{Easing::EaseInBack, 0.5f, -0.0875f}, EaseCase{Easing::EaseInBack, 0.42f, -0.0998424f},
                      EaseCase{Easing::EaseInBack, 1.0f, 1.0f}, EaseCase{Easing::EaseOutBack, 0.0f, 0.0f},
                      EaseCase{Easing::EaseOutBack, 0.5f, 1.0875f}, EaseCase{Easing::EaseOutBack, 0.58f, 1.0998424f},
                      EaseCase{Easing::EaseOutBack, 1.0f, 1.0f}, EaseCase{Easing::EaseKick, 0.0f, 0.0f},
                      EaseCase{Easing::EaseKick, 0.15f, 0.875f}, EaseCase{Easing::EaseKick, 0.3f, 1.0f},
                      EaseCase{Easing::EaseKick, 0.65f, 0.5f}, EaseCase{Easing::EaseKick, 1.0f, 0.0f},
                      EaseCase{Easing(99), 0.37f, 0.37f}),
    CaseName());

// ---------------------------------------------------------------- making and stepping

TEST_F(SimpleTweenerTest, AddTweenAppliesTheStartAtOnceAndUsesTheDefaults) {
    auto tween = SimpleTweener::AddTween<int>([] { return 7; }, [this](int v) { value = float(v); }, 9, 2.0f);
    ASSERT_TRUE(tween);
    EXPECT_EQ(value, 7.0f);  // a fixed getter makes the property jump
    EXPECT_EQ(tween->duration, 2.0f);
    EXPECT_EQ(tween->ease, Easing::EaseOut);
    EXPECT_EQ(tween->delay, 0.0f);
    EXPECT_FALSE(tween->useRealTime);
    // The first AddTween creates the runner, so no test has to set one up.
    engine::GameObject* handler = engine::FindGameObject("TweenHandler");
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetComponent<SimpleTweener>(), SimpleTweener::instance.Get());
}

TEST_F(SimpleTweenerTest, ChainedSettingsReplaceEarlierOnesAndReturnTheTween) {
    int calls = 0;
    auto tween = FloatTween(0, 1, 1);
    // Every setter returns the same tween by reference and the later call wins: the delay ends as
    // 0.5, not as the sum 2.5.
    Tween& chained = tween->Ease(Easing::EaseIn).Ease(Easing::EaseLinear).Delay(2).Delay(0.5f).UseRealTime(true).OnCompleted(
        [&] { ++calls; });
    EXPECT_EQ(&chained, tween.get());
    EXPECT_EQ(tween->ease, Easing::EaseLinear);
    EXPECT_EQ(tween->delay, 0.5f);
    EXPECT_TRUE(tween->useRealTime);
    ASSERT_TRUE(bool(tween->Callback()));
    tween->Callback()();
    EXPECT_EQ(calls, 1);
}

TEST_F(SimpleTweenerTest, FloatTweenEndsExactlyOnItsEndValueAndLeavesTheList) {
    int completions = 0;
    FloatTween(10, 20, 0.5f)->Ease(Easing::EaseLinear).OnCompleted([&] { ++completions; });
    // Ten units in 0.5 s are 2 per frame: 18 after four frames, 20 after five. The end is compared
    // exactly, so the last step may leave no rounding error.
    Frames(4, 0.1f);
    EXPECT_NEAR(value, 18.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    Frame(0.1f);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SimpleTweener::instance->activeTweens, 0);
    // A finished tween must call neither its callback nor its setter again, which is why seen
    // stays at six entries.
    Frames(3, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seen.size(), 6u);  // the start value and five steps
}

TEST_F(SimpleTweenerTest, DurationOfZeroOrLessIsOneHundredthOfASecond) {
    for (float duration : {0.0f, -3.0f}) {
        auto tween = FloatTween(0, 5, duration);
        EXPECT_EQ(tween->duration, 0.01f);
        // One frame of 0.01 s finishes the tween, so the next pass of the loop has value to
        // itself.
        Frame(0.01f);
        EXPECT_TRUE(tween->IsComplete());
        EXPECT_EQ(value, 5.0f);
    }
}

TEST_F(SimpleTweenerTest, DelayCountsDownWithoutCarryingTheRemainder) {
    auto tween = FloatTween(0, 1, 1.0f);
    tween->Ease(Easing::EaseLinear).Delay(0.5f);
    // Each 0.2 s frame comes off the delay of 0.5. The third overshoots by 0.1 s, and that time is
    // lost: the fourth frame brings the value to 0.2, not 0.3.
    const std::vector<float> delays = {0.3f, 0.1f, -0.1f};
    for (float left : delays) {
        Frame(0.2f);
        EXPECT_NEAR(tween->delay, left, 1e-6f);
        EXPECT_EQ(value, 0.0f);
        EXPECT_EQ(tween->t, 0.0f);
    }
    Frame(0.2f);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
}

TEST_F(SimpleTweenerTest, IntTweenTruncatesAndEndsOnItsEndValue) {
    int shown = -1;
    auto tween = SimpleTweener::AddTween<int>([] { return 0; }, [&](int v) { shown = v; }, 100, 1.0f);
    tween->Ease(Easing::EaseLinear);
    EXPECT_EQ(shown, 0);
    // 55.5 is cut to 55, where rounding would show 56. Three more frames reach 1.11 s, past the
    // duration, and the value stops at 100.
    Frames(3, 0.185f);  // t = 0.555
    EXPECT_EQ(shown, 55);
    Frames(3, 0.185f);
    EXPECT_EQ(shown, 100);
}

TEST_F(SimpleTweenerTest, ScaleKickPeaksAtThirtyPercentAndEndsOnItsStart) {
    auto* item = engine::GameObject::Create("Star");
    // This refers into the item's transform, and both lambdas use it, so the item has to stay
    // alive while the tween runs.
    auto& scale = item->transform().localScale;
    SimpleTweener::AddTween<Vector3>([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3(1.1f, 1.1f, 1.1f),
                                     0.2f)
        ->Ease(Easing::EaseKick);
    // Three frames of 0.02 s are 0.3 of the duration, the top of the kick curve, so the scale is
    // at the end value. After ten frames the blend is 0 again, which restores the start.
    Frames(3, 0.02f);
    EXPECT_NEAR(scale.x, 1.1f, 1e-5f);
    Frames(7, 0.02f);
    EXPECT_EQ(scale, Vector3(1, 1, 1));
}

TEST_F(SimpleTweenerTest, EveryValueKindBlendsComponentwise) {
    engine::Vector2 v2;
    engine::Color colour;
    SimpleTweener::AddTween<engine::Vector2>([] { return engine::Vector2(0, 10); }, [&](engine::Vector2 v) { v2 = v; },
                                             engine::Vector2(10, 0), 1.0f)
        ->Ease(Easing::EaseLinear);
    SimpleTweener::AddTween<engine::Color>([] { return engine::Color(1, 1, 1, 1); }, [&](engine::Color c) { colour = c; },
                                           engine::Color(0, 0.5f, 1, 0), 1.0f)
        ->Ease(Easing::EaseLinear);
    // A quarter of the way, each component has covered a quarter of its own distance: red from 1
    // to 0 reads 0.75, green from 1 to 0.5 reads 0.875, and blue, the same at both ends, stays
    // put.
    Frame(0.25f);
    EXPECT_NEAR(v2.x, 2.5f, 1e-6f);
    EXPECT_NEAR(v2.y, 7.5f, 1e-6f);
    EXPECT_NEAR(colour.r, 0.75f, 1e-6f);
    EXPECT_NEAR(colour.g, 0.875f, 1e-6f);
    EXPECT_NEAR(colour.b, 1.0f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-6f);
}

TEST_F(SimpleTweenerTest, PausedGameStopsGameTimeTweensButNotRealTimeOnes) {
    float menu = 0.0f;
    auto game = FloatTween(0, 1, 1.0f);
    game->Ease(Easing::EaseLinear);
    auto delayed = SimpleTweener::AddTween<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    delayed->Delay(0.5f);
    auto fade = SimpleTweener::AddTween<float>([] { return 0.0f; }, [&](float v) { menu = v; }, 1.0f, 0.5f);
    fade->Ease(Easing::EaseLinear).UseRealTime(true);
    // A time scale of 0 holds back both the progress of game-time tweens and their delays. The
    // real-time fade runs on: 0.3 s of its 0.5 s gives 0.6.
    engine::Time::SetTimeScale(0.0f);
    Frames(3, 0.1f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(game->t, 0.0f);
    EXPECT_EQ(delayed->delay, 0.5f);
    EXPECT_NEAR(menu, 0.6f, 1e-6f);
    Frames(2, 0.1f);
    EXPECT_TRUE(fade->IsComplete());
    engine::Time::SetTimeScale(1.0f);
    // The 0.5 s spent paused are not caught up: this frame brings the value to 0.1, not 0.6.
    Frame(0.1f);
    EXPECT_NEAR(value, 0.1f, 1e-6f);
}

// ---------------------------------------------------------------- callbacks during the walk

TEST_F(SimpleTweenerTest, TweenAddedByACallbackStepsInTheSameFrame) {
    float second = 0.0f;
    std::shared_ptr<Tween> added;
    FloatTween(0, 1, 0.1f)->OnCompleted([&] {
        added = SimpleTweener::AddTween<float>([] { return 0.0f; }, [&](float v) { second = v; }, 1.0f, 1.0f);
        added->Ease(Easing::EaseLinear);
    });
    // This frame finishes the first tween, and its callback adds another while the list is being
    // walked. The walk still reaches the newcomer before the frame ends.
    Frame(0.1f);
    ASSERT_TRUE(added);
    EXPECT_NEAR(second, 0.1f, 1e-6f);  // stepped once with the same frame time
    EXPECT_EQ(SimpleTweener::instance->activeTweens, 1);
}

struct RemovalCase {
    const char* name;
    int removedByCallback;  // index of the tween the callback of tween 1 removes (-1: none)
    // Expected setter calls by tween index, without the one made for the start value.
    std::vector<int> stepsAfterOneFrame;
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};
class CallbackRemovalTest : public SimpleTweenerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(CallbackRemovalTest, NoOtherTweenIsSkippedOrDropped) {
    // Four tweens; tween 1 completes in the first frame and its callback removes one of them.
    std::vector<int> steps(4, 0);
    std::vector<std::shared_ptr<Tween>> tweens;
    for (int i = 0; i < 4; ++i) {
        tweens.push_back(SimpleTweener::AddTween<float>([] { return 0.0f; }, [&steps, i](float) { ++steps[size_t(i)]; },
                                                        1.0f, i == 1 ? 0.05f : 1.0f));
        steps[size_t(i)] = 0;  // the start value does not count
    }
    const int removed = GetParam().removedByCallback;
    // Tween 1 lasts 0.05 s, less than one frame, so its callback runs in the middle of the first
    // walk. An erase that shifted the list at that moment could make the walk pass over a
    // neighbour.
    tweens[1]->OnCompleted([&] {
        if (removed >= 0) SimpleTweener::RemoveTween(tweens[size_t(removed)]);
    });
    Frame(0.1f);
    EXPECT_EQ(steps, GetParam().stepsAfterOneFrame) << GetParam().name;
    Frame(0.1f);
    // Tween 1 is left out because it has completed. The others take exactly one more step unless
    // the callback removed them.
    for (int i : {0, 2, 3}) {
        const bool gone = i == removed;
        EXPECT_EQ(steps[size_t(i)], GetParam().stepsAfterOneFrame[size_t(i)] + (gone ? 0 : 1)) << i;
    }
}

// Only removing the next tween changes the first frame: tween 2 is gone before its turn and stays
// at 0. Tween 0 has already taken its step by then, and tween 1 is finishing anyway.
INSTANTIATE_TEST_SUITE_P(Cases, CallbackRemovalTest,
                         ::testing::Values(RemovalCase{"none", -1, {1, 1, 1, 1}},
                                           RemovalCase{"an earlier tween", 0, {1, 1, 1, 1}},
                                           RemovalCase{"its own tween", 1, {1, 1, 1, 1}},
                                           RemovalCase{"the next tween", 2, {1, 1, 0, 1}}),
                         CaseName());

TEST_F(SimpleTweenerTest, RemoveTweenDropsWithoutCallbackAndIgnoresTheRest) {
    SimpleTweener::RemoveTween(nullptr);  // no runner yet
    int completions = 0;
    auto tween = FloatTween(0, 1, 0.2f);
    tween->OnCompleted([&] { ++completions; });
    Frame(0.1f);
    // Removing the tween again, or passing an empty pointer, has no effect. The tween is dropped
    // half way through its 0.2 s; the three frames that follow would have finished it, so zero
    // completions show that removal skips the callback.
    SimpleTweener::RemoveTween(tween);
    SimpleTweener::RemoveTween(tween);
    SimpleTweener::RemoveTween(std::shared_ptr<Tween>());
    const float frozen = value;
    Frames(3, 0.1f);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completions, 0);
}

TEST_F(SimpleTweenerTest, UnsupportedTypeIsLoggedAndNotMade) {
    struct Opaque {};
    bool asked = false;
    auto tween = SimpleTweener::AddTween<Opaque>(
        [&] {
            asked = true;
            return Opaque{};
        },
        [](Opaque) {}, Opaque{}, 1.0f);
    EXPECT_EQ(tween, nullptr);
    // An unsupported type is turned away before the getter is called.
    EXPECT_FALSE(asked);
    ASSERT_EQ(Logs().Entries().size(), 1u);
    // rfind with position 0 can match only at the start of the line, so a result of 0 means the
    // line begins with this text. The type name is merely searched for, which allows extra
    // characters around it.
    EXPECT_EQ(Logs().Entries()[0].line.rfind("Tween type not supported ", 0), 0u);
    EXPECT_NE(Logs().Entries()[0].line.find("Opaque"), std::string::npos);
    EXPECT_TRUE(SimpleTweener::instance);  // the runner made on the way remains
}

TEST_F(SimpleTweenerTest, TweenOfADestroyedTargetIsDropped) {
    auto* star = engine::GameObject::Create("Star");
    int completions = 0;
    int sets = 0;
    // The last argument ties the tween to star. After the destruction, five frames would be enough
    // to finish the 0.3 s tween, yet neither setter nor callback runs again and the tween leaves
    // the list.
    SimpleTweener::AddTween<float>([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.3f, star)
        ->OnCompleted([&] { ++completions; });
    Frame(0.1f);
    engine::Destroy(star);
    Frames(5, 0.1f);
    EXPECT_EQ(sets, 2);  // the start value and one step
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(SimpleTweener::instance->activeTweens, 0);
}

TEST_F(SimpleTweenerTest, SceneLoadEndsRunningTweensSilentlyAndTheNextAddMakesANewRunner) {
    // An empty scene is enough: loading it removes the old scene's objects, the runner among them.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    int oldCompletions = 0;
    FloatTween(0, 1, 0.3f)->OnCompleted([&] { ++oldCompletions; });
    Frame(0.1f);
    auto* oldRunner = SimpleTweener::instance.Get();
    engine::SceneManager::LoadScene("Next");
    Frames(5, 0.1f);
    EXPECT_EQ(oldCompletions, 0);
    // The reference reads as empty once its runner is destroyed, and the next AddTween fills it
    // again.
    EXPECT_FALSE(SimpleTweener::instance);
    FloatTween(0, 1, 0.3f);
    ASSERT_TRUE(SimpleTweener::instance);
    EXPECT_NE(engine::FindGameObject("TweenHandler"), nullptr);
    (void)oldRunner;
}

}  // namespace
