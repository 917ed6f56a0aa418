// How pointer events reach handlers: presses, releases, clicks, drags, drops, enter and exit.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Drives simulated fingers, a mouse and keys through the event system and checks which objects
// receive which events, and in what order. Recorder components on the boxes write lines such as
// "A.down" to a shared journal, and a test compares that journal with the sequence it expects.
// With autoStep on, a driver call also runs a frame, so its events are delivered before the next
// line; with it off, they wait in the queue until Frame is called. The last tests read the polled
// Input state instead, which changes from frame to frame.
class PointerRoutingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    GameObject* canvas = nullptr;
};

TEST_F(PointerRoutingTest, TapOnAnObjectIsDownUpClick) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, PressOnAReleaseOverBGivesUpToAAndNoClick) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    MakeBox("B", canvas, 300, 0, 100, 100)->AddComponent<PressRecorder>();
    ui.Press({50, 50});
    ui.Move({350, 50});
    ui.Release({350, 50});
    // The up belongs to the object that took the down, wherever the pointer is. A click needs the
    // release to be over that same object, so neither A nor B gets one.
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up"}));
}

TEST_F(PointerRoutingTest, PressLeavingAndComingBackStillClicks) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    ui.Press({50, 50});
    // The pointer travels 200 px, but nothing here handles drags, so no drag starts to cancel the
    // click. What counts is that the release is over A again.
    ui.Move({250, 50});
    ui.Move({60, 50});
    ui.Release({60, 50});
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, ReleaseOverNothingStillGoesToThePressedObject) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    ui.Press({50, 50});
    ui.Release({1500, 900});
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up"}));
}

TEST_F(PointerRoutingTest, DragStartsOnlyAtTenPixelsFromThePress) {
    GameObject* a = MakeBox("A", canvas, 0, 0, 200, 200);
    a->AddComponent<DragRecorder>();
    ui.Press({50, 50});
    ui.Move({56, 50});
    ui.Move({59, 50});  // 9 px away: no drag yet
    EXPECT_TRUE(Journal().empty());
    // The distance is measured from the press at (50, 50): sqrt(36 + 64) = 10, and exactly 10 is
    // enough. The movement in the first drag event is measured from the last move at (59, 50),
    // which gives (-3, 8).
    ui.Move({56, 58});  // 10 px away (6, 8)
    EXPECT_EQ(Journal(), (Lines{"A.beginDrag", "A.drag(-3,8)"}));
    ui.Release({56, 58});
    EXPECT_EQ(Journal().back(), "A.endDrag");
}

TEST_F(PointerRoutingTest, EachDragEventCarriesTheMovementSinceTheLastEvent) {
    MakeBox("A", canvas, 0, 0, 400, 400)->AddComponent<DragRecorder>();
    ui.Press({100, 100});
    ui.Move({120, 100});
    ui.Move({123, 97});
    ui.Move({123, 97});  // no movement, no event
    ui.Move({100, 150});
    ui.Release({100, 150});
    EXPECT_EQ(Journal(), (Lines{"A.beginDrag", "A.drag(20,0)", "A.drag(3,-3)", "A.drag(-23,53)", "A.endDrag"}));
}

TEST_F(PointerRoutingTest, DragGoesToThePressedObjectWhereverThePointerIs) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<DragRecorder>();
    MakeBox("B", canvas, 500, 0, 100, 100)->AddComponent<DragRecorder>();
    // Two steps over 500 px make two drags of 250. The pointer ends over B, which has a drag
    // handler too but was not pressed.
    ui.Drag({50, 50}, {550, 50}, 2);
    EXPECT_EQ(Journal(), (Lines{"A.beginDrag", "A.drag(250,0)", "A.drag(250,0)", "A.endDrag"}));
}

