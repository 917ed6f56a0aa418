// The small components of the level scenes: fire, chase light, self-hiding objects and the
// canvases for dragged items.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kitchen/CanvasInfo.h"
#include "kitchen/Deactivator.h"
#include "kitchen/FireEffectController.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/HeliportLight.h"
#include "kitchen/fixtures/KitchenFixture.h"
#include "presentation/CanvasFinder.h"
#include "presentation/ParticleAnimator.h"

namespace {

using engine::GameObject;

// Checks scene components by the state they leave on objects: whether flames are active, which
// images are enabled, which canvas a static reference names. The fire follows the controller's
// start, pause, resume and quit calls, while the lights follow scaled time. Where a component
// looks for children, the object is built inactive or gets that component last, so the children
// are there when it looks.
class KitchenDecorTest : public KitchenFixture {
protected:
    // The oven stays inactive while its parts are added, so the flag is set and the flames exist
    // before activation and the frame after it start the fire.
    FireEffectController* Fire(bool startAnimationOnStart) {
        GameObject* oven = GameObject::Create("Oven");
        oven->SetActive(false);
        auto* fire = oven->AddComponent<FireEffectController>();
        fire->startAnimationOnStart = startAnimationOnStart;
        GameObject* flames = GameObject::Create("Flames", oven);
        flames->AddComponent<engine::ParticleSystem>();
        flames->AddComponent<ParticleAnimator>();
        oven->SetActive(true);
        Frame();
        return fire;
    }
    static bool Burning(const FireEffectController& fire) { return fire.particleAnimator->gameObject().activeSelf(); }
};

TEST_F(KitchenDecorTest, FireBurnsThroughTheLevelAndGoesOutWhilePausedAndAtTheReset) {
    Kitchen k = StartedKitchen();
    FireEffectController* fire = Fire(true);
    // Puts the fire out first, so that the next check can only pass if the level start lights it.
    fire->StopAnimation();
    k.controller->StartTheGame(0);
    EXPECT_TRUE(Burning(*fire));
    k.controller->PauseTheGame();
    EXPECT_FALSE(Burning(*fire));
    k.controller->ResumeTheGame();
    EXPECT_TRUE(Burning(*fire));
    k.controller->QuitTheGame();
    EXPECT_FALSE(Burning(*fire));
}

TEST_F(KitchenDecorTest, AFireNotLitByTheStartLightsAtTheFirstResume) {
    Kitchen k = StartedKitchen();
    FireEffectController* fire = Fire(false);
    fire->StopAnimation();
    k.controller->StartTheGame(0);
    EXPECT_FALSE(Burning(*fire));
    k.controller->PauseTheGame();
    // Resuming lights the fire whatever startAnimationOnStart says; the flag only matters at the
    // level start.
    k.controller->ResumeTheGame();
    EXPECT_TRUE(Burning(*fire));
}

class HeliportLightTest : public KitchenFixture {
protected:
    HeliportLight* Light(int chaseLights) {
        GameObject* main = GameObject::Create("Light");
        main->AddComponent<engine::Image>();
        for (int i = 0; i < chaseLights; ++i) {
            GameObject* chase = GameObject::Create("Chase" + std::to_string(i), main);
            chase->AddComponent<engine::Image>()->SetEnabled(false);
        }
        // Added last, after the chase images, so that they can be gathered into heliLightArray
        // behind the main light.
        return main->AddComponent<HeliportLight>();
    }
    // Which images are lit, main light first, sampled every 0.1 s.
    std::vector<std::string> Sample(HeliportLight* light, int frames) {
        std::vector<std::string> lit;
        for (int i = 0; i < frames; ++i) {
            // Time moves before the images are read, so the first entry shows the state after 0.1
            // s.
            Frame(0.1f);
            std::string state;
            for (const auto& image : light->heliLightArray) state += image->enabled() ? '1' : '0';
            lit.push_back(state);
        }
        return lit;
    }
};

TEST_F(HeliportLightTest, OnlyItsOwnImageBlinksOncePerCycle) {
    HeliportLight* light = Light(0);
    // A cycle takes 5 + 5 + 5 + 1 = 16 frames, so the seventeenth sample already belongs to the
    // next one.
    const auto lit = Sample(light, 17);
    // Started in the first frame: off 0.5 s, on 0.5 s, off 0.5 s, one more frame, again.
    EXPECT_EQ(lit, (std::vector<std::string>{"0", "0", "0", "0", "0", "1", "1", "1", "1", "1", "0", "0", "0", "0",
                                             "0", "0", "0"}));
}

TEST_F(HeliportLightTest, ChaseLightsTakeTurnsThenTheMainLightBlinks) {
    HeliportLight* light = Light(2);
    const auto lit = Sample(light, 6);
    ASSERT_EQ(light->heliLightArray.size(), 3u);
    // Each state lasts two samples: the main light with the first chase light, then with the
    // second, then all dark.
    EXPECT_EQ(lit, (std::vector<std::string>{"110", "110", "101", "101", "000", "000"}));
}

TEST_F(HeliportLightTest, StandsStillWhilePaused) {
    HeliportLight* light = Light(2);
    // Three samples stop in the second chase light's turn, in the middle of a cycle. Running on,
    // the ten samples below would show a change.
    Sample(light, 3);
    engine::Time::SetTimeScale(0.0f);
    const auto paused = Sample(light, 10);
    EXPECT_EQ(paused, std::vector<std::string>(10, paused.front()));
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(KitchenDecorTest, DeactivatorHidesItsObjectOnCreation) {
    GameObject* banner = GameObject::Create("Banner");
    // No frame is run: the object must already be hidden when AddComponent returns.
    banner->AddComponent<Deactivator>();
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(KitchenDecorTest, CanvasInfoTakesTheKitchensCanvasAndTheDragCanvas) {
    GameObject* kitchenCanvas = GameObject::Create("KitchenCanvas");
    kitchenCanvas->AddComponent<engine::Canvas>();
    GameObject* info = GameObject::Create("Info", kitchenCanvas);
    // Keeps CanvasInfo from looking for its canvases until the drag layer below it exists.
    info->SetActive(false);
    auto* canvasInfo = info->AddComponent<CanvasInfo>();
    GameObject* dragLayer = GameObject::Create("DragLayer", info);
    dragLayer->AddComponent<engine::Canvas>();
    dragLayer->AddComponent<CanvasFinder>();
    info->SetActive(true);

    EXPECT_EQ(CanvasInfo::canvas.Get(), kitchenCanvas->GetComponent<engine::Canvas>());
    EXPECT_EQ(CanvasInfo::canvasForDraggedObject.Get(), dragLayer->GetComponent<engine::Canvas>());
    EXPECT_EQ(canvasInfo->canvasFinder.Get(), dragLayer->GetComponent<CanvasFinder>());

    // A later holder without a drag layer takes the kitchen canvas but keeps the drag canvas.
    GameObject* other = GameObject::Create("OtherCanvas");
    other->AddComponent<engine::Canvas>();
    // Both canvases are static, so this second holder replaces the shared kitchen canvas. Finding
    // no drag layer must not clear the other reference.
    GameObject::Create("Info", other)->AddComponent<CanvasInfo>();
    EXPECT_EQ(CanvasInfo::canvas.Get(), other->GetComponent<engine::Canvas>());
    EXPECT_EQ(CanvasInfo::canvasForDraggedObject.Get(), dragLayer->GetComponent<engine::Canvas>());

    // The drag layer lies below this canvas and is destroyed with it; the static reference has to
    // read as empty after the frame.
    engine::Destroy(kitchenCanvas);
    Frame();
    EXPECT_FALSE(CanvasInfo::canvasForDraggedObject) << "gone with its scene object";
}

}  // namespace
