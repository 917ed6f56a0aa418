// Rectangles laid out against their parent's rectangle, and their world corners.
#include "engine/ui/fixtures/UiFixture.h"
#include "engine/scene/Blueprints.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/LogCapture.h"

using namespace engine;

namespace {

// Every test builds its parent with MakeParent, which puts the pivot, and so the object's own
// origin, at the parent's bottom-left corner. As that parent is a root at the origin, its own
// coordinates are also world coordinates until a test scales it, so expected corners can be read
// straight off a 400 x 200 sheet.
class RectTransformTest : public UiFixture {
protected:
    // A 400 x 200 parent whose rectangle spans (0, 0) to (400, 200) in its own space.
    GameObject* MakeParent() {
        GameObject* p = GameObject::Create("Parent");
        auto* rt = p->AddComponent<RectTransform>();
        rt->pivot = Vector2::zero();
        rt->sizeDelta = {400, 200};
        rt->SetAnchoredPosition(Vector2::zero());
        return p;
    }
};

// The five layout inputs of a child under MakeParent's rectangle, followed by the two opposite
// world corners they must give. The other two corners are derived from these, which holds because
// nothing is rotated in this table.
struct CornerCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;  // world corners 0 and 2
};

TEST_F(RectTransformTest, WorldCornersUnderPivotsAndAnchors) {
    // The size is the span between the anchors plus sizeDelta. The pivot sits at the anchor point
    // plus anchoredPosition, and the bottom-left corner lies pivot times size before it. For the
    // moved top-right pivot: x is 200 + 10 - 100 = 110 and y is 100 - 20 - 50 = 30. With spread
    // anchors the point between them is picked by the pivot: in the last row the anchors span 200
    // x 200, the width is 200 - 20 = 180, and the left edge is 0 + 20.
    const std::vector<CornerCase> cases = {
        {"centred point anchor, centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         {150, 75}, {250, 125}},
        {"centred anchor, bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100},
         {300, 150}},
        {"centred anchor, top-right pivot, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {10, -20}, {100, 50},
         {110, 30}, {210, 80}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}, {30, 40}, {130, 90}},
        {"top-right anchor, top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {290, 140},
         {390, 190}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
        {"stretched with an inset of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {390, 190}},
        {"stretched across, fixed height at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5},
         {400, 35}},
        {"stretched down the left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {20, 0}, {-20, 0}, {20, 0},
         {200, 200}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied runtime, so the parent and child of the previous case
        // do not linger. Pointers from an earlier pass must not be used after this.
        Runtime::Get().Reset();
        GameObject* parent = MakeParent();
        GameObject* child = GameObject::Create("Child", parent);
        auto* rt = child->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchoredPosition);
        auto corners = rt->GetWorldCorners();
        EXPECT_FLOAT_EQ(corners[0].x, c.bottomLeft.x);
        EXPECT_FLOAT_EQ(corners[0].y, c.bottomLeft.y);
        EXPECT_FLOAT_EQ(corners[2].x, c.topRight.x);
        EXPECT_FLOAT_EQ(corners[2].y, c.topRight.y);
        // 1 top-left and 3 bottom-right complete the clockwise order.
        EXPECT_FLOAT_EQ(corners[1].x, c.bottomLeft.x);
        EXPECT_FLOAT_EQ(corners[1].y, c.topRight.y);
        EXPECT_FLOAT_EQ(corners[3].x, c.topRight.x);
        EXPECT_FLOAT_EQ(corners[3].y, c.bottomLeft.y);
    }
}

TEST_F(RectTransformTest, RectIsInTheObjectsOwnSpaceAroundThePivot) {
    GameObject* child = GameObject::Create("Child", MakeParent());
    auto* rt = child->AddComponent<RectTransform>();
    rt->pivot = {0.25f, 1.0f};
    rt->sizeDelta = {80, 40};
    // The pivot is the origin of this space, so x = -0.25 * 80 = -20 and y = -1 * 40 = -40. The
    // anchors and the place under the parent have no part in it.
    EXPECT_EQ(rt->rect(), (Rect{-20, -40, 80, 40}));
}

TEST_F(RectTransformTest, CornersFollowScaleAndRotationOfTheTransforms) {
    GameObject* parent = MakeParent();
    // The parent's scale applies to the child's offset as well as to its size: the anchored (5, 5)
    // lands at world (10, 10).
    parent->transform().localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("Child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero();
    rt->sizeDelta = {10, 20};
    rt->SetAnchoredPosition({5, 5});
    // The turn is around the pivot, here the bottom-left corner, so corner 0 stays at (10, 10).
    // Corner 2 gets the turned and doubled offset (-40, 20) on top of that, which gives (-30, 30).
    // The sine and cosine of a quarter turn are not exact in floats, hence the tolerance below.
    child->transform().localRotationZ = 90.0f;
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 10, 1e-4);
    EXPECT_NEAR(corners[0].y, 10, 1e-4);
    EXPECT_NEAR(corners[2].x, -30, 1e-4);  // (10, 20) turned a quarter to (-20, 10), times 2
    EXPECT_NEAR(corners[2].y, 30, 1e-4);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* parent = MakeParent();
    GameObject* child = GameObject::Create("Child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({10, 10});
    // The anchors were not set, and the result shows that they start at the parent's centre: (200,
    // 100) + (10, 10). The local position counts from the parent's pivot, the anchored one from
    // the anchor.
    EXPECT_EQ(child->transform().localPosition, (Vector3{210, 110, 0}));
    child->transform().SetPosition({250, 150, 0});
    // The same anchor point is taken off again: (250, 150) - (200, 100) = (50, 50).
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{50, 50}));
}

TEST_F(RectTransformTest, AParentThatGrowsCarriesAnchoredChildrenAlong) {
    GameObject* parent = MakeParent();
    GameObject* child = GameObject::Create("Corner", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::one();
    rt->sizeDelta = {20, 20};
    rt->SetAnchoredPosition(Vector2::zero());
    // Nothing is called on the child after this, so its corners must come from the parent's new
    // size. Its anchored position stays zero because it is measured from the anchor, which itself
    // moved from (400, 200) to (600, 300).
    RectTransform::Of(*parent)->sizeDelta = {600, 300};
    auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x, 600);
    EXPECT_FLOAT_EQ(corners[2].y, 300);
    EXPECT_EQ(rt->anchoredPosition(), Vector2::zero());
}

TEST_F(RectTransformTest, ReparentingKeepingTheWorldPlaceKeepsTheCorners) {
    GameObject* a = MakeParent();
    GameObject* b = GameObject::Create("Other");
    auto* brt = b->AddComponent<RectTransform>();
    brt->sizeDelta = {100, 100};
    brt->SetAnchoredPosition({700, 700});
    GameObject* child = GameObject::Create("Item", a);
    auto* rt = child->AddComponent<RectTransform>();
    rt->sizeDelta = {30, 30};
    rt->SetAnchoredPosition({5, 5});
    auto before = rt->GetWorldCorners();
    // With true the world place is kept and the anchored position is recomputed against the new
    // parent.
    child->SetParent(b, true);
    auto after = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(after[0].x, before[0].x);
    EXPECT_FLOAT_EQ(after[0].y, before[0].y);
    // The item's pivot is at world (200 + 5, 100 + 5) = (205, 105). The centre of the new parent
    // is at (700, 700), so the offsets are 205 - 700 = -495 and 105 - 700 = -595.
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-495, -595}));
    // Without keeping the world place the anchored position stays.
    child->SetParent(a, false);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-495, -595}));
    // The kept offset now counts from the centre of the first parent, x = 200, and 15 is half the
    // item's width.
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[0].x, 200 - 495 - 15);
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
    GameObject* child = GameObject::Create("Child", MakeParent());
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = Vector2::zero();
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    // Horizontally the anchors already span 400, so a width of 100 needs a sizeDelta of 100 - 400
    // = -300. Vertically they coincide, so sizeDelta is the height itself.
    EXPECT_EQ(rt->sizeDelta, (Vector2{-300, 50}));
    EXPECT_EQ(rt->rect().size(), (Vector2{100, 50}));
    // The minimum offset is measured from the lower anchor corner (0, 0) and the maximum one from
    // the upper anchor corner (400, 0). That puts the rectangle's corners at (10, 10) and (390,
    // 60), replacing the size set above.
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-10, 60});
    auto c = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, 10);
    EXPECT_FLOAT_EQ(c[0].y, 10);
    EXPECT_FLOAT_EQ(c[2].x, 390);
    EXPECT_FLOAT_EQ(c[2].y, 60);
}

