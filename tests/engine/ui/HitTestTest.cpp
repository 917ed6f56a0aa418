// Which graphics a screen point hits, front-most first.
#include <functional>

#include "engine/ui/fixtures/UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds small canvas trees in code and checks which graphics a screen point reaches, and in which
// order. The tests share one path: boxes are made under a canvas through the fixture, a point goes
// to HitNames or RaycastAll, and the answer is compared from front to back. The rules for order,
// clipping, groups and alpha sit in one table, whose rows carry a build function, a point and the
// expected names. Tests that need a camera or the fields of a raycast result stand apart below it.
class HitTestTest : public UiFixture {
protected:
    // build receives the fixture as a parameter, so the lambdas capture nothing and can be stored
    // in the table before a scene exists.
    struct Case {
        const char* name;
        std::function<void(HitTestTest&)> build;
        Vector2 point;
        // Front-most name first; an empty list means that the point must hit nothing.
        std::vector<std::string> expected;
    };

};

TEST_F(HitTestTest, OrderTable) {
    const std::vector<Case> cases = {
        {"later sibling in front",
         [](HitTestTest& t) {
             // Boxes are given as x, y, width, height: A covers 0 to 100 and B 50 to 150 on both
             // axes, so (75, 75) lies in their overlap.
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             t.MakeBox("B", c, 50, 50, 100, 100);
         },
         {75, 75}, {"B", "A"}},
        {"only what lies under the point",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             t.MakeBox("B", c, 50, 50, 100, 100);
         },
         {25, 25}, {"A"}},
        {"child in front of parent, parent in front of earlier sibling",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("Back", c, 0, 0, 300, 300);
             GameObject* p = t.MakeBox("Parent", c, 0, 0, 200, 200);
             t.MakeBox("Child", p, 10, 10, 50, 50);
         },
         {20, 20}, {"Child", "Parent", "Back"}},
        {"a parent's later sibling is in front of its children",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* p = t.MakeBox("Parent", c, 0, 0, 200, 200);
             t.MakeBox("Child", p, 10, 10, 50, 50);
             // Front comes after Parent's whole subtree, so it beats Child although Child sits
             // deeper in the tree.
             t.MakeBox("Front", c, 0, 0, 100, 100);
         },
         {20, 20}, {"Front", "Child", "Parent"}},
        {"SetAsFirstSibling sends to the back",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             // Made second, B would be in front; moving it to the first place turns the result
             // round.
             t.MakeBox("B", c, 0, 0, 100, 100)->SetAsFirstSibling();
         },
         {50, 50}, {"A", "B"}},
        {"higher canvas sort order in front, whatever the hierarchy",
         [](HitTestTest& t) {
             // High is created first, so hierarchy order alone would give B, A. The sort orders 5
             // and 0 reverse that.
             t.MakeBox("A", t.MakeCanvas("High", 5), 0, 0, 100, 100);
             t.MakeBox("B", t.MakeCanvas("Low", 0), 0, 0, 100, 100);
         },
         {50, 50}, {"A", "B"}},
        {"equal sort order: the later canvas in front",
         [](HitTestTest& t) {
             t.MakeBox("A", t.MakeCanvas("First", 0), 0, 0, 100, 100);
             t.MakeBox("B", t.MakeCanvas("Second", 0), 0, 0, 100, 100);
         },
         {50, 50}, {"B", "A"}},
        {"a nested canvas with its own sort order comes out in front",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* holder = t.MakeBox("Holder", c, 0, 0, 100, 100);
             auto* nested = holder->AddComponent<Canvas>();
             // The sort order counts for a nested canvas together with this flag; the next row
             // leaves it unset. The canvas sits on Holder itself, so Holder's own image moves
             // forward along with Dragged, and both pass Later.
             nested->overrideSorting = true;
             nested->sortingOrder = 1;
             t.MakeBox("Dragged", holder, 0, 0, 100, 100);
             t.MakeBox("Later", c, 0, 0, 100, 100);
         },
         {50, 50}, {"Dragged", "Holder", "Later"}},
        {"a nested canvas without override sorting keeps hierarchy order",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* holder = t.MakeBox("Holder", c, 0, 0, 100, 100);
             // The 9 has no effect while overrideSorting is unset: Later, the younger sibling,
             // still covers Holder and its contents.
             holder->AddComponent<Canvas>()->sortingOrder = 9;
             t.MakeBox("Inner", holder, 0, 0, 100, 100);
             t.MakeBox("Later", c, 0, 0, 100, 100);
         },
         {50, 50}, {"Later", "Inner", "Holder"}},
        {"raycastTarget off is skipped, what lies behind is hit",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             t.MakeBox("B", c, 0, 0, 100, 100)->GetComponent<Image>()->raycastTarget = false;
         },
         {50, 50}, {"A"}},
        {"a disabled image is skipped, its children are not",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* b = t.MakeBox("B", c, 0, 0, 100, 100);
             // This removes B's own graphic but leaves the object active, so BChild can still be
             // hit. SetActive(false), in the next row, takes out the whole subtree.
             b->GetComponent<Image>()->SetEnabled(false);
             t.MakeBox("BChild", b, 0, 0, 100, 100);
         },
         {50, 50}, {"BChild"}},
        {"an inactive object and everything below it are skipped",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             GameObject* b = t.MakeBox("B", c, 0, 0, 100, 100);
             t.MakeBox("BChild", b, 0, 0, 100, 100);
             b->SetActive(false);
         },
         {50, 50}, {"A"}},
        {"a disabled canvas hits nothing",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             c->GetComponent<Canvas>()->SetEnabled(false);
         },
         {50, 50}, {}},
        {"texts and raycast blockers are hit too",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             // The false argument leaves out the box's image, so a hit here comes from the Text or
             // the RaycastBlocker itself.
             t.MakeBox("Label", c, 0, 0, 100, 100, false)->AddComponent<Text>();
             t.MakeBox("Blocker", c, 0, 0, 100, 100, false)->AddComponent<RaycastBlocker>();
         },
         {50, 50}, {"Blocker", "Label"}},
        {"alpha threshold: colour alpha below it misses",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             Image* b = t.MakeBox("B", c, 0, 0, 100, 100)->GetComponent<Image>();
             // 0.4 falls short of 0.5, so B misses, and the point goes on to A behind it.
             b->alphaHitTestMinimumThreshold = 0.5f;
             b->color.a = 0.4f;
         },
         {50, 50}, {"A"}},
        {"alpha threshold: colour alpha at it hits",
         [](HitTestTest& t) {
             Image* b = t.MakeBox("B", t.MakeCanvas("C"), 0, 0, 100, 100)->GetComponent<Image>();
             b->alphaHitTestMinimumThreshold = 0.5f;
             // The threshold is inclusive: 0.5 against 0.5 is a hit.
             b->color.a = 0.5f;
         },
         {50, 50}, {"B"}},
        {"alpha threshold: the canvas group's alpha counts",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             // Group and colour alpha are multiplied: 0.5 * 0.9 = 0.45, which is under the
             // threshold of 0.5. The colour's 0.9 alone would pass.
             c->AddComponent<CanvasGroup>()->alpha = 0.5f;
             Image* b = t.MakeBox("B", c, 0, 0, 100, 100)->GetComponent<Image>();
             b->alphaHitTestMinimumThreshold = 0.5f;
             b->color.a = 0.9f;
         },
         {50, 50}, {}},
        {"alpha threshold: an unclamped colour alpha counts as 1",
         [](HitTestTest& t) {
             Image* b = t.MakeBox("B", t.MakeCanvas("C"), 0, 0, 100, 100)->GetComponent<Image>();
             b->alphaHitTestMinimumThreshold = 1.0f;
             b->color.a = 3.0f;
         },
         {50, 50}, {"B"}},
        {"a canvas group that does not block hit-tests hides its subtree",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("A", c, 0, 0, 100, 100);
             GameObject* panel = t.MakeBox("Panel", c, 0, 0, 100, 100);
             // The group sits on Panel, so Panel's own image is hidden along with Inside, and A
             // behind them gets the point.
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             t.MakeBox("Inside", panel, 0, 0, 100, 100);
         },
         {50, 50}, {"A"}},
        {"ignoreParentGroups starts afresh below a non-blocking group",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* panel = t.MakeBox("Panel", c, 0, 0, 100, 100);
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             GameObject* island = t.MakeBox("Island", panel, 0, 0, 100, 100);
             // Island's group cuts the link to the one on Panel, so the false above no longer
             // reaches it. Panel stays out of the result because its own group still applies to
             // it.
             island->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         {50, 50}, {"Island"}},
        {"a disabled canvas group counts for nothing",
         [](HitTestTest& t) {
             GameObject* panel = t.MakeBox("Panel", t.MakeCanvas("C"), 0, 0, 100, 100);
             auto* g = panel->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         {50, 50}, {"Panel"}},
        {"a mask clips its children outside its rectangle",
         [](HitTestTest& t) {
             GameObject* m = t.MakeBox("Mask", t.MakeCanvas("C"), 0, 0, 100, 100);
             m->AddComponent<Mask>();
             // Row spans x 0 to 300 and the mask 0 to 100. The point at x = 150 lies in Row's
             // rectangle, so the mask is what rejects it; Mask itself does not reach that far
             // either.
             t.MakeBox("Row", m, 0, 0, 300, 50);
         },
         {150, 25}, {}},
        {"inside the mask the child is hit in front of it",
         [](HitTestTest& t) {
             GameObject* m = t.MakeBox("Mask", t.MakeCanvas("C"), 0, 0, 100, 100);
             m->AddComponent<Mask>();
             t.MakeBox("Row", m, 0, 0, 300, 50);
         },
         {50, 25}, {"Row", "Mask"}},
        {"a mask clips a nested canvas with its own sort order too",
         [](HitTestTest& t) {
             GameObject* m = t.MakeBox("Mask", t.MakeCanvas("C"), 0, 0, 100, 100);
             m->AddComponent<Mask>();
             GameObject* holder = t.MakeBox("Holder", m, 0, 0, 300, 50, false);
             auto* nested = holder->AddComponent<Canvas>();
             // Overriding the sorting changes the canvas's place in the order, not the clipping by
             // its ancestors: at x = 150 Row is still cut by the mask that ends at 100.
             nested->overrideSorting = true;
             nested->sortingOrder = 5;
             t.MakeBox("Row", holder, 0, 0, 300, 50);
         },
         {150, 25}, {}},
        {"a RectMask2D clips like a mask, without a graphic of its own",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             // Under reaches to x = 400, so once Row is clipped at x = 150 there is something
             // behind it to take the hit.
             t.MakeBox("Under", c, 0, 0, 400, 100);
             GameObject* m = t.MakeBox("Clip", c, 0, 0, 100, 100, false);
             m->AddComponent<RectMask2D>();
             t.MakeBox("Row", m, 0, 0, 300, 50);
         },
         {150, 25}, {"Under"}},
        {"the maximum edges are outside, the minimum edges inside",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             t.MakeBox("Left", c, 0, 0, 100, 100);
             // The boxes share the edge x = 100. A box covers 0 <= x < 100 in its own terms, so a
             // point on a shared edge belongs to one box and not to both.
             t.MakeBox("Right", c, 100, 0, 100, 100);
         },
         {100, 50}, {"Right"}},
        {"a collapsed (zero-scale) object is never hit",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* b = t.MakeBox("B", c, 0, 0, 100, 100);
             // A zero x scale squeezes the box onto the line x = 0, and the tested point lies on
             // that very line. Such a scale cannot be inverted to bring the point into local
             // space, so the box must count as missed.
             b->transform().localScale = {0, 1, 1};
         },
         {0, 50}, {}},
        {"scale and rotation are honoured",
         [](HitTestTest& t) {
             GameObject* c = t.MakeCanvas("C");
             GameObject* b = t.MakeBox("Spun", c, 500, 500, 100, 20);
             b->transform().localRotationZ = 90.0f;  // about its bottom-left pivot: now it points up
             // After the turn local x points up and is doubled, so the box covers y 500 to 700;
             // local y points left, so it covers x 480 to 500. The point (490, 650) is local (75,
             // 10). Without the scale the box would end at y = 600 and be missed.
             b->transform().localScale = {2, 1, 1};
         },
         {490, 650}, {"Spun"}},
        {"scale and rotation are honoured: beside the turned box is outside",
         [](HitTestTest& t) {
             GameObject* b = t.MakeBox("Spun", t.MakeCanvas("C"), 500, 500, 100, 20);
             // The same box, covering x 480 to 500. The point at x = 510 maps to local y = -10,
             // just below the box's lower edge.
             b->transform().localRotationZ = 90.0f;
             b->transform().localScale = {2, 1, 1};
         },
         {510, 650}, {}},
    };
    for (const Case& c : cases) {
        // A failed comparison reports the same source line whichever row it came from; the trace
        // adds the row's name.
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the previous row's canvases are still alive
        // here. Without the resets their graphics could turn up among this row's hits.
        Runtime::Get().Reset();
        EventSystem::Get().Reset();
        c.build(*this);
        EXPECT_EQ(HitNames(c.point), c.expected);
    }
}