TEST_F(PointerRoutingTest, ReleaseAfterADragDropsOnTheHandlerUnderThePointerThenEndsTheDrag) {
    GameObject* item = MakeBox("Item", canvas, 0, 0, 100, 100);
    item->AddComponent<PressRecorder>();
    item->AddComponent<DragRecorder>();
    GameObject* station = MakeBox("Station", canvas, 500, 0, 200, 200);
    station->AddComponent<DropRecorder>();
    MakeBox("Decor", station, 0, 0, 200, 200);  // in front of the station, no handler: bubbles
    // The release is over Decor, so the drop climbs from there to Station. Item gets its up before
    // the drop and endDrag last, so a drop handler runs while the drag is still open.
    ui.Drag({50, 50}, {600, 100}, 1);
    EXPECT_EQ(Journal(), (Lines{"Item.down", "Item.beginDrag", "Item.drag(550,50)", "Item.up", "Station.drop",
                                "Item.endDrag"}));
}

TEST_F(PointerRoutingTest, ADragCancelsTheClickEvenBackOnThePressedObject) {
    GameObject* a = MakeBox("A", canvas, 0, 0, 300, 300);
    a->AddComponent<PressRecorder>();
    a->AddComponent<DragRecorder>();
    ui.Press({50, 50});
    // 30 px is past the threshold, so the drag has begun. Returning to the press point does not
    // undo it, and the release brings no click.
    ui.Move({80, 50});
    ui.Move({50, 50});
    ui.Release({50, 50});
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.beginDrag", "A.drag(30,0)", "A.drag(-30,0)", "A.up", "A.endDrag"}));
}

TEST_F(PointerRoutingTest, WhenTheDragGoesToAnAncestorThePressedObjectGetsUpAtDragStart) {
    GameObject* list = MakeBox("List", canvas, 0, 0, 400, 400);
    list->AddComponent<DragRecorder>();
    MakeBox("Row", list, 0, 0, 400, 100)->AddComponent<PressRecorder>();
    ui.Drag({50, 50}, {50, 90}, 2);
    // Row took the press but List takes the drag, so Row's press ends as soon as the drag begins,
    // between beginDrag and the first drag. The release then brings Row neither a second up nor a
    // click.
    EXPECT_EQ(Journal(), (Lines{"Row.down", "List.beginDrag", "Row.up", "List.drag(0,20)", "List.drag(0,20)",
                                "List.endDrag"}));
}

TEST_F(PointerRoutingTest, PressBubblesToTheNearestAncestorThatHandlesIt) {
    GameObject* outer = MakeBox("Outer", canvas, 0, 0, 300, 300);
    outer->AddComponent<PressRecorder>();
    GameObject* inner = MakeBox("Inner", outer, 0, 0, 200, 200);
    inner->AddComponent<PressRecorder>();
    // Icon is hit first but has no handler. The search upwards stops at Inner, so Outer hears
    // nothing although it handles presses as well.
    MakeBox("Icon", inner, 0, 0, 100, 100);
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"Inner.down", "Inner.up", "Inner.click"}));
}

TEST_F(PointerRoutingTest, ADisabledHandlerReceivesNothingAndThePressGoesFurtherUp) {
    GameObject* outer = MakeBox("Outer", canvas, 0, 0, 300, 300);
    outer->AddComponent<PressRecorder>();
    GameObject* inner = MakeBox("Inner", outer, 0, 0, 200, 200);
    inner->AddComponent<PressRecorder>()->SetEnabled(false);
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"Outer.down", "Outer.up", "Outer.click"}));
}

TEST_F(PointerRoutingTest, AHandlerDisabledDuringThePressGetsNoUpNorClick) {
    GameObject* a = MakeBox("A", canvas, 0, 0, 100, 100);
    auto* rec = a->AddComponent<PressRecorder>();
    ui.Press({50, 50});
    // The press stays tied to A once the down is delivered. With its handler disabled, the up and
    // the click are dropped.
    rec->SetEnabled(false);
    ui.Release({50, 50});
    EXPECT_EQ(Journal(), (Lines{"A.down"}));
}

TEST_F(PointerRoutingTest, AnInactiveObjectIsNotHitSoWhatLiesBehindIsPressed) {
    MakeBox("Back", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    GameObject* front = MakeBox("Front", canvas, 0, 0, 100, 100);
    front->AddComponent<PressRecorder>();
    front->SetActive(false);
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"Back.down", "Back.up", "Back.click"}));
}

