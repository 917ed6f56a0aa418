#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

using namespace engine;

namespace {

struct Case {
    int windowW, windowH;
    float scale;
    ScreenRect viewport;
    Vector2 windowPoint;
    Vector2 referencePoint;
};

TEST(LetterboxTest, MapsWindowPointsIntoTheReferenceArea) {
    const Case cases[] = {
        // Same size: no bars.
        {1920, 1080, 1.0f, {0, 0, 1920, 1080}, {960, 540}, {960, 540}},
        // Half size, same shape.
        {960, 540, 0.5f, {0, 0, 960, 540}, {480, 270}, {960, 540}},
        // Taller window: bars above and below.
        {1280, 1024, 2.0f / 3.0f, {0, 152, 1280, 720}, {640, 152}, {960, 0}},
        // Wider window: bars left and right.
        {2560, 1080, 1.0f, {320, 0, 1920, 1080}, {320 + 1919, 1079}, {1919, 1079}},
        // A 4:3 window, the bottom-right corner of the picture.
        {800, 600, 800.0f / 1920.0f, {0, 75, 800, 450}, {800, 525}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.windowW << "x" << c.windowH);
        Letterbox box(c.windowW, c.windowH);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_FLOAT_EQ(box.Viewport().x, c.viewport.x);
        EXPECT_FLOAT_EQ(box.Viewport().y, c.viewport.y);
        EXPECT_FLOAT_EQ(box.Viewport().w, c.viewport.w);
        EXPECT_FLOAT_EQ(box.Viewport().h, c.viewport.h);
        Vector2 ref = box.ToReference(c.windowPoint);
        EXPECT_NEAR(ref.x, c.referencePoint.x, 1e-3f);
        EXPECT_NEAR(ref.y, c.referencePoint.y, 1e-3f);
        Vector2 back = box.ToWindow(ref);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3f);
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3f);
    }
}

TEST(LetterboxTest, PointsOnTheBarsFallOutsideTheReferenceArea) {
    Letterbox tall(1280, 1024);  // bars of 152 px above and below
    EXPECT_LT(tall.ToReference({640, 10}).y, 0.0f);
    EXPECT_GT(tall.ToReference({640, 1010}).y, 1080.0f);
    Letterbox wide(2560, 1080);  // bars of 320 px left and right
    EXPECT_LT(wide.ToReference({100, 500}).x, 0.0f);
    EXPECT_GT(wide.ToReference({2500, 500}).x, 1920.0f);
}

TEST(LetterboxTest, OddSizesKeepWholePixelBars) {
    Letterbox box(1001, 777);
    const ScreenRect& v = box.Viewport();
    EXPECT_EQ(v.x, float(int(v.x)));
    EXPECT_EQ(v.y, float(int(v.y)));
    EXPECT_LE(v.x + v.w, 1001.0f);
    EXPECT_LE(v.y + v.h, 777.0f);
    Letterbox degenerate(0, 0);  // a window being created or minimised
    EXPECT_GT(degenerate.Scale(), 0.0f);
}

}  // namespace
