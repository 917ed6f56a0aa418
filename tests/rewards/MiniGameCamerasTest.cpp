// The mini-game's camera helpers: the size for two phone shapes, pinch zoom and parallax.
#include <ostream>
#include <gtest/gtest.h>

#include <string>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Screen.h"
#include "rewards/screens/MiniGameCameras.h"

namespace {

using engine::GameObject;

// Runs each camera helper on a bare camera and reads back the orthographic size or the layer
// position it leaves. Screen shape and pointer input come in through engine-wide objects, so the
// tests set or queue them first and then let Frame carry them to the component. TearDown puts
// those shared objects back, or a resolution or a held finger would reach the next test.
class MiniGameCamerasTest : public RuntimeFixture {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        engine::EventSystem::Get().Reset();
        RuntimeFixture::TearDown();
    }
    engine::Camera* MakeCamera(float size) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        auto* camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        return camera;
    }
};

// The expected size belongs to the ratio width / height. GoogleTest finds PrintTo through the type
// and so names a failing case instead of dumping its bytes.
struct AspectCase {
    std::string name;
    int width;
    int height;
    float size;
    friend void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from a GoogleTest class, so just the parameter interface is mixed
// in. TestWithParam would bring a second Test base.
class CameraAspectTest : public MiniGameCamerasTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CameraAspectTest, TwoPhoneShapesGetTheirOwnSize) {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    // 7 is the size expected back when the shape matches neither special ratio, so the wide and
    // tall cases show that the camera was left alone.
    engine::Camera* camera = MakeCamera(7.0f);
    camera->gameObject().AddComponent<CameraFixAspectRatio>();
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().size);
}

// 600 / 1000 is 0.60 and gives 5. 1080 / 1920 is 0.5625, rounds to 0.56 and gives 4.6. 1110 / 2000
// is 0.555, halfway between 0.55 and 0.56, and goes to the even 0.56, so it gets 4.6 too. 1.78 and
// 0.45 match neither.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraAspectTest,
                         ::testing::Values(AspectCase{"ThreeByFive", 600, 1000, 5.0f},
                                           AspectCase{"NineBySixteen", 1080, 1920, 4.6f},
                                           AspectCase{"HalfwayRoundsToEven", 1110, 2000, 4.6f},  // 0.555
                                           AspectCase{"Wide", 1920, 1080, 7.0f},
                                           AspectCase{"Tall", 1080, 2400, 7.0f}),  // 0.45
                         [](const auto& info) { return info.param.name; });

// In hundredths the inputs are 56.25, 60.49 and 177.77, which round to 56, 60 and 178. The
// comparison is made in doubles, so a result rounded as a float and then widened would not pass.
TEST_F(MiniGameCamerasTest, RoundingTakesHalvesToTheEvenHundredth) {
    EXPECT_DOUBLE_EQ(CameraFixAspectRatio::RoundedAspect(0.5625f), 0.56);
    EXPECT_DOUBLE_EQ(CameraFixAspectRatio::RoundedAspect(0.6049f), 0.60);
    EXPECT_DOUBLE_EQ(CameraFixAspectRatio::RoundedAspect(1.7777f), 1.78);
}

TEST_F(MiniGameCamerasTest, TwoFingersZoomByTheChangeOfTheirDistanceWithinTheLimits) {
    engine::Camera* camera = MakeCamera(120.0f);
    camera->gameObject().AddComponent<CameraPinchToZoom>();
    auto& events = engine::EventSystem::Get();
    events.EnsureInstalled();
    events.QueuePointer(engine::PointerInput::Down(0, {100.0f, 500.0f}));
    events.QueuePointer(engine::PointerInput::Down(1, {300.0f, 500.0f}));
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 120.0f);  // no movement yet
    // The fingers go from 200 px apart to 150, and closing them makes the view larger: 120 + 25 =
    // 145.
    events.QueuePointer(engine::PointerInput::Move(1, {250.0f, 500.0f}));
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 145.0f);  // 50 px closer: + 50 x 0.5
    // The gap grows from 150 to 800 px, which would take 325 off 145 and end below zero, so the
    // lower limit holds.
    events.QueuePointer(engine::PointerInput::Move(1, {900.0f, 500.0f}));
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraPinchToZoom::MinSize);
    // Both fingers now share one point. The gap shrinks by 800 px, worth 400 units, and the upper
    // limit stops it.
    events.QueuePointer(engine::PointerInput::Move(1, {100.0f, 500.0f}));
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraPinchToZoom::MaxSize);
    // The lift gets a frame of its own, so the move that follows is seen with one finger down.
    events.QueuePointer(engine::PointerInput::Up(1, {100.0f, 500.0f}));
    Frame();
    events.QueuePointer(engine::PointerInput::Move(0, {400.0f, 500.0f}));
    Frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, CameraPinchToZoom::MaxSize);  // one finger: nothing
}

TEST_F(MiniGameCamerasTest, AParallaxLayerFollowsTheCameraByItsFactor) {
    engine::Camera* camera = MakeCamera(5.0f);
    GameObject* layer = GameObject::Create("Layer");
    layer->transform().SetPosition({1.0f, 2.0f, 0.0f});
    layer->AddComponent<ParallaxScrolling>()->parallaxFactor = 4.0f;
    // This frame lets the layer note where the camera stands, so that the next one has a movement
    // to measure.
    Frame();
    camera->transform().SetPosition({2.0f, 1.0f, 0.0f});
    Frame();
    // The camera moved 2 to the right, and 2 / 4 = 0.5 takes the layer from 1 to 1.5. The camera's
    // vertical move is ignored.
    EXPECT_FLOAT_EQ(layer->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(layer->transform().position().y, 2.0f);
    // With the camera still, another frame must add nothing: a movement is applied once and not
    // again on each frame.
    Frame();
    EXPECT_FLOAT_EQ(layer->transform().position().x, 1.5f);
}

}  // namespace
