// A tutorial step in the window: the figure speaks at the bottom of the screen, away from the
// item and the plate the hand strokes between, over the kitchen of Map 1's first level.
#include "platform/fixtures/KitchenWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/IScreenStack.h"
#include "support/game/KitchenBot.h"
#include "tutorial/DragItemState.h"
#include "tutorial/GameTutorialManager.h"
#include "tutorial/TapContinueState.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorPerson.h"
#include "tutorial/TutorPointer.h"

namespace {

using engine::GameObject;

class TutorialScreenshotTest : public KitchenWindowFixture {
protected:
    // Saves a screenshot under the name and frees the surface, which belongs to the caller of
    // Screenshot. A failed assertion leaves only this helper, so the test itself goes on.
    void Keep(const std::string& name) {
        SDL_Surface* shot = Screenshot(name);
        ASSERT_NE(shot, nullptr) << name;
        SDL_FreeSurface(shot);
    }
    // Corners 0 and 2 lie diagonally opposite and serve as the minimum and maximum, which holds
    // for an object that is not rotated or mirrored.
    static engine::Rect WorldRect(GameObject& object) {
        const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_F(TutorialScreenshotTest, TheFigureAndTheHandStandOverTheKitchenApartFromTheTargets) {
    platform->Launch("Map01");
    platform->Step(kFrame);
    GamePlayController* level = GamePlayController::Instance.Get();
    ASSERT_NE(level, nullptr);
    if (IScreenStack* menus = level->menuSystem.Get()) menus->ShowScreen("GameMenu", 0.0f);
    level->StartTheGame(0);
    auto* tutorial = dynamic_cast<GameTutorialManager*>(level->tutorialManager.Get());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->isTutorialActive);
    Tutor* tutor = tutorial->GetTutor();
    for (int i = 0; i < 120; ++i) platform->Step(kFrame);  // past the level's fade-in
    ASSERT_NE(dynamic_cast<TapContinueState*>(tutorial->GetCurrentState()), nullptr);
    Keep("kitchen_tutorial_continue.png");

    KitchenBot bot([&] { platform->Step(kFrame); });
    // The bot plays through the steps before the first drag, moving the game on with the callback
    // it was given. The limit of 2000 turns ends the loop if no drag comes, which is why the state
    // is cast again and checked afterwards.
    for (int i = 0; i < 2000 && !dynamic_cast<DragItemState*>(tutorial->GetCurrentState()); ++i) bot.Think();
    auto* drag = dynamic_cast<DragItemState*>(tutorial->GetCurrentState());
    ASSERT_NE(drag, nullptr) << "the list reached its first drag";
    for (int i = 0; i < 10; ++i) platform->Step(kFrame);
    ASSERT_TRUE(tutor->IsTutorPersonActive());
    ASSERT_TRUE(tutor->IsTutorPointerActive());
    EXPECT_EQ(tutor->Text(), "Drag the pide to the plate!");
    Keep("kitchen_tutorial_drag.png");

    // The figure's box and both ends of the hand's stroke are compared in world space, so no
    // conversion to window pixels is needed. Only the two end points are tested, not the path
    // between them.
    const engine::Rect figure = WorldRect(tutor->tutorPerson->gameObject());
    EXPECT_FALSE(figure.Contains(engine::Vector2(tutor->strokeSource))) << "the item stays in sight";
    EXPECT_FALSE(figure.Contains(engine::Vector2(tutor->strokeDestination))) << "the plate stays in sight";
    // The tutor's own rectangle stands for the screen; the figure may touch its edges but not
    // cross them.
    const engine::Rect screen = WorldRect(tutor->gameObject());
    EXPECT_TRUE(figure.xMin() >= screen.xMin() && figure.yMin() >= screen.yMin() && figure.xMax() <= screen.xMax() &&
                figure.yMax() <= screen.yMax())
        << "the figure stands on the screen";
}

}  // namespace