TEST_F(RectTransformTest, SceneDataAuthorsTheRectangle) {
    // The asset is stored under "Scenes/Menu" but loaded as "Menu". The bar carries both a
    // position and a rect with different numbers, so the last check can tell which one was used.
    Assets().Add("Scenes/Menu", R"({"objects": [
      {"name": "MenuCanvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "position": [7, 7],
         "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                  "anchoredPosition": [0, -10], "sizeDelta": [-40, 100]},
         "components": [{"type": "Image"}]} ]} ]})");
    SceneManager::LoadScene("Menu");
    GameObject* bar = FindGameObject("MenuCanvas/Bar");
    ASSERT_NE(bar, nullptr);
    RectTransform* rt = RectTransform::Of(*bar);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(bar->Components().front().get(), rt) << "the rectangle comes before the object's components";
    auto c = rt->GetWorldCorners();
    // The canvas fills the 1920 x 1080 screen. The bar is 1920 - 40 = 1880 wide and centred, so it
    // runs from 20 to 1900. It hangs 10 below the top edge, so its top is at 1070 and its bottom
    // 100 lower at 970.
    EXPECT_FLOAT_EQ(c[0].x, 20);
    EXPECT_FLOAT_EQ(c[0].y, 1080 - 110);
    EXPECT_FLOAT_EQ(c[2].x, 1900);
    EXPECT_FLOAT_EQ(c[2].y, 1070);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, -10})) << "rect wins over position";
}