// The sort orders pull against the expected result: 50 for the camera canvas, -10 for the overlay.
// The kind of canvas therefore has to weigh more than the number that decides between canvases in
// the table above.
TEST_F(HitTestTest, OverlayCanvasIsInFrontOfCameraCanvasWhateverItsSortOrder) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>()->orthographicSize = 5.4f;
    GameObject* world = MakeCanvas("Kitchen", 50);
    world->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    MakeBox("Station", world, 900, 500, 100, 100);
    MakeBox("Hud", MakeCanvas("Overlay", -10), 900, 500, 100, 100);
    EXPECT_EQ(HitNames({950, 550}), (std::vector<std::string>{"Hud", "Station"}));
}

TEST_F(HitTestTest, CameraCanvasMapsScreenPointsThroughItsCamera) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;  // 10.8 world units over 1080 px: 0.01 unit a pixel
    // With the camera away from the origin, a mapping that left out its position would put the
    // canvas corners checked below in the wrong place.
    camObject->transform().localPosition = {3, -2, -10};
    GameObject* kitchen = MakeCanvas("Kitchen");
    kitchen->GetComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    GameObject* station = MakeBox("Station", kitchen, 100, 100, 50, 50);

    auto hits = EventSystem::Get().RaycastAll({125, 125});
    // ASSERT ends the test on a wrong count, because the next lines index hits[0].
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject(), station);
    // The test assigns no camera to the canvas, yet the result has to name the one tagged
    // MainCamera.
    EXPECT_EQ(hits[0].eventCamera.Get(), cam);
    // The canvas fills the view: its centre is the camera's centre.
    auto corners = RectTransform::Of(*kitchen)->GetWorldCorners();
    // Corner 0 is the bottom left: 9.6 units are 960 px, half the view's width, so x = 3 - 9.6 =
    // -6.6. Corner 2 is the top right: y = -2 + 5.4 = 3.4.
    EXPECT_NEAR(corners[0].x, 3 - 9.6f, 1e-4);
    EXPECT_NEAR(corners[2].y, -2 + 5.4f, 1e-4);
    // Station covers x 100 to 150, so 175 is past its right edge.
    EXPECT_TRUE(HitNames({175, 125}).empty());
}

TEST_F(HitTestTest, RaycastResultCarriesTheWorldPointAndOrder) {
    GameObject* c = MakeCanvas("C", 3);
    MakeBox("A", c, 0, 0, 100, 100);
    MakeBox("B", c, 0, 0, 100, 100);
    auto hits = EventSystem::Get().RaycastAll({40, 60});
    ASSERT_EQ(hits.size(), 2u);
    // index counts from the front, while depth grows towards the front: B, in front, has index 0
    // and the larger depth.
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[1].index, 1);
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // Without a camera canvas, world units equal pixels, so the screen point (40, 60) comes back
    // unchanged.
    EXPECT_NEAR(hits[0].worldPosition.x, 40, 1e-4);
    EXPECT_NEAR(hits[0].worldPosition.y, 60, 1e-4);
}

}  // namespace
