/*
 * Checks a set of small presentation components by putting them on freshly made game objects,
 * driving them through frames or direct calls, and reading back what they did to sprites, active
 * flags, speeds or logs. The sprite fixtures build their objects first and then let the tests
 * control time, because the outcomes depend on when a frame runs. The deactivation cases build
 * their objects inside a registered scene instead, since the result depends on the name of the
 * scene being loaded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "presentation/fixtures/PresentationFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/Clipboard.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/util/Random.h"
#include "presentation/AlphaHit.h"
#include "presentation/AndroidImmersiveMode.h"
#include "presentation/CopyToClipboard.h"
#include "presentation/MusselAnimController.h"
#include "presentation/ScriptDeactivater.h"
#include "presentation/SpriteAnimator.h"
#include "presentation/SpriteChanger.h"
#include "presentation/SwipeListener.h"
#include "presentation/UpgradableImage.h"
#include "support/CaseName.h"

using engine::GameObject;
using engine::Sprite;

namespace {

class SmallComponentTest : public PresentationFixture {};

// ---------------------------------------------------------------- sprite blinking

class SpriteAnimatorTest : public SmallComponentTest {
protected:
    void SetUp() override {
        SmallComponentTest::SetUp();
        auto* pointer = GameObject::Create("TutorPointer");
        image = pointer->AddComponent<engine::Image>();
        // The picture has to be set before the animator is added: the first test expects
        // initialSprite to hold "hand" before any frame has run.
        image->sprite = Sprite("hand");
        blink = pointer->AddComponent<SpriteAnimator>();
        blink->changeWithThis = Sprite("hand_pressed");
    }
    std::string Shown() const { return image->sprite.name; }
    engine::Image* image = nullptr;
    SpriteAnimator* blink = nullptr;
};

// Steps of 0.125 s sample each quarter second twice. The swaps fall at 0.25, 0.5, 0.75 and 1.0 s,
// so the first sample is still "hand" and the second is already "hand_pressed". Both step and
// period are exact in binary, so no rounding shifts a swap.
TEST_F(SpriteAnimatorTest, AlternatesEveryQuarterSecondFromTheFirstPicture) {
    EXPECT_EQ(blink->initialSprite.name, "hand");
    blink->StartSpriteAnimation();
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        Frame(0.125f);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"hand", "hand_pressed", "hand_pressed", "hand", "hand", "hand_pressed",
                                              "hand_pressed", "hand"}));
}

TEST_F(SpriteAnimatorTest, StopAndRestartLeaveTheFirstPicture) {
    blink->StartSpriteAnimation();
    Frame(0.25f);
    EXPECT_EQ(Shown(), "hand_pressed");
    blink->StopSpriteAnimation();
    EXPECT_EQ(Shown(), "hand");
    // A full second without a swap shows that stopping ends the timer as well as restoring the
    // picture.
    Frames(4, 0.25f);
    EXPECT_EQ(Shown(), "hand");
    blink->StartSpriteAnimation();
    Frame(0.125f);
    // Without the restart the next frame would complete 0.25 s and swap. With it only 0.125 s has
    // passed, so the swap comes one frame later.
    blink->StartSpriteAnimation();  // a fresh quarter second
    Frame(0.125f);
    EXPECT_EQ(Shown(), "hand");
    Frame(0.125f);
    EXPECT_EQ(Shown(), "hand_pressed");
}

TEST_F(SpriteAnimatorTest, PausedGameHoldsTheBlink) {
    blink->StartSpriteAnimation();
    // At scale zero the 2.5 s of frames add no game time, so the first swap is never reached.
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.25f);
    EXPECT_EQ(Shown(), "hand");
}

class SpriteChangerTest : public SmallComponentTest {
protected:
    // Builds a changer over inactive children, so any active child was switched on by the
    // component. The list is filled after AddComponent but before the first frame, which is when
    // the first child is shown. The children collect in kids, which Shown reads in full, so call
    // this once per test.
    SpriteChanger* Make(int children) {
        auto* go = GameObject::Create("Changer");
        for (int i = 0; i < children; ++i) {
            kids.push_back(GameObject::Create("Child" + std::to_string(i), go));
            kids.back()->SetActive(false);
        }
        auto* changer = go->AddComponent<SpriteChanger>();
        changer->childObjects.assign(kids.begin(), kids.end());
        return changer;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* k : kids) shown.push_back(k->activeSelf());
        return shown;
    }
    std::vector<GameObject*> kids;
};

TEST_F(SpriteChangerTest, ShowsTheFirstWhenStartedAndFlashesTheSecond) {
    auto* changer = Make(3);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    changer->StartTheAnim();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    // The flash ends by itself: three default frames are enough for the second child to give way
    // to the first again.
    Frames(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Indexes outside the list are ignored and do not hide the child that is showing.
    changer->ActivateTheObject(5);
    changer->ActivateTheObject(-1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    changer->DeactivateTheObjects();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

// There is no second child to flash, so the only one must stay visible both during and after the
// call.
TEST_F(SpriteChangerTest, WithOneChildTheFlashChangesNothing) {
    auto* changer = Make(1);
    Frame();
    changer->StartTheAnim();
    EXPECT_EQ(Shown(), std::vector<bool>{true});
    Frames(3);
    EXPECT_EQ(Shown(), std::vector<bool>{true});
}

TEST_F(SmallComponentTest, ImageMarkersAndAlphaHit) {
    auto* station = GameObject::Create("Oven");
    auto* image = station->AddComponent<engine::Image>();
    station->AddComponent<AlphaHit>();
    auto* marker = station->AddComponent<UpgradableImage>();
    EXPECT_EQ(marker->Image(), image);
    // The marker finds its image without a frame, but the alpha threshold is read only after one
    // has run.
    Frame();
    EXPECT_EQ(image->alphaHitTestMinimumThreshold, 0.5f);
}

// ---------------------------------------------------------------- app helpers

TEST_F(SmallComponentTest, SwipeTakesTheFirstDragOfATouch) {
    auto* go = GameObject::Create("Rotisserie");
    auto* swipe = go->AddComponent<SwipeListener>();
    std::vector<std::string> seen;
    swipe->OnSwipeUp.AddListener([&] { seen.push_back("up"); });
    swipe->OnSwipeDown.AddListener([&] { seen.push_back("down"); });
    swipe->OnSwipeLeft.AddListener([&] { seen.push_back("left"); });
    swipe->OnSwipeRight.AddListener([&] { seen.push_back("right"); });
    engine::PointerEventData data;
    // Each call is one touch: the pointer press re-arms the listener, then the moves arrive as
    // successive drags of that touch.
    auto touch = [&](std::vector<engine::Vector2> moves) {
        swipe->OnPointerDown(data);
        for (auto move : moves) {
            data.delta = move;
            swipe->OnDrag(data);
        }
    };
    // Only the first drag counts, so {50, 0} adds no "right". Equal distances on both axes resolve
    // as vertical, which makes {3, -3} a "down".
    touch({{3, -3}, {50, 0}});
    touch({{-5, 2}});
    touch({{5, 2}});
    touch({{0, 4}});
    // A drag with no movement also takes the vertical branch, and since its y is not above zero it
    // reports "down".
    touch({{0, 0}});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "left", "right", "up", "down"}));
}

// One scene name and flag with the expected result. The flag picks the kind of scene where
// components are switched off: false means menus, true means game levels. "Map03MainMenu" counts
// as a menu despite its map prefix.
struct DeactivaterCase {
    const char* scene;
    bool forGameLevels;
    bool disabled;
    friend void PrintTo(const DeactivaterCase& c, std::ostream* os) {
        *os << c.scene << (c.forGameLevels ? " for game levels" : " for menus");
    }
};
class ScriptDeactivaterTest : public SmallComponentTest, public ::testing::WithParamInterface<DeactivaterCase> {};

TEST_P(ScriptDeactivaterTest, DisablesTheMenusComponentsInTheWrongScene) {
    const DeactivaterCase& c = GetParam();
    const bool forLevels = c.forGameLevels;
    // The builder runs later, inside LoadScene, so it captures the flag by value. It creates a
    // single root, which is why the test can take the menu from index 0.
    engine::SceneManager::RegisterScene(c.scene, [forLevels](engine::Scene&) {
        auto* menu = GameObject::Create("Menu");
        menu->AddComponent<engine::Image>();
        GameObject::Create("Button", menu)->AddComponent<engine::Image>();
        auto* off = GameObject::Create("Hidden", menu);
        off->AddComponent<engine::Image>();
        off->SetActive(false);
        menu->AddComponent<ScriptDeactivater>()->forGameLevels = forLevels;
    });
    engine::SceneManager::LoadScene(c.scene);
    GameObject* menu = engine::SceneManager::GetActiveScene().GetRootGameObjects().at(0);
    EXPECT_EQ(!menu->GetComponent<engine::Image>()->enabled(), c.disabled);
    EXPECT_EQ(!menu->Find("Button")->GetComponent<engine::Image>()->enabled(), c.disabled);
    // The deactivater switches itself off along with the others, and all of this is visible right
    // after LoadScene, with no frame in between.
    EXPECT_EQ(!menu->GetComponent<ScriptDeactivater>()->enabled(), c.disabled);
    EXPECT_TRUE(menu->Find("Hidden")->GetComponent<engine::Image>()->enabled());  // inactive children are left
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptDeactivaterTest,
                         ::testing::Values(DeactivaterCase{"MainMenu", false, true},
                                           DeactivaterCase{"Map03MainMenu", false, true},
                                           DeactivaterCase{"Map03", false, false},
                                           DeactivaterCase{"MainMenu", true, false},
                                           DeactivaterCase{"Map05", true, true}),
                         CaseName());

TEST_F(SmallComponentTest, MusselsGetTheirOwnSpeedEachStart) {
    auto* bed = GameObject::Create("Mussels");
    std::vector<engine::Animator*> anims;
    // The animators must exist before the controller is added, because its list is checked
    // straight after AddComponent.
    for (int i = 0; i < 3; ++i) anims.push_back(GameObject::Create("Mussel", bed)->AddComponent<engine::Animator>());
    auto* controller = bed->AddComponent<MusselAnimController>();
    ASSERT_EQ(controller->anims.size(), 3u);
    controller->StartAnimation();
    std::vector<float> first;
    for (auto* a : anims) {
        EXPECT_GE(a->speed(), 0.5f);
        EXPECT_LE(a->speed(), 1.5f);
        first.push_back(a->speed());
    }
    EXPECT_NE(first[0], first[1]);
    // animSpeed keeps the last speed drawn, so it matches the third animator and not the first
    // two.
    EXPECT_EQ(controller->animSpeed, first[2]);
    controller->StartAnimation();
    EXPECT_NE(anims[0]->speed(), first[0]);
    controller->FinishAnimation();
}

TEST_F(SmallComponentTest, CopyToClipPutsTheTextOnTheClipboard) {
    CopyToClipboard::CopyToClip("player-1234");
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "player-1234");
}

TEST_F(SmallComponentTest, ImmersiveModeWithoutAnAndroidHostDoesNothing) {
    EXPECT_EQ(AndroidImmersiveMode::kSystemUiVisibility, 5894);
    GameObject::Create("Keeper")->AddComponent<AndroidImmersiveMode>();
    Frame();
    // The frame covers start-up and the focus event covers the later path; neither may log an
    // error when no Android host is present.
    engine::Runtime::Get().SendApplicationFocus(true);
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

}  // namespace