TEST_F(PointerRoutingTest, AGraphicWithoutHandlersInFrontSwallowsThePress) {
    MakeBox("Back", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    // Cover is the front-most hit, and the search for a handler climbs from it through its
    // parents. Back is a sibling, not an ancestor, so it is not reached.
    MakeBox("Cover", canvas, 0, 0, 100, 100);
    ui.Tap({50, 50});
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PointerRoutingTest, TwoFingersAtOnceEachKeepTheirOwnPress) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    MakeBox("B", canvas, 300, 0, 100, 100)->AddComponent<PressRecorder>();
    // A second driver with its own pointer id that runs the same Frame, so both fingers act on one
    // scene. The journal marks its events with #1.
    UiTestDriver second([this] { Frame(); });
    second.pointerId = 1;
    ui.Press({50, 50});
    second.Press({350, 50});
    second.Move({50, 50});  // finger 1 wanders over A: its release is not a click on anything
    ui.Release({50, 50});
    second.Release({50, 50});
    // The fingers do not disturb each other: A is clicked by finger 0 although finger 1 is over it
    // too, and finger 1's up still goes to B.
    EXPECT_EQ(Journal(), (Lines{"A.down", "B#1.down", "A.up", "A.click", "B#1.up"}));
}

TEST_F(PointerRoutingTest, EventsQueuedInOneFrameAreHandledInOrder) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    // Both events wait in the queue, so press and release fall into a single frame. They must not
    // merge or swap, or the click would be lost.
    ui.autoStep = false;
    ui.Press({50, 50});
    ui.Release({50, 50});
    EXPECT_TRUE(Journal().empty()) << "nothing is delivered before the input phase";
    Frame();
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, EventsLeftQueuedAcrossARuntimeResetAreDropped) {
    ui.autoStep = false;
    ui.Press({50, 50});  // never delivered
    // The reset comes while the press is still queued. The canvas made in SetUp belongs to the old
    // scene, so a new one is built before going on.
    Runtime::Get().Reset();
    GameObject* fresh = MakeCanvas("Fresh");
    MakeBox("A", fresh, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    ui.autoStep = true;
    // If the old press had survived, this release at the same point would complete it and A would
    // report a down, an up and a click.
    ui.Release({50, 50});
    EXPECT_TRUE(Journal().empty()) << "the stale press must not pair with this release";
    // A full tap afterwards shows that dropping the old event leaves the pointer usable.
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, APlatformPhaseInstalledLaterStillRunsFirstAndEventsArrive) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<PressRecorder>();
    int pumped = 0;
    // A platform replacing the phase and feeding its own events from inside it.
    Runtime::Get().SetInputPhase([&] {
        ++pumped;
        if (pumped == 1) EventSystem::Get().QueuePointer(PointerInput::Down(0, {50, 50}));
        if (pumped == 2) EventSystem::Get().QueuePointer(PointerInput::Up(0, {50, 50}));
    });
    // Install comes after the platform's phase and has to keep it: the lambda still runs once a
    // frame, and what it queues is delivered. The down comes from the first frame and the up from
    // the second.
    EventSystem::Get().Install();
    Frames(2);
    EXPECT_EQ(pumped, 2);
    EXPECT_EQ(Journal(), (Lines{"A.down", "A.up", "A.click"}));
}

