// The tutorial presenter from its shipped template: where the figure stands, what showing and
// hiding its parts does, the blinking hand and the stroke with its fade.
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tutorial/TapToContinue.h"
#include "tutorial/Tutor.h"
#include "tutorial/TutorPerson.h"
#include "tutorial/TutorPointer.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each test works on its own copy of the shipped template, already through its first frame. The
// loader has to be set before the template is loaded, since Resources reads through it. A failed
// ASSERT in SetUp makes the test framework skip the test body, so the bodies use tutor without a
// null check.
class TutorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Resources::SetLoader(std::make_shared<engine::FileResourceLoader>(engine::Resources::AssetsRoot()));
        engine::Screen::Reset();
        const GameObject* shipped = engine::Resources::Load<GameObject>("Prefabs/Tutorial/Tutor");
        ASSERT_NE(shipped, nullptr);
        tutor = engine::Instantiate(shipped)->GetComponent<Tutor>();
        ASSERT_NE(tutor, nullptr);
        Frame(0.01f);  // Start
    }

    // Anchors and pivot move together, so one number tells the place: 0 is the left edge, 0.5 the
    // middle, 1 the right edge. With the anchor at 1 and the pivot still at 0.5, half of the
    // figure would hang off the screen.
    float FigureX() const {
        const auto* rect = engine::RectTransform::Of(tutor->tutorPerson->gameObject());
        EXPECT_EQ(rect->anchorMin.x, rect->anchorMax.x);
        EXPECT_EQ(rect->pivot.x, rect->anchorMin.x);
        return rect->pivot.x;
    }
    engine::Image* Hand() const { return tutor->tutorPointer->GetComponent<engine::Image>(); }
    Vector3 HandAt() const { return tutor->tutorPointer->transform().position(); }
    // A screen point as a share of the screen (no camera: world units are pixels).
    static Vector3 At(float x, float y) {
        return {x * static_cast<float>(engine::Screen::width()), y * static_cast<float>(engine::Screen::height()), 0.0f};
    }

    Tutor* tutor = nullptr;
};

TEST_F(TutorTest, TheTemplateHoldsEveryPartAndStartsWithThemHidden) {
    ASSERT_TRUE(tutor->tutorPointer);
    ASSERT_TRUE(tutor->tutorPerson);
    ASSERT_TRUE(tutor->tapToContinueObj);
    ASSERT_TRUE(tutor->continueButton);
    EXPECT_TRUE(tutor->gameObject().activeSelf()) << "the presenter itself is active when its scene loads";
    EXPECT_FALSE(tutor->IsTutorPersonActive());
    EXPECT_FALSE(tutor->IsTutorPointerActive());
    EXPECT_FALSE(tutor->IsTapToContinueActive());
    EXPECT_FALSE(tutor->continueButton->gameObject().activeSelf());
    EXPECT_EQ(Hand()->color.a, 1.0f);
}

