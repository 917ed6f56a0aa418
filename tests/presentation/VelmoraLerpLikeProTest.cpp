/*
 * Runs the lerp routines as coroutines on a host component, steps the clock by fixed frames and
 * records the values and callbacks that arrive. The calls without a delay argument give their
 * first value inside StartCoroutine, while those with one wait for at least one frame, even when
 * the delay is zero. After that a value comes once a frame, measured on the scaled game clock,
 * until the end value is given. Frame counts in the tests often exceed the need, so that a value
 * or callback too many would be noticed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "presentation/VelmoraLerpLikePro.h"

using engine::Vector3;

namespace {

class VelmoraLerpLikeProTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The routines belong to this component, so switching its object off stops them.
        host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    }
    engine::Component* host = nullptr;
    std::vector<float> floats;
    std::vector<Vector3> vectors;
    int callbacks = 0;
};

TEST_F(VelmoraLerpLikeProTest, FloatStartsOneFrameLaterAndStepsAtTheEndOfEachFrame) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.3f, 0.0f, 3.0f, [&](float v) { floats.push_back(v); }, 0.0f));
    EXPECT_TRUE(floats.empty());  // the zero delay lasts until the next frame
    Frame(0.1f);
    // The first value comes when the delay ends and again at the end of that frame.
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 0.0f}));
    // Steps of 0.1 over 0.3 seconds move the value by 1 a frame, giving 1, 2 and 3. The fourth
    // frame is spare and must add nothing, which is why the size stays at 5.
    Frames(4, 0.1f);
    ASSERT_EQ(floats.size(), 5u);
    EXPECT_NEAR(floats[2], 1.0f, 1e-5f);
    EXPECT_NEAR(floats[3], 2.0f, 1e-5f);
    // Compared exactly, unlike the values before it: the end value has to arrive free of the
    // rounding that summed frame times bring.
    EXPECT_EQ(floats[4], 3.0f);
}

TEST_F(VelmoraLerpLikeProTest, FloatWithCallbackWaitsItsDelayThenOneMoreFrame) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.2f, 1.0f, 2.0f, [&](float v) { floats.push_back(v); }, [&] { ++callbacks; }, 0.3f));
    Frames(3, 0.1f);  // the delay ends in the third frame
    EXPECT_TRUE(floats.empty());
    Frame(0.1f);  // the inner zero delay
    EXPECT_EQ(floats, (std::vector<float>{1.0f, 1.0f}));
    // Two frames are enough for the 0.2 seconds; the two spare ones show that the callback is not
    // repeated.
    Frames(4, 0.1f);
    EXPECT_EQ(floats.back(), 2.0f);
    EXPECT_EQ(callbacks, 1);
}

// With no time to spread over, the start value is skipped and the end value comes a single time.
TEST_F(VelmoraLerpLikeProTest, ZeroTimeGivesTheEndValueAtOnce) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.0f, Vector3(1, 2, 3), Vector3(4, 5, 6), [&](Vector3 v) { vectors.push_back(v); }, [&] { ++callbacks; }));
    EXPECT_EQ(vectors, std::vector<Vector3>{Vector3(4, 5, 6)});
    EXPECT_EQ(callbacks, 1);
    // A negative time counts as zero. The frame that follows is needed just for the zero delay of
    // this overload.
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        -1.0f, 0.0f, 9.0f, [&](float v) { floats.push_back(v); }, 0.0f));
    Frame(0.1f);
    EXPECT_EQ(floats, std::vector<float>{9.0f});
}

// The values are the start, the midpoint (5, -5, 2.5) after 0.25 of 0.5 seconds, and the end, so
// three in total however many frames follow.
TEST_F(VelmoraLerpLikeProTest, VectorStartsInTheStartingFrameAndEndsExactly) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.5f, Vector3(0, 0, 0), Vector3(10, -10, 5), [&](Vector3 v) { vectors.push_back(v); }));
    ASSERT_EQ(vectors.size(), 1u);
    EXPECT_EQ(vectors[0], Vector3(0, 0, 0));
    Frame(0.25f);
    EXPECT_NEAR(vectors.back().x, 5.0f, 1e-5f);
    EXPECT_NEAR(vectors.back().y, -5.0f, 1e-5f);
    Frames(3, 0.25f);
    EXPECT_EQ(vectors.back(), Vector3(10, -10, 5));
    EXPECT_EQ(vectors.size(), 3u);
}

TEST_F(VelmoraLerpLikeProTest, PausedClockRepeatsTheValueAndHoldsTheDelay) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        1.0f, Vector3(0, 0, 0), Vector3(1, 0, 0), [&](Vector3 v) { vectors.push_back(v); }, [&] { ++callbacks; }));
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.5f, 0.0f, 1.0f, [&](float v) { floats.push_back(v); }, 0.5f));
    Frame(0.2f);
    engine::Time::SetTimeScale(0.0f);
    // Counted after the clock stops: each of the four paused frames must still deliver a value,
    // and it must stay at the 0.2 reached before.
    const size_t before = vectors.size();
    Frames(4, 0.2f);
    EXPECT_EQ(vectors.size(), before + 4);
    for (size_t i = before; i < vectors.size(); ++i) EXPECT_NEAR(vectors[i].x, 0.2f, 1e-5f);
    EXPECT_TRUE(floats.empty());  // its delay stands still
    EXPECT_EQ(callbacks, 0);
    engine::Time::SetTimeScale(1.0f);
    // The six frames give 1.2 seconds. The vector needs 0.8 more; the float has 0.3 of its delay
    // left and then 0.5 to run, so both can finish.
    Frames(6, 0.2f);
    EXPECT_EQ(vectors.back(), Vector3(1, 0, 0));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(floats.back(), 1.0f);
}

TEST_F(VelmoraLerpLikeProTest, ColourChannelsAreTruncated) {
    std::vector<Color32> colours;
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        1.0f, Color32(0, 0, 0, 255), Color32(255, 255, 255, 255), [&](Color32 c) { colours.push_back(c); }));
    Frame(0.25f);
    Frame(0.25f);
    // Half of 255 is 127.5, which is cut to 127; rounding would give 128.
    EXPECT_EQ(colours.back(), Color32(127, 127, 127, 255));
    Frames(2, 0.25f);
    EXPECT_EQ(colours.back(), Color32(255, 255, 255, 255));
}

TEST_F(VelmoraLerpLikeProTest, FullTurnEndsOnTheStartingOrientation) {
    std::vector<Orientation> turns;
    const Orientation start = Orientation::Euler(0, 0, -30);  // read as 330
    // The vector is a turn added to the start, not a target angle. Halfway to a target of 360
    // would be 345, while half the turn gives 330 + 180 = 510, the same as 150.
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        1.0f, start, Vector3(0, 0, 360), [&](Orientation o) { turns.push_back(o); }, [&] { ++callbacks; }));
    EXPECT_NEAR(turns.back().eulerAngles.z, 330.0f, 1e-4f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_NEAR(turns.back().eulerAngles.z, 150.0f, 1e-3f);  // 330 + 180, one orientation
    Frames(2, 0.25f);
    EXPECT_EQ(turns.back(), start);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(VelmoraLerpLikeProTest, StoppedRoutineGivesNoFinalValueAndNoCallback) {
    host->StartCoroutine(VelmoraLerpLikePro::LerpIEnumerator(
        0.5f, Vector3(0, 0, 0), Vector3(1, 1, 1), [&](Vector3 v) { vectors.push_back(v); }, [&] { ++callbacks; }));
    Frame(0.1f);
    host->gameObject().SetActive(false);
    Frames(10, 0.1f);
    // The two values are the start and the one from the single frame. Deactivating the host ends
    // the routine where it stands, so code that waits for the callback would wait in vain.
    EXPECT_EQ(vectors.size(), 2u);
    EXPECT_NE(vectors.back(), Vector3(1, 1, 1));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(VelmoraLerpLikeProTest, DelayWaitsOnTheGameClock) {
    bool done = false;
    // The flag is a parameter and not a capture because the closure is gone once this statement
    // ends, while the coroutine resumes a frame later. Parameters live in the coroutine frame, and
    // the reference stays valid as done outlives the routine.
    host->StartCoroutine([](bool& flag) -> engine::Routine {
        co_await VelmoraLerpLikePro::Delay(0.0f);
        flag = true;
    }(done));
    EXPECT_FALSE(done);
    Frame(0.1f);
    EXPECT_TRUE(done);
}

}  // namespace
