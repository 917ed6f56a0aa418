// Canvases scaled from the 1920 x 1080 reference to the window, and the camera's mapping.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

class CanvasScalerTest : public UiFixture {
protected:
    // Leaves the reference resolution at the scaler's default, which the expected values take to
    // be 1920 x 1080.
    GameObject* MakeScaledCanvas(float match, CanvasScaler::ScreenMatchMode mode) {
        GameObject* c = MakeCanvas("Canvas");
        auto* scaler = c->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        scaler->screenMatchMode = mode;
        return c;
    }
};

// A window, the scaler's settings and the result: the scale factor and the canvas size in
// reference units.
struct ScaleCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
    Vector2 canvasSize;
};

TEST_F(CanvasScalerTest, ScaleFactorTable) {
    using M = CanvasScaler::ScreenMatchMode;
    // The canvas size is the window divided by the scale. For 1440 x 1080 the ratios are 1440 /
    // 1920 = 0.75 and 1080 / 1080 = 1. Matching the width takes 0.75 and gives a height of 1080 /
    // 0.75 = 1440. Expand takes the smaller ratio, so the whole layout fits; Shrink takes the
    // larger one. At 3840 x 2160 both are 2, so a match of 0.5 gives 2 as well.
    const std::vector<ScaleCase> cases = {
        {1920, 1080, M::MatchWidthOrHeight, 0, 1, {1920, 1080}},
        {1280, 720, M::MatchWidthOrHeight, 0, 2.0f / 3.0f, {1920, 1080}},
        {1280, 720, M::MatchWidthOrHeight, 1, 2.0f / 3.0f, {1920, 1080}},
        {3840, 2160, M::MatchWidthOrHeight, 0.5f, 2, {1920, 1080}},
        {1440, 1080, M::MatchWidthOrHeight, 0, 0.75f, {1920, 1440}},  // 4:3 matched on width
        {1440, 1080, M::MatchWidthOrHeight, 1, 1, {1440, 1080}},      // 4:3 matched on height
        {1440, 1080, M::Expand, 0, 0.75f, {1920, 1440}},
        {1440, 1080, M::Shrink, 0, 1, {1440, 1080}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        // Clears the canvas of the case before, so each row is measured alone.
        Runtime::Get().Reset();
        Screen::SetResolution(c.width, c.height);
        GameObject* canvas = MakeScaledCanvas(c.match, c.mode);
        Rect r = RectTransform::Of(*canvas)->rect();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(r.width, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(r.height, c.canvasSize.y, 1e-2);
    }
}

TEST_F(CanvasScalerTest, A1280x720WindowShowsTheWhole1920x1080Layout) {
    Screen::SetResolution(1280, 720);
    // Both ratios are 2/3 here, so the match value has no influence on the result.
    GameObject* canvas = MakeScaledCanvas(0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Laid out in reference units: a button 300 x 150 at reference (960, 540), a corner badge.
    GameObject* button = MakeBox("Play", canvas, 810, 465, 300, 150);
    button->AddComponent<PressRecorder>();
    GameObject* badge = MakeBox("Badge", canvas, 1820, 980, 100, 100);
    // Corner 0 is the bottom left and corner 2 the top right, in window pixels: 810 * 2/3 = 540
    // and 465 * 2/3 = 310, then 1110 * 2/3 = 740 and 615 * 2/3 = 410.
    auto c = RectTransform::Of(*button)->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 540, 1e-3);
    EXPECT_NEAR(c[0].y, 310, 1e-3);
    EXPECT_NEAR(c[2].x, 740, 1e-3);
    EXPECT_NEAR(c[2].y, 410, 1e-3);
    // The badge ends at (1920, 1080) in the layout, which must be the very corner of the window.
    auto b = RectTransform::Of(*badge)->GetWorldCorners();
    EXPECT_NEAR(b[2].x, 1280, 1e-3);
    EXPECT_NEAR(b[2].y, 720, 1e-3);
    // Screen point (640, 360) is the reference centre.
    Vector2 local;
    // The local point is measured from the pivot of the canvas, so the middle of the window comes
    // out as (0, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(*canvas), {640, 360},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    ui.Tap({640, 360});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Play.down", "Play.up", "Play.click"}));
    // The last pixel before the corner still hits the badge, so nothing of the layout is cut off.
    EXPECT_EQ(HitNames({1279, 719}), (std::vector<std::string>{"Badge"}));
}

TEST_F(CanvasScalerTest, AWindowResizeIsFollowedAtTheNextLayout) {
    GameObject* canvas = MakeScaledCanvas(0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    GameObject* box = MakeBox("Box", canvas, 960, 540, 10, 10);
    // Lays the canvas out at full size first, so the resize below has an older layout to replace.
    EXPECT_EQ(HitNames({965, 545}), (std::vector<std::string>{"Box"}));
    Screen::SetResolution(960, 540);
    // The scale is now 960 / 1920 = 0.5, so the box covers 480 to 485 and 270 to 275. The old
    // place would miss this point.
    EXPECT_EQ(HitNames({482, 272}), (std::vector<std::string>{"Box"}));
    EXPECT_NEAR(RectTransform::Of(*box)->GetWorldCorners()[0].x, 480, 1e-3);
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsScaleFactor) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    // The window is divided by the fixed factor: 1920 / 2 by 1080 / 2. The reference size plays no
    // part in this mode.
    EXPECT_EQ(RectTransform::Of(*canvas)->rect().size(), (Vector2{960, 540}));
}

TEST_F(CanvasScalerTest, TheCameraMapsWorldAndScreenWithTheOriginBottomLeft) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    // Half of the visible height in world units: 10 units fill 1080 pixels, so one unit is 108
    // pixels.
    cam->orthographicSize = 5;
    go->transform().localPosition = {10, 20, -10};
    ASSERT_EQ(Camera::main(), cam);
    EXPECT_EQ(cam->pixelWidth(), 1920);
    EXPECT_EQ(cam->pixelHeight(), 1080);
    Vector3 s = cam->WorldToScreenPoint({10, 20, 0});
    EXPECT_NEAR(s.x, 960, 1e-3);
    EXPECT_NEAR(s.y, 540, 1e-3);
    // The z of a screen point is the distance in front of the camera: 0 - (-10) = 10.
    EXPECT_NEAR(s.z, 10, 1e-5);
    Vector3 top = cam->WorldToScreenPoint({10, 25, 0});
    EXPECT_NEAR(top.y, 1080, 1e-3);
    // The bottom left pixel lies 5 units below the camera and 5 * 1920 / 1080, about 8.89, to its
    // left. A depth of 10 leads back to the plane z = 0.
    Vector3 w = cam->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(w.x, 10 - 5 * 1920.0f / 1080.0f, 1e-4);
    EXPECT_NEAR(w.y, 15, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-5);
    Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({123, 456, 0}));
    EXPECT_NEAR(back.x, 123, 1e-2);
    EXPECT_NEAR(back.y, 456, 1e-2);
    // Camera::main must stop naming a camera whose object is inactive, even though the tag is
    // still there.
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