TEST_F(RectTransformTest, TemplatesKeepTheirRectanglesInEveryClone) {
    Assets().Add("Prefabs/Row", R"({"name": "Row",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 20],
                 "sizeDelta": [50, 60]}})");
    GameObject* canvas = MakeCanvas("Canvas");
    // The template lists no components, so its rectangle must come from "rect" alone. The canvas's
    // bottom-left corner is the world origin, which makes the anchored position (10, 20) the
    // clone's corner 0 and (60, 80) its corner 2.
    GameObject* row = Instantiate(Resources::Load<GameObject>("Prefabs/Row"), canvas);
    ASSERT_NE(row, nullptr);
    auto c = RectTransform::Of(*row)->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[0].x, 10);
    EXPECT_FLOAT_EQ(c[0].y, 20);
    EXPECT_FLOAT_EQ(c[2].x, 60);
    EXPECT_FLOAT_EQ(c[2].y, 80);
}

TEST_F(RectTransformTest, ABadRectIsLogged) {
    // The capture has to be alive before the scene loads, since that is when the messages are
    // logged.
    LogCapture log;
    Assets().Add("Scenes/Bad", R"({"objects": [ {"name": "X", "rect": [1, 2]},
        {"name": "Y", "rect": {"sizeDelta": "wide"}} ]})");
    SceneManager::LoadScene("Bad");
    EXPECT_TRUE(log.Contains("field 'rect' should be an object"));
    // The second message also shows that the malformed rect of X does not stop the loader from
    // reading Y.
    EXPECT_TRUE(log.Contains("field 'sizeDelta' should be [x, y]"));
}

}  // namespace
