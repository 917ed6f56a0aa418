// A customer's patience bar: its fill is the share of patience left, its colour the blend from
// the empty to the full colour.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kitchen/TimeBar.h"
#include "kitchen/fixtures/MachineFixture.h"

// Feeds the bar pairs of time left and waiting time and reads the fill and the colour from the
// image beside it. SetTime updates both at once, so no frame is run in between. The object is
// built inactive and switched on last, so the bar already has its image and both colours when it
// becomes active.
class TimeBarTest : public MachineFixture {
protected:
    TimeBar* bar = nullptr;
    engine::Image* image = nullptr;

    void SetUp() override {
        MachineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("OrderTimeImage");
        object->SetActive(false);
        image = object->AddComponent<engine::Image>();
        bar = object->AddComponent<TimeBar>();
        bar->colorEmpty = Color32(200, 0, 40, 255);
        bar->colorFull = Color32(0, 240, 0, 255);
        object->SetActive(true);
    }
    Color32 Shown() const {
        const engine::Color c = image->color;
        // Adding 0.5 rounds to the nearest byte; a channel of 60 stored as 59.9999 would otherwise
        // be read as 59.
        auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return Color32(static_cast<uint8_t>(channel(c.r)), static_cast<uint8_t>(channel(c.g)),
                       static_cast<uint8_t>(channel(c.b)), static_cast<uint8_t>(channel(c.a)));
    }
};

TEST_F(TimeBarTest, FillAndColourFollowTheShareOfPatienceLeft) {
    struct Case {
        float left;
        float fill;
        Color32 colour;
    };
    // The share is cut to 0..1 before it is used, so 30 of 20 counts as 1 and -2 as 0. For 5 of 20
    // it is 0.25: red 200 - 50 = 150, green 0 + 60 = 60, blue 40 - 10 = 30.
    const Case cases[]{
        {20.0f, 1.0f, {0, 240, 0, 255}},
        {5.0f, 0.25f, {150, 60, 30, 255}},   // a quarter of the way from empty to full
        {10.0f, 0.5f, {100, 120, 20, 255}},
        {0.0f, 0.0f, {200, 0, 40, 255}},
        {30.0f, 1.0f, {0, 240, 0, 255}},     // more than the waiting time: full
        {-2.0f, 0.0f, {200, 0, 40, 255}},
    };
    for (const Case& c : cases) {
        bar->SetTime(c.left, 20.0f);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.left;
        EXPECT_EQ(Shown(), c.colour) << c.left;
    }
}

TEST_F(TimeBarTest, ChannelsAreCutToWholeValues) {
    bar->colorEmpty = Color32(0, 0, 0, 255);
    bar->colorFull = Color32(10, 255, 3, 255);
    // A third has no exact float value, yet 255 and 3 must still give 85 and 1 and not fall one
    // short when cut.
    bar->SetTime(1.0f, 3.0f);  // a third: 3.33, 85, 1
    EXPECT_EQ(Shown(), Color32(3, 85, 1, 255));
}

// 0 / 0 is not a number in float, so a waiting time of zero needs its own answer, which is the
// empty bar.
TEST_F(TimeBarTest, AWaitingTimeOfNothingShowsAnEmptyBar) {
    bar->SetTime(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(Shown(), bar->colorEmpty);
}