TEST_F(PointerRoutingTest, EnterAndExitFollowTheMousePointer) {
    GameObject* panel = MakeBox("Panel", canvas, 0, 0, 600, 200);
    panel->AddComponent<HoverRecorder>();
    MakeBox("A", panel, 0, 0, 100, 100)->AddComponent<HoverRecorder>();
    MakeBox("B", panel, 300, 0, 100, 100)->AddComponent<HoverRecorder>();
    // Hovering without a press is tested with the mouse pointer; a finger is treated differently
    // when it lifts, as the next two tests show.
    ui.pointerId = PointerEventData::kMouseLeft;
    ui.Move({50, 50});
    // Enter goes from the hit object up to its ancestors, so A comes before Panel.
    EXPECT_EQ(Journal(), (Lines{"A.enter", "Panel.enter"}));
    UiJournal::Clear();
    // Exits come before enters. Panel contains both A and B, so it gets neither here.
    ui.Move({350, 50});  // the common parent stays entered
    EXPECT_EQ(Journal(), (Lines{"A.exit", "B.enter"}));
    UiJournal::Clear();
    ui.Move({1000, 900});
    EXPECT_EQ(Journal(), (Lines{"B.exit", "Panel.exit"}));
    EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject(PointerEventData::kMouseLeft));
}

TEST_F(PointerRoutingTest, AFingerExitsEverythingWhenItLifts) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<HoverRecorder>();
    ui.Tap({50, 50});
    EXPECT_EQ(Journal(), (Lines{"A.enter", "A.exit"}));
    // Once the finger has lifted, its pointer data is gone as well, so a pointer got from
    // GetPointerData must not be kept past the release.
    EXPECT_EQ(EventSystem::Get().GetPointerData(0), nullptr);
}

TEST_F(PointerRoutingTest, TheMousePointerKeepsHoveringAfterARelease) {
    MakeBox("A", canvas, 0, 0, 100, 100)->AddComponent<HoverRecorder>();
    ui.pointerId = PointerEventData::kMouseLeft;
    ui.Tap({50, 50});
    // Unlike a finger, a mouse is still there after the button goes up, so no exit is sent.
    EXPECT_EQ(Journal(), (Lines{"A.enter"}));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
}

TEST_F(PointerRoutingTest, PointerDataTracksPressAndDragTargets) {
    GameObject* a = MakeBox("A", canvas, 0, 0, 300, 300);
    a->AddComponent<PressRecorder>();
    a->AddComponent<DragRecorder>();
    ui.Press({50, 50});
    // The same pointer is read again after the move below: while the finger is down, the data is
    // updated in place.
    const PointerEventData* d = EventSystem::Get().GetPointerData(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pointerPress.Get(), a);
    EXPECT_EQ(d->pointerDrag.Get(), a);
    EXPECT_EQ(d->pointerCurrentRaycast.gameObject(), a);
    EXPECT_EQ(d->pressPosition, (Vector2{50, 50}));
    ui.Move({70, 50});
    // 20 px starts the drag, and the same step takes away the right to a click.
    EXPECT_TRUE(d->dragging);
    EXPECT_FALSE(d->eligibleForClick);
}

TEST_F(PointerRoutingTest, TheBackKeyIsDownOnlyDuringTheFrameItWentDown) {
    ui.KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // A frame without new key events clears the down state but not the held state; the latter
    // lasts until KeyUp.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    ui.KeyUp(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Reads the back key in Update, as the menu system does.
class BackKeyReader : public Component {
public:
    int seen = 0;
    void Update() override {
        // Counting instead of setting a flag makes a press that is seen in two frames show up as
        // 2.
        if (Input::GetKeyDown(KeyCode::Escape)) ++seen;
    }
};

TEST_F(PointerRoutingTest, UpdateSeesTheBackKeyOnceForOnePress) {
    auto* reader = GameObject::Create("Menu")->AddComponent<BackKeyReader>();
    Frame();
    ui.PressKey(KeyCode::Escape);
    // Three more frames run after the press; a down state that lingered would raise the count in
    // each of them.
    Frames(3);
    EXPECT_EQ(reader->seen, 1);
}

TEST_F(PointerRoutingTest, TouchesAndMouseButtonsArePolledPerFrame) {
    ui.Press({10, 20});
    // The finger's press also reads as mouse button 0, so code that polls the mouse works with
    // touches.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ui.Move({15, 20});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame's position: 15 - 10 = 5 in x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ui.Release({15, 20});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The lifted touch stays readable for this one frame with phase Ended; after the next frame
    // the count is 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
