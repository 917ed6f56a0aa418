// The frame-rate label: frames over their real seconds, every hundred frames, shown as "0.00".
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RuntimeFixture.h"
#include "devtools/FPSCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// Feeds a frame-rate counter a set number of equally long frames and compares its label with the
// expected text. Each case gives the frame count, the duration and the time scale; the scale is
// set before the frames run, and a scale of 0 must not change the result.
struct RateCase {
    std::string name;
    int frames;
    float seconds;  // each frame's duration
    float timeScale;
    std::string shown;
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class FPSCounterTest : public RuntimeFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FPSCounterTest, TheLabelShowsTheRateOfTheLastHundredFrames) {
    const RateCase& c = GetParam();
    FPSCounter* counter = engine::GameObject::Create("Counter")->AddComponent<FPSCounter>();
    engine::Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.seconds);
    EXPECT_EQ(counter->Text(), c.shown);
}

// The rate is 100 frames over their summed seconds: 100 / (100 * 0.02) gives 50.00. With 250
// frames the label was last renewed at frame 200, and the remaining 50 do not count yet.
INSTANTIATE_TEST_SUITE_P(
    Rates, FPSCounterTest,
    ::testing::Values(RateCase{"HundredFramesInTwoSeconds", 100, 0.02f, 1.0f, "50.00"},
                      RateCase{"NinetyNineFramesShowNothingYet", 99, 0.02f, 1.0f, "0.00"},
                      RateCase{"SixtyAFrameRate", 100, 1.0f / 60.0f, 1.0f, "60.00"},
                      RateCase{"TheLastFullHundredCounts", 250, 0.03f, 1.0f, "33.33"},
                      RateCase{"APausedGameStillDrawsItsFrames", 100, 0.025f, 0.0f, "40.00"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
