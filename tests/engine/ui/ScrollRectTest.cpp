// Scroll views and scroll bars.
#include <cmath>

#include "engine/ui/fixtures/UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace engine;

namespace {

// A 400 x 300 view at (100, 100) with a 1200-high list hanging from its top edge.
class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("C");
        GameObject* view = MakeBox("View", canvas, 100, 100, 400, 300);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* list = GameObject::Create("Content", view);
        content = list->AddComponent<RectTransform>();
        // The content is anchored and pivoted at the view's top edge, so its anchored y is the
        // distance scrolled: 0 shows the top, and 1200 - 300 = 900 shows the bottom.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        content->SetAnchoredPosition(Vector2::zero());
        scroll->content = content;
        // This is the topmost row. The list's bottom starts at 400 - 1200 = -800, so the row
        // covers screen y 300 to 400 before any scrolling.
        row = MakeBox("Row", list, 0, 1100, 400, 100)->AddComponent<Button>();
        row->onClick.AddListener([] { UiJournal::Add("Row.click"); });
        scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v.y); });
    }

    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* row = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // The anchored y is (1 - position) * 900, so 0 gives 900 and 0.5 gives 450. The content moves
    // at once, without a frame in between.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450.0f);
    Frame();
    // Calling back() on an empty vector is undefined, so the test must stop here if no event came.
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 0.5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAndCancelsTheRowClick) {
    // Without inertia the content stays where the release leaves it, so an exact distance can be
    // checked.
    scroll->inertia = false;
    ui.Drag({300, 200}, {300, 300}, 10);
    // The drag begins 10 px in; the content follows from there.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 90.0f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, ATapOnARowStillClicksIt) {
    ui.Tap({300, 350});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Row.click"}));
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAfterAFlickAndSlowsDown) {
    // Clamping keeps the flick from carrying the content past the end, which the last check relies
    // on.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    ui.Press({300, 200});
    ui.Move({300, 220});
    ui.Move({300, 260});
    ui.Move({300, 300});
    ui.Release({300, 300});
    float atRelease = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity.y, 0.0f);
    Frames(3);
    EXPECT_GT(content->anchoredPosition().y, atRelease);
    Frames(100);
    // The comparison is exact: the velocity has to reach zero outright, not merely become small.
    EXPECT_EQ(scroll->velocity.y, 0.0f);
    EXPECT_LE(content->anchoredPosition().y, 900.0f);
}

TEST_F(ScrollRectTest, ElasticPullPastTheTopSpringsBack) {
    scroll->inertia = false;
    ui.Press({300, 300});
    ui.Move({300, 250});
    // This move alone takes the pointer down 100 px, on top of 50 before it, yet the content must
    // stay above -100. The movement type is left at its default, which is therefore the elastic
    // one.
    ui.Move({300, 150});
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f) << "pulling past the edge gives way less than the pointer moved";
    ui.Release({300, 150});
    // The spring back runs although inertia is off. It closes in gradually, hence the half-pixel
    // tolerance.
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    ui.Drag({300, 300}, {300, 100}, 4);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, TheWheelScrolls) {
    scroll->scrollSensitivity = 30;
    // The event only waits in the queue until the next frame handles it. A wheel movement of -2
    // times the sensitivity 30 moves the content up by 60, further down the list.
    EventSystem::Get().QueuePointer(PointerInput::Scroll(PointerEventData::kMouseLeft, {300, 200}, {0, -2}));
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60.0f);
}

TEST_F(ScrollRectTest, ALinkedScrollBarFollowsAndDrivesTheContent) {
    GameObject* barObject = MakeBox("Scrollbar", canvas, 500, 100, 20, 300);
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::BottomToTop;
    GameObject* handle = MakeBox("Handle", barObject, 0, 0, 0, 0);
    bar->handleRect = RectTransform::Of(*handle);
    scroll->SetVerticalScrollbar(bar);
    Frame();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // The handle's size is the visible share of the content, 300 / 1200. At value 1 the handle
    // starts at 1 * (1 - 0.25) = 0.75 of the bar.
    EXPECT_FLOAT_EQ(bar->size(), 0.25f);
    EXPECT_EQ(RectTransform::Of(*handle)->anchorMin, (Vector2{0, 0.75f}));
    bar->SetValue(0.0f);  // as the level list's snapping does
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);
    bar->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "values outside 0..1 are clamped";
}

TEST_F(ScrollRectTest, ScrollBarValueSizeAndSteps) {
    auto* bar = MakeBox("Bar", canvas, 0, 0, 200, 20)->AddComponent<Scrollbar>();
    std::vector<float> events;
    bar->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    bar->SetValue(0.3f);
    bar->SetValue(1.7f);
    // The value is already 1, which is one of the steps, so this raises nothing. The following 0.3
    // goes to the nearest step, 0.5. Changing the size raises no value event either, and 2.0 is
    // clamped to 1.
    bar->SetNumberOfSteps(3);  // 0, 0.5, 1
    bar->SetValue(0.3f);
    bar->SetSize(2.0f);
    EXPECT_EQ(events, (std::vector<float>{0.3f, 1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(bar->size(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingTheScrollBarHandleMovesTheValue) {
    GameObject* barObject = MakeBox("Bar", canvas, 0, 600, 400, 20);
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetSize(0.5f);
    bar->handleRect = RectTransform::Of(*MakeBox("Handle", barObject, 0, 0, 0, 0));
    bar->SetValue(0.0f);
    // The handle covers x 0..200; drag it right by 100 of the 200 it can travel.
    ui.Drag({100, 610}, {200, 610}, 2);
    // The whole 100 px count here, with no threshold lost at the start as in the scroll view: 100
    // / 200 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5);
}

}  // namespace