struct PlacementCase {
    std::string name;
    Vector3 first;
    Vector3 second;
    float figureX;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class TutorPlacementTest : public TutorTest, public ::testing::WithParamInterface<PlacementCase> {};

// Places are preferred in the order left, right, middle. Each target strikes one out and the
// figure takes the first that remains. Targets at x 0.1 and 0.5 strike out left and middle, so the
// figure goes to the right, 1.0. A high target strikes out the right whatever its x, which leaves
// the left, 0.0.
TEST_P(TutorPlacementTest, TheFigureStandsWhereNoTargetIs) {
    const PlacementCase& c = GetParam();
    tutor->SetTutorPositionAccordingToPointer(At(c.first.x, c.first.y), At(c.second.x, c.second.y));
    EXPECT_EQ(FigureX(), c.figureX);
    EXPECT_FALSE(tutor->IsTutorPersonActive()) << "the two-point form does not show the figure";
}

// The values lie close to the borders: y 0.55 still counts as low while 0.6 counts as high, and x
// 0.25 still belongs to the left. An x below 0 strikes out the right. To mean a single target, a
// case passes the same point twice.
INSTANTIATE_TEST_SUITE_P(
    Targets, TutorPlacementTest,
    ::testing::Values(PlacementCase{"LowerLeftAndLowerMiddleLeaveTheRight", {0.1f, 0.2f}, {0.5f, 0.3f}, 1.0f},
                      PlacementCase{"LowerLeftAndLowerRightLeaveTheMiddle", {0.1f, 0.2f}, {0.9f, 0.3f}, 0.5f},
                      PlacementCase{"LowerMiddleAndLowerRightLeaveTheLeft", {0.4f, 0.5f}, {0.8f, 0.1f}, 0.0f},
                      PlacementCase{"HighTargetsTakeTheRightWhereverTheyAre", {0.1f, 0.6f}, {0.5f, 0.9f}, 0.0f},
                      PlacementCase{"ALowQuarterLineCountsAsLeft", {0.25f, 0.55f}, {0.25f, 0.55f}, 1.0f},
                      PlacementCase{"LeftOfTheScreenTakesTheRight", {-0.1f, 0.2f}, {-0.1f, 0.2f}, 0.0f},
                      PlacementCase{"OneLowMiddleTargetLeavesTheLeft", {0.5f, 0.2f}, {0.5f, 0.2f}, 0.0f}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(TutorTest, EveryPlaceTakenByFourCornersLeavesTheFigureInTheMiddle) {
    std::vector<Tutor::TutorPosition> places = Tutor::CreateNewPositionList();
    EXPECT_EQ(places, (std::vector<Tutor::TutorPosition>{Tutor::TutorPosition::LEFT, Tutor::TutorPosition::RIGHT,
                                                         Tutor::TutorPosition::MIDDLE}));
    // These strike out left, middle and right in turn, and the second 0.9 asks for a place already
    // gone. From an empty list the figure falls back to the middle.
    for (float x : {0.1f, 0.5f, 0.9f, 0.9f}) Tutor::RemoveTutorPosition(At(x, 0.1f), places);
    EXPECT_TRUE(places.empty()) << "removing a place twice changes nothing";
    tutor->SetTutorPosition(places);
    EXPECT_EQ(FigureX(), 0.5f);
}

TEST_F(TutorTest, OneTargetShowsTheFigureAwayFromItButTheZeroVectorChangesNothing) {
    tutor->SetTutorPositionAccordingToPointer(At(0.1f, 0.2f), At(0.1f, 0.2f));
    ASSERT_EQ(FigureX(), 1.0f);
    // The zero vector stands for no target: the figure keeps its place at 1.0 and stays hidden. A
    // real target exactly at the origin can't be told from it in this form.
    tutor->SetTutorPositionAccordingToPointer(Vector3::zero());
    EXPECT_EQ(FigureX(), 1.0f);
    EXPECT_FALSE(tutor->IsTutorPersonActive());

    tutor->SetTutorPositionAccordingToPointer(At(0.9f, 0.2f));
    EXPECT_TRUE(tutor->IsTutorPersonActive());
    EXPECT_EQ(FigureX(), 0.0f);

    GameObject* spot = GameObject::Create("Spot", &tutor->gameObject());
    auto* rect = spot->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {1000.0f, 100.0f};  // its bottom corners lie in the left and the middle
    spot->transform().SetPosition(At(0.3f, 0.3f));
    // Each bottom corner counts as a target of its own, so one wide rect can take two places at
    // once; here only the right remains.
    tutor->SetTutorPositionAccordingToPointer(rect);
    EXPECT_EQ(FigureX(), 1.0f);
}

// Showing the figure never clears what a step has just said; hiding it does.
TEST_F(TutorTest, ShowingTheFigureKeepsItsTextAndHidingItEmptiesIt) {
    tutor->ActivateTutorPerson(true);
    tutor->SetText("Drag the pide to the plate!");
    tutor->SetTutorPositionAccordingToPointer(At(0.5f, 0.2f));
    EXPECT_EQ(tutor->Text(), "Drag the pide to the plate!");
    const engine::Text* text = tutor->tutorPerson->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Drag the pide to the plate!");
    tutor->ActivateTutorPerson(false);
    EXPECT_EQ(tutor->Text(), "");
    EXPECT_FALSE(tutor->IsTutorPersonActive());
}

TEST_F(TutorTest, TheAreaAndTheButtonShowTogether) {
    tutor->ActivateTheTapToContinueObj(true);
    EXPECT_TRUE(tutor->IsTapToContinueActive());
    EXPECT_TRUE(tutor->continueButton->gameObject().activeInHierarchy());
    tutor->Deactivate();
    EXPECT_FALSE(tutor->IsTapToContinueActive());
    EXPECT_FALSE(tutor->continueButton->gameObject().activeInHierarchy());
}

TEST_F(TutorTest, AHandOnATapTargetBlinksAndAStrokingHandDoesNot) {
    const engine::Sprite rest = Hand()->sprite;
    tutor->ActivateTutorPointer(true, false);
    bool blinked = false;
    // The loop covers 0.4 s and asks only for one change of sprite in that time, so the pace of
    // the blink is not fixed by this test.
    for (int i = 0; i < 40; ++i) {
        Frame(0.01f);
        blinked = blinked || !(Hand()->sprite == rest);
    }
    EXPECT_TRUE(blinked);

    // The stroke starts while the blink runs, perhaps on its second picture, so the first one must
    // be back at once and not only after the next frame.
    tutor->AnimateDrag(At(0.2f, 0.2f), At(0.4f, 0.2f));
    EXPECT_EQ(Hand()->sprite, rest) << "a stroke stops the blink on the first picture";
    for (int i = 0; i < 40; ++i) {
        Frame(0.01f);
        EXPECT_EQ(Hand()->sprite, rest);
    }
}

// A stroke of two units (a fifth of the screen height) takes 0.2 s: about 20 steps of 0.01 s,
// then 51 steps of fading at the destination, then it starts over from the source.
TEST_F(TutorTest, AStrokeMovesFadesInFiftyOneStepsAndStartsOver) {
    const float unit = tutor->StrokeUnit();
    EXPECT_FLOAT_EQ(unit, static_cast<float>(engine::Screen::height()) / 10.0f);
    const Vector3 from = At(0.3f, 0.3f);
    const Vector3 to = from + Vector3(2.0f * unit, 0.0f, 0.0f);
    tutor->AnimateDrag(from, to);
    EXPECT_TRUE(tutor->IsTutorPointerActive());

    int moving = 0;
    int fading = 0;
    bool restarted = false;
    float lastAlpha = 1.0f;
    // The branches are the phases of one round: alpha below 1 is the fade, full alpha after a fade
    // is the restart, full alpha before it is the movement. A frame that has arrived but not begun
    // to fade is counted in neither. A round takes about 72 frames, so the limit of 200 is only
    // reached if no restart comes.
    for (int frame = 0; frame < 200 && !restarted; ++frame) {
        Frame(0.01f);
        const float alpha = Hand()->color.a;
        if (alpha < 1.0f) {
            EXPECT_EQ(HandAt(), to) << "the hand fades at the destination";
            EXPECT_LT(alpha, lastAlpha);
            ++fading;
        } else if (fading > 0) {
            restarted = true;
            EXPECT_LT(Vector3::Distance(HandAt(), from), 0.1f * unit) << "back at the source";
        } else if (HandAt().x < to.x) {
            ++moving;
        }
        lastAlpha = alpha;
    }
    EXPECT_TRUE(restarted);
    // Summed float time can reach 0.2 s a frame early or late, hence the tolerance; the fade goes
    // by steps and must match exactly.
    EXPECT_NEAR(moving, 20, 1);
    EXPECT_EQ(fading, 51);
    EXPECT_EQ(lastAlpha, 1.0f);
}

TEST_F(TutorTest, DeactivatingStopsTheStrokeAndGivesTheHandItsFullOpacity) {
    // The stroke is very short so that ten frames end inside the fade. On a 16:9 screen it is
    // about 0.18 units, which at ten units a second takes under 0.02 s. Deactivate then has a
    // lowered alpha to restore.
    tutor->AnimateDrag(At(0.3f, 0.3f), At(0.31f, 0.3f));
    for (int i = 0; i < 10; ++i) Frame(0.01f);
    ASSERT_LT(Hand()->color.a, 1.0f);
    tutor->Deactivate();
    EXPECT_FALSE(tutor->dragRoutine);
    EXPECT_EQ(Hand()->color.a, 1.0f);
    EXPECT_FALSE(tutor->IsTutorPointerActive());
}

// A Tutor added to an empty object has no parts assigned, so each call must cope with a null part.
// The frames around the calls let Start and any begun routine run in that state too.
TEST_F(TutorTest, APresenterWithoutPartsDoesNothing) {
    Tutor* bare = GameObject::Create("Bare")->AddComponent<Tutor>();
    Frame(0.01f);
    bare->ActivateTutorPerson(true);
    bare->SetText("nobody says this");
    bare->ActivateTutorPointer(true, false);
    bare->AnimateDrag(At(0.1f, 0.1f), At(0.2f, 0.2f));
    bare->ActivateTheTapToContinueObj(true);
    bare->SetTutorPositionAccordingToPointer(At(0.1f, 0.1f));
    Frame(0.01f);
    EXPECT_FALSE(bare->IsTapToContinueActive());
    EXPECT_FALSE(bare->IsTutorPersonActive());
    EXPECT_EQ(bare->Text(), "");
    bare->Deactivate();
}

}  // namespace
