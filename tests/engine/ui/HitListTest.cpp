// The hit-test's flat list gives what a walk over the objects gives, whatever changed between
// two hit-tests; it follows the walk tree made again where the hierarchy changed, and is worked
// out again in place for the objects whose places changed.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Watched.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/fixtures/UiFixture.h"

using namespace engine;

namespace {

// Every field of every result, floats bit for bit.
std::string Describe(const std::vector<RaycastResult>& hits) {
    // The bits are compared rather than the printed number, so that 0.0 and -0.0, or two values
    // that print alike, count as different. No hits give an empty string, which the seeded test
    // uses to count the answers that found something.
    std::ostringstream s;
    for (const RaycastResult& r : hits) {
        s << (r.gameObject() ? r.gameObject()->name : "?") << " depth " << r.depth << " sort " << r.sortingOrder
          << " index " << r.index << " camera " << r.eventCamera.Get() << " at " << std::bit_cast<uint32_t>(r.screenPosition.x)
          << "," << std::bit_cast<uint32_t>(r.screenPosition.y) << " world " << std::bit_cast<uint32_t>(r.worldPosition.x)
          << "," << std::bit_cast<uint32_t>(r.worldPosition.y) << "," << std::bit_cast<uint32_t>(r.worldPosition.z)
          << "; ";
    }
    return s.str();
}

std::string FromList(Vector2 point) {
    std::vector<RaycastResult> hits;
    CanvasWalker::Raycast(point, hits);
    return Describe(hits);
}

std::string ByWalk(Vector2 point) {
    std::vector<RaycastResult> hits;
    CanvasWalker::RaycastByWalk(point, hits);
    return Describe(hits);
}

// A canvas with a panel (group, image) holding two boxes and a stretched child, a box beside
// it, a nested canvas, and a masked panel.
class HitListTest : public UiFixture {
public:
    // Places in the canvas: A covers 100 to 200 on both axes and B 150 to 250, so 175, 175 lies in
    // both. MI covers x 1250 to 1450, but M ends at 1300, so the mask cuts most of it off. The
    // tests' points are picked from these numbers, so moving a box here means checking them again.
    void BuildScene() {
        canvas = MakeCanvas("C");
        panel = MakeBox("P", canvas, 100, 100, 400, 400);
        panel->AddComponent<CanvasGroup>();
        a = MakeBox("A", panel, 0, 0, 100, 100);
        b = MakeBox("B", panel, 50, 50, 100, 100);
        stretched = MakeBox("S", panel, 0, 0, 0, 0);
        auto* srt = RectTransform::Of(*stretched);
        // With a sizeDelta of zero the size comes from the anchors alone: half of the 400 wide
        // panel, which is 300 to 500 in the canvas. A change of the panel's size therefore changes
        // this child without a write to it.
        srt->anchorMin = Vector2{0.5f, 0.5f};
        srt->anchorMax = Vector2{1.0f, 1.0f};
        srt->SetAnchoredPosition({0, 0});
        q = MakeBox("Q", canvas, 600, 100, 200, 200);
        // The false leaves this object without an Image, so it is not hit itself until the
        // ComponentAdded case gives it one.
        nested = MakeBox("N", canvas, 900, 100, 200, 200, false);
        nested->AddComponent<Canvas>();
        nestedBox = MakeBox("NB", nested, 0, 0, 100, 100);
        masked = MakeBox("M", canvas, 1200, 100, 100, 100);
        masked->AddComponent<Mask>();
        inside = MakeBox("MI", masked, 50, 50, 200, 200);
    }

    // Null until BuildScene has run, so a test that uses them calls it first.
    GameObject *canvas = nullptr, *panel = nullptr, *a = nullptr, *b = nullptr, *stretched = nullptr, *q = nullptr,
               *nested = nullptr, *nestedBox = nullptr, *masked = nullptr, *inside = nullptr;
};

// One change and the point where it must show. The test fails when the answer at that point stays
// the same, so a case cannot pass by changing nothing.
struct ChangeCase {
    const char* name;
    Vector2 point;  // where the answer changes
    std::function<void(HitListTest&)> change;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class HitListChangeTest : public HitListTest, public ::testing::WithParamInterface<ChangeCase> {};

RectTransform& RectOf(GameObject* go) { return *RectTransform::Of(*go); }

// The list answers first, then the walk: a list that missed the change keeps the old answer.
TEST_P(HitListChangeTest, AnswersAsTheWalkAfterTheChange) {
    const ChangeCase& c = GetParam();
    BuildScene();
    // The case's own point comes first, so before[0] is the answer it must differ from. The others
    // check that the change is right elsewhere too.
    const std::vector<Vector2> points = {c.point, {120, 120}, {175, 175}, {450, 450}, {1260, 160}};
    std::vector<std::string> before;
    for (Vector2 p : points) {
        // Asking at every point before the change makes sure there is an old list to go stale;
        // without it the change would be met by a first build.
        before.push_back(FromList(p));
        ASSERT_EQ(before.back(), ByWalk(p));
    }
    c.change(*this);
    // The first answer after the change comes from the entries worked out again (or a new list),
    // the second after the walk's own layouts.
    const std::string first = FromList(c.point);
    EXPECT_EQ(first, ByWalk(c.point));
    const std::string after = FromList(c.point);
    EXPECT_EQ(after, ByWalk(c.point));
    EXPECT_NE(after, before[0]) << "the change does not alter the hit-test at its point";
    for (Vector2 p : points) EXPECT_EQ(FromList(p), ByWalk(p)) << "at " << p.x << ", " << p.y;
}

// The points are chosen so that the old and new answers differ. For ScaledOnOneAxis, A spans x 100
// to 200 before and 100 to 300 after, and 260 lies outside B, which ends at 250. For MaskDisabled,
// 1360 is inside MI but past the edge of M. The names become test names, so they hold only letters
// and digits and must not repeat.
const ChangeCase kChanges[] = {
    {"MovedByItsX", {120, 120}, [](HitListTest& t) { t.a->transform().localPosition.x += 300; }},
    {"MovedWhole", {120, 120}, [](HitListTest& t) { t.a->transform().localPosition = Vector3{300, 300, 0}; }},
    {"MovedWithItsPanel", {120, 120}, [](HitListTest& t) { t.panel->transform().localPosition.y -= 150; }},
    {"MovedByWorldPosition", {120, 120}, [](HitListTest& t) { t.a->transform().SetPosition({700, 700, 0}); }},
    {"AnchoredPositionSet", {120, 120}, [](HitListTest& t) { RectOf(t.a).SetAnchoredPosition({200, 200}); }},
    {"Rotated", {195, 105}, [](HitListTest& t) { t.a->transform().localRotationZ = 45.0f; }},
    {"Collapsed", {120, 120}, [](HitListTest& t) { t.a->transform().localScale = Vector3::zero(); }},
    {"ScaledOnOneAxis", {260, 120}, [](HitListTest& t) { t.a->transform().localScale.x = 2.0f; }},
    {"Resized", {260, 120}, [](HitListTest& t) { RectOf(t.a).sizeDelta = Vector2{300, 100}; }},
    {"ResizedByOneAxis", {120, 260}, [](HitListTest& t) { RectOf(t.a).sizeDelta.y = 300; }},
    {"ParentResizedStretchesChild", {550, 550}, [](HitListTest& t) { RectOf(t.panel).sizeDelta = Vector2{500, 500}; }},
    {"AnchorsMoved", {250, 450}, [](HitListTest& t) { RectOf(t.stretched).anchorMin = Vector2{0.0f, 0.0f}; }},
    {"PivotMoved", {120, 120}, [](HitListTest& t) { RectOf(t.a).pivot = Vector2{1.0f, 1.0f}; }},
    {"SizeWithCurrentAnchors", {260, 120},
     [](HitListTest& t) { RectOf(t.a).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300); }},
    {"Reparented", {620, 120}, [](HitListTest& t) { t.b->SetParent(t.q, false); }},
    {"SentToTheBack", {175, 175}, [](HitListTest& t) { t.b->SetAsFirstSibling(); }},
    {"Deactivated", {120, 120}, [](HitListTest& t) { t.a->SetActive(false); }},
    {"GraphicDisabled", {120, 120}, [](HitListTest& t) { t.a->GetComponent<Image>()->SetEnabled(false); }},
    {"HitTestFlagOff", {120, 120}, [](HitListTest& t) { t.a->GetComponent<Image>()->raycastTarget = false; }},
    {"Destroyed", {120, 120}, [](HitListTest& t) { Runtime::Get().DestroyImmediate(t.a); }},
    {"ComponentAdded", {1000, 250}, [](HitListTest& t) { t.nested->AddComponent<Image>(); }},
    {"GroupStopsBlocking", {120, 120}, [](HitListTest& t) { t.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
    {"InnerGroupIgnoresParents", {120, 120},
     [](HitListTest& t) {
         t.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false;
         // The hit-test between the two steps brings the list up to date with the first, so the
         // second is a change of its own that it has to notice. Other cases below do the same.
         FromList({120, 120});
         t.a->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
     }},
    {"GroupFadesUnderAThreshold", {120, 120},
     [](HitListTest& t) {
         t.a->GetComponent<Image>()->alphaHitTestMinimumThreshold = 0.5f;
         FromList({120, 120});
         // An alpha of 0.25 falls under the threshold of 0.5 set above. The write is on the
         // panel's group and not on A, so the list has to carry it down to the objects inside.
         t.panel->GetComponent<CanvasGroup>()->alpha = 0.25f;
     }},
    {"ImageFadesUnderAThreshold", {120, 120},
     [](HitListTest& t) {
         t.a->GetComponent<Image>()->alphaHitTestMinimumThreshold = 0.5f;
         FromList({120, 120});
         t.a->GetComponent<Image>()->color.a = 0.25f;
     }},
    {"MaskDisabled", {1360, 160}, [](HitListTest& t) { t.masked->GetComponent<Mask>()->SetEnabled(false); }},
    {"ClipAdded", {620, 120},
     [](HitListTest& t) {
         t.b->SetParent(t.q, false);
         RectOf(t.b).SetAnchoredPosition({150, 150});
         FromList({620, 120});
         t.q->AddComponent<RectMask2D>();
     }},
    {"NestedCanvasSortsItself", {1000, 150},
     [](HitListTest& t) {
         // This box spans x 950 to 1050 and so shares the point with NB, which ends at 1000.
         // Raising the nested canvas then changes which of the two comes first.
         GameObject* front = t.MakeBox("Front", t.canvas, 950, 100, 100, 100);
         (void)front;
         FromList({1000, 150});
         Canvas* n = t.nested->GetComponent<Canvas>();
         n->overrideSorting = true;
         n->sortingOrder = 3;
     }},
    {"ScreenResizedUnderAScaler", {450, 450},
     [](HitListTest& t) {
         t.canvas->AddComponent<CanvasScaler>();
         FromList({450, 450});
         Screen::SetResolution(960, 540);
     }},
    {"CanvasDisabled", {120, 120}, [](HitListTest& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); }},
    {"CanvasSortOrderAgainstAnother", {120, 120},
     [](HitListTest& t) {
         // Both canvases have a box at the point, and raising the first one's order decides
         // between them.
         t.MakeBox("Other", t.MakeCanvas("C2", 0), 100, 100, 100, 100);
         FromList({120, 120});
         t.canvas->GetComponent<Canvas>()->sortingOrder = 5;
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, HitListChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// The root canvas's rectangle and transform, floats bit for bit.
std::string RootState(GameObject* go) {
    // The state is read without a call to Refresh, so the test can tell what a hit-test left
    // behind from what Refresh makes of it.
    const RectTransform& rt = *RectTransform::Of(*go);
    const Transform& t = go->transform();
    const Rect r = rt.LastRect();
    std::ostringstream s;
    // The watched fields are unwrapped with get() because a braced list in a range-for needs every
    // element to be of one type, and some of these are plain floats.
    for (float f : {t.localPosition.x.get(), t.localPosition.y.get(), t.localPosition.z.get(), t.localScale.x.get(),
                    t.localScale.y.get(), t.localRotationZ.get(), rt.sizeDelta.x.get(), rt.sizeDelta.y.get(),
                    rt.anchorMin.x.get(), rt.pivot.x.get(), r.x, r.y, r.width, r.height,
                    go->GetComponent<Canvas>()->scaleFactor()})
        s << std::bit_cast<uint32_t>(f) << " ";
    return s.str();
}

// The change gets the scene and the scaler on its root canvas, and may destroy that scaler.
struct RootChange {
    const char* name;
    std::function<void(HitListTest&, CanvasScaler&)> change;
};

void PrintTo(const RootChange& c, std::ostream* os) { *os << c.name; }

class HitListRootTest : public HitListTest, public ::testing::WithParamInterface<RootChange> {};

// A hit-test drives the root canvas's rectangle as a layout does: it leaves what
// RectTransform::Refresh leaves, whatever changed since the last hit-test.
TEST_P(HitListRootTest, DrivesTheRootAsALayoutDoes) {
    BuildScene();
    CanvasScaler& scaler = *canvas->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {800.0f, 600.0f};
    // The first hit-test drives the root once, so what follows starts from a settled rectangle and
    // a list that already exists.
    FromList({120, 120});
    const std::string before = RootState(canvas);
    // The scaler reference may dangle from here on, since two of the cases destroy it; nothing
    // below uses it.
    GetParam().change(*this, scaler);
    const std::string changed = RootState(canvas);
    const std::string hits = FromList({120, 120});
    // Taken after the hit-test and before Refresh. In the other order Refresh would do the work,
    // and the comparison would hold even if the hit-test drove nothing.
    const std::string driven = RootState(canvas);
    RectOf(canvas).Refresh();
    EXPECT_EQ(driven, RootState(canvas));
    // Either difference is enough. A new screen size may show only once the root is driven, while
    // sizes written by code show at once and may be put back by the drive, leaving driven equal to
    // before.
    EXPECT_TRUE(driven != before || changed != before) << "the change does not touch the root's rectangle";
    EXPECT_EQ(hits, ByWalk({120, 120}));
}

const RootChange kRootChanges[] = {
    {"ScreenResized", [](HitListTest&, CanvasScaler&) { Screen::SetResolution(960, 540); }},
    {"ScalerTurnedOff", [](HitListTest&, CanvasScaler& s) { s.SetEnabled(false); }},
    {"ScalerRemoved", [](HitListTest&, CanvasScaler& s) { Runtime::Get().DestroyImmediate(&s); }},
    {"ScalerMatchChanged", [](HitListTest&, CanvasScaler& s) { s.matchWidthOrHeight = 1.0f; }},
    {"ScalerAdded", [](HitListTest& t, CanvasScaler& s) {
         // The old scaler goes before the new one is added, so the canvas has one at a time, and
         // no hit-test runs between the two.
         Runtime::Get().DestroyImmediate(&s);
         t.canvas->AddComponent<CanvasScaler>()->referenceResolution = {640.0f, 640.0f};
     }},
    {"RootMovedByCode", [](HitListTest& t, CanvasScaler&) {
         // These are fields that the canvas drives itself, so the values written here must give
         // way to the driven ones just as they do in Refresh.
         t.canvas->transform().localPosition = Vector3{300, 300, 0};
         t.canvas->transform().localScale = Vector3{2, 2, 1};
         RectOf(t.canvas).sizeDelta = Vector2{10, 10};
     }},
    {"PutUnderARectangle", [](HitListTest& t, CanvasScaler&) {
         // The holder has a rectangle but no Canvas. The canvas stops being a root object of the
         // hierarchy, and the hit-test must still treat it as Refresh does.
         GameObject* holder = GameObject::Create("H");
         holder->AddComponent<RectTransform>()->sizeDelta = Vector2{500, 500};
         t.canvas->SetParent(holder, false);
     }},
};

INSTANTIATE_TEST_SUITE_P(Roots, HitListRootTest, ::testing::ValuesIn(kRootChanges),
                         [](const ::testing::TestParamInfo<RootChange>& info) { return std::string(info.param.name); });

TEST_F(HitListTest, NotMadeAgainWhileNothingChanges) {
    BuildScene();
    // Two hit-tests with a frame between them let the first layouts settle, so that their writes
    // are not counted below.
    FromList({120, 120});
    Frame();
    FromList({120, 120});
    // The counters run on across hit-tests, so the tests compare differences and not totals.
    const auto builds = CanvasWalker::HitListBuilds();
    const auto refreshes = CanvasWalker::HitListRefreshes();
    for (int i = 0; i < 5; ++i) {
        Frame();
        // The walk and the draw list below share the hierarchy with the hit-test. Running them in
        // the loop shows that neither leaves a write behind that would spoil the list.
        EXPECT_EQ(FromList({120, 120}), ByWalk({120, 120}));
        std::vector<UiDrawItem> items;
        UiDrawList::Collect(items);
        RectOf(a).SetAnchoredPosition(RectOf(a).anchoredPosition());  // the same place again
        // Like the line above, this writes the value already there, which Watched does not count
        // as a change. The next round's hit-test would show it if it did.
        a->transform().localScale = Vector3::one();
    }
    EXPECT_EQ(CanvasWalker::HitListBuilds(), builds);
    EXPECT_EQ(CanvasWalker::HitListRefreshes(), refreshes);
    // A move works out the moved entries again in place, once.
    a->transform().localPosition.x += 1;
    EXPECT_EQ(FromList({120, 120}), ByWalk({120, 120}));
    EXPECT_EQ(CanvasWalker::HitListBuilds(), builds);
    // Exactly one refresh: the list is up to date after the first answer, and the walk that
    // follows does not start another.
    EXPECT_EQ(CanvasWalker::HitListRefreshes(), refreshes + 1);
}

// What becomes of the list after a change: kept, worked out again in place, moved along with the
// walk tree made again where the hierarchy changed, made again, or made again with a walk tree
// made anew.
enum class Upkeep { Kept, Refreshed, Followed, Made, TreeMade };

// A change together with the work it may cost the list. The answers are checked as well, so doing
// too little fails as surely as doing too much.
struct AfterChange {
    const char* name;
    std::function<void(HitListTest&)> change;
    Upkeep upkeep;
};

void PrintTo(const AfterChange& c, std::ostream* os) { *os << c.name; }

class HitListUpkeepTest : public HitListTest, public ::testing::WithParamInterface<AfterChange> {};

TEST_P(HitListUpkeepTest, DoesOnlyWhatTheChangeNeeds) {
    const AfterChange& c = GetParam();
    BuildScene();
    // This object is moved in every case, so even a list that is kept meets a changed place and
    // has to find that it concerns none of its entries.
    GameObject* away = GameObject::Create("Away");  // on no canvas
    FromList({120, 120});
    Frame();
    FromList({120, 120});
    const auto builds = CanvasWalker::HitListBuilds();
    const auto refreshes = CanvasWalker::HitListRefreshes();
    const auto follows = CanvasWalker::HitListFollows();
    // The counts are taken after the scene has settled and before the change, since some changes
    // run hit-tests of their own.
    const auto treesMade = CanvasWalker::WalkTreeBuilds();
    c.change(*this);
    away->transform().localPosition.x += 5;
    // The first answer does the upkeep and the other four run on the result. The points lie in A,
    // in both A and B, in Q, in the nested box and in the masked one, as BuildScene places them.
    for (Vector2 p : {Vector2{120, 120}, Vector2{175, 175}, Vector2{650, 150}, Vector2{950, 150}, Vector2{1260, 160}})
        EXPECT_EQ(FromList(p), ByWalk(p)) << "at " << p.x << ", " << p.y;
    const auto made = CanvasWalker::HitListBuilds() - builds;
    const auto refreshed = CanvasWalker::HitListRefreshes() - refreshes;
    const auto followed = CanvasWalker::HitListFollows() - follows;
    const auto treeMade = CanvasWalker::WalkTreeBuilds() - treesMade;
    switch (c.upkeep) {
        case Upkeep::Kept:
            EXPECT_EQ(made, 0u);
            EXPECT_EQ(refreshed, 0u);
            EXPECT_EQ(followed, 0u);
            break;
        case Upkeep::Refreshed:
            EXPECT_EQ(made, 0u);
            // At least one and not exactly one, because a change may write several places and the
            // walks between the answers may lay things out.
            EXPECT_GE(refreshed, 1u);
            EXPECT_EQ(followed, 0u);
            break;
        case Upkeep::Followed:
            EXPECT_EQ(made, 0u);
            EXPECT_EQ(treeMade, 0u);
            // Refreshes are not checked here, since a list that follows the tree may also have
            // places to work out again.
            EXPECT_GE(followed, 1u);
            break;
        case Upkeep::Made:
            // One build for all five points: a list made again must serve the later hit-tests too.
            EXPECT_EQ(made, 1u);
            EXPECT_EQ(treeMade, 0u);
            break;
        case Upkeep::TreeMade:
            EXPECT_EQ(made, 1u);
            EXPECT_EQ(treeMade, 1u);
            break;
    }
}

// The first case has an empty change because the test itself moves the object on no canvas.
// Changes inside one canvas are expected to leave the walk tree in use, while a new canvas or a
// destroyed root object costs a whole new tree.
const AfterChange kUpkeep[] = {
    {"AnObjectOnNoCanvasMoved", [](HitListTest&) {}, Upkeep::Kept},
    {"OneBoxMoved", [](HitListTest& t) { t.a->transform().localPosition.x += 300; }, Upkeep::Refreshed},
    {"ThePanelAndABoxInItResized",
     [](HitListTest& t) {
         // The child is written before its parent, and both reach the list in one hit-test.
         RectOf(t.b).sizeDelta = Vector2{10, 10};
         RectOf(t.panel).sizeDelta = Vector2{300, 300};
     },
     Upkeep::Refreshed},
    {"BoxesOfANestedCanvasAndBesideItMoved",
     [](HitListTest& t) {
         t.q->transform().localPosition.y += 40;
         t.nestedBox->transform().localScale = Vector3{2, 2, 1};
     },
     Upkeep::Refreshed},
    {"HitFlagTurnedOff", [](HitListTest& t) { t.a->GetComponent<Image>()->raycastTarget = false; }, Upkeep::Refreshed},
    {"AnObjectMade", [](HitListTest& t) { t.MakeBox("New", t.panel, 10, 10, 50, 50); }, Upkeep::Followed},
    {"AnObjectMadeInANestedCanvas", [](HitListTest& t) { t.MakeBox("New", t.nested, 10, 10, 50, 50); },
     Upkeep::Followed},
    {"APanelDeactivated", [](HitListTest& t) { t.panel->SetActive(false); }, Upkeep::Followed},
    {"ABoxDeactivatedAndAnotherActivated",
     [](HitListTest& t) {
         t.b->SetActive(false);
         // The list first follows B going away. Then B comes back and A goes with no hit-test
         // between, so one update has to both add and remove entries.
         FromList({175, 175});
         t.b->SetActive(true);
         t.a->SetActive(false);
     },
     Upkeep::Followed},
    {"ABoxMovedToAnotherParentAndMoved",
     [](HitListTest& t) {
         t.b->SetParent(t.q, false);
         // The new parent changes the hierarchy and this line changes a place, so the list must
         // both follow the tree and work out the moved box.
         t.b->transform().localPosition.x += 10;
     },
     Upkeep::Followed},
    {"ABoxSentToTheBack", [](HitListTest& t) { t.b->SetAsFirstSibling(); }, Upkeep::Followed},
    {"APanelDestroyed", [](HitListTest& t) { Runtime::Get().DestroyImmediate(t.panel); }, Upkeep::Followed},
    {"ABoxDestroyedAndAnotherMadeInItsPlace",
     [](HitListTest& t) {
         // The destroyed box and the two new ones reach the list together. The entry of the old
         // object must be gone even though its parent has a child again.
         Runtime::Get().DestroyImmediate(t.inside);
         t.MakeBox("MI2", t.masked, 0, 0, 300, 300);
         t.MakeBox("MI3", t.a, 0, 0, 10, 10);
     },
     Upkeep::Followed},
    {"AGroupAddedAndTheMaskRemoved",
     [](HitListTest& t) {
         t.a->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         Runtime::Get().DestroyImmediate(t.masked->GetComponent<Mask>());
     },
     Upkeep::Followed},
    {"AGraphicDisabled", [](HitListTest& t) { t.b->GetComponent<Image>()->SetEnabled(false); }, Upkeep::Followed},
    {"ARootObjectDestroyed", [](HitListTest&) { Runtime::Get().DestroyImmediate(GameObject::Create("Gone")); },
     Upkeep::TreeMade},
    {"ACanvasMade", [](HitListTest& t) { t.MakeBox("Other", t.MakeCanvas("C2", 1), 100, 100, 100, 100); },
     Upkeep::TreeMade},
    {"OnePlaceChangedMoreOftenThanPlacesAreKept",
     [](HitListTest& t) {
         // 400 writes are more than the log has room for, but they touch only two places, so the
         // log can be cut down to those two and the list is still refreshed. The places take
         // turns, so skipping a repeat of the latest entry would not be enough.
         for (int i = 0; i < 400; ++i) {
             if (i % 2 == 0) t.q->transform().localPosition.x = float(600 + i);
             else t.q->transform().localPosition.y = float(100 + i);
         }
     },
     Upkeep::Refreshed},
    {"MorePlacesChangedThanAreKept",
     [](HitListTest& t) {
         std::vector<Watched<float>> values(400);  // each at a place of its own, on no object
         // The values start at 1, so that no write is lost for matching an element that begins at
         // zero. With 400 different places the log cannot be cut down, the changed places are no
         // longer known, and the whole list has to be made again.
         for (size_t i = 0; i < values.size(); ++i) values[i] = float(i + 1);
         t.q->transform().localPosition.x = 600.0f;
     },
     Upkeep::Made},
};

INSTANTIATE_TEST_SUITE_P(Changes, HitListUpkeepTest, ::testing::ValuesIn(kUpkeep),
                         [](const ::testing::TestParamInfo<AfterChange>& info) { return std::string(info.param.name); });

TEST(WatchedTest, CountsOnlyChanges) {
    WatchedVector3 v = Vector3{1, 2, 3};
    // The count is shared by all watched values, so only the difference from here means anything.
    // It is taken after v is set up.
    const auto start = WatchedChanges::Now();
    v = Vector3{1, 2, 3};
    v.x += 0.0f;
    EXPECT_EQ(WatchedChanges::Now(), start);
    v.y = 5;
    EXPECT_EQ(WatchedChanges::Now(), start + 1);
    // The two zeros compare equal but 1 / -0.0 and 1 / 0.0 differ in sign, so going from one to
    // the other must count. The steps 1 to -0.0 and -0.0 to 0.0 bring the total to three.
    v.x = -0.0f;  // another number to a division
    v.x = 0.0f;
    EXPECT_EQ(WatchedChanges::Now(), start + 3);
    Vector3 read = v;
    EXPECT_EQ(read, (Vector3{0, 5, 3}));
    // Giving a first value is not a change: only the assignment below brings the total to four.
    Watched<bool> flag = true;
    flag = false;
    EXPECT_EQ(WatchedChanges::Now(), start + 4);
    EXPECT_FALSE(flag);
}

// The log of changed places keeps each place once when it fills, and is lost when too many
// places changed (or it filled too often) since the last restart.
TEST(WatchedTest, KeepsPlacesOnceAndLosesThemPastItsRoom) {
    std::vector<Watched<float>> values(400);
    // Gives false when the log has been lost, and otherwise sets count to the number of entries.
    // It drops the pointer to them, so the test asks again when it needs the places themselves.
    auto placesKept = [](size_t& count) {
        const void* const* first = nullptr;
        return WatchedChanges::Places(first, count);
    };
    size_t count = 0;
    WatchedChanges::Restart();
    // Every write is a new number, so all 600 count, 200 at each place. That is past the 256
    // entries checked below, so the log has to drop repeats to go on.
    for (int i = 0; i < 600; ++i) values[size_t(i % 3)] = float(i + 1);  // three places, over and over
    ASSERT_TRUE(placesKept(count));
    EXPECT_LE(count, 256u);
    const void* const* first = nullptr;
    WatchedChanges::Places(first, count);
    // Entries added since the log was last cut down may repeat, so the places are sorted and made
    // unique before comparing. Elements of a vector lie in order in memory, which gives the
    // expected order.
    std::vector<const void*> kept(first, first + count);
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    EXPECT_EQ(kept, (std::vector<const void*>{&values[0], &values[1], &values[2]}));

    WatchedChanges::Restart();
    // The negative numbers differ from all that the elements held before, so each of the 400
    // writes is a change.
    for (size_t i = 0; i < values.size(); ++i) values[i] = -float(i + 1);  // 400 places
    EXPECT_FALSE(placesKept(count));

    WatchedChanges::Restart();
    // 100 places would fit, but 4000 writes fill the log many times over, and that alone must lose
    // it. A place gets a number 100 higher in each round, so no write is skipped as equal.
    for (int round = 0; round < 40; ++round)  // 100 places, filling the log again and again
        for (size_t i = 0; i < 100; ++i) values[i] = float(round * 100 + int(i) + 7);
    EXPECT_FALSE(placesKept(count));
    // The log is shared by the whole program, so it is left fresh for the tests that run after
    // this one.
    WatchedChanges::Restart();
}

// Many seeded changes of every kind, with hit-tests, draws, layouts and frames between them:
// played once answered by the walk and once by the list, the two runs must agree on every
// answer and leave every object in the same place.
class HitListRandomTest : public HitListTest {
protected:
    using Ask = std::function<std::string(Vector2)>;

    // Returns a log of every change, answer and position, for comparing two runs as text. Both
    // runs must draw the same random numbers, so ask must not touch the generator, and any choice
    // that depends on the objects stays in step only while the two runs agree.
    std::string Play(const Ask& ask, unsigned seed, int steps) {
        // Runtime, screen and event system outlive a run, so each is reset; otherwise the second
        // run would start from what the first one left.
        Runtime::Get().Reset();
        Screen::Reset();
        EventSystem::Get().Reset();
        // The same seed gives the same changes within one build. Another standard library may turn
        // the generator's output into other numbers, so a failing seed need not fail everywhere.
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        // Gives 0 to n - 1, so n must be at least 1.
        auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        std::vector<GameObject*> objects;
        GameObject* root = MakeCanvas("R");
        root->AddComponent<CanvasScaler>();
        objects.push_back(root);
        for (int i = 0; i < 40; ++i) {
            // The parent is any object made so far, so the tree gets both wide and deep. The root
            // is in the list already, which keeps the first pick valid.
            GameObject* parent = objects[size_t(pick(int(objects.size())))];
            GameObject* go = MakeBox("O" + std::to_string(i), parent, uniform(-50, 400), uniform(-50, 300),
                                     uniform(0, 400), uniform(0, 300), pick(5) != 0);
            if (pick(6) == 0) go->AddComponent<CanvasGroup>();
            if (pick(8) == 0) go->AddComponent<Mask>();
            if (pick(10) == 0) go->AddComponent<RectMask2D>();
            if (pick(10) == 0) go->AddComponent<Canvas>();
            objects.push_back(go);
        }
        std::ostringstream log;
        int answered = 0;
        for (int step = 0; step < steps; ++step) {
            // Index 0 is skipped, so the root canvas is not the one moved, hidden or destroyed. It
            // can still be picked as a parent or as a corner to test.
            GameObject* go = objects[size_t(1 + pick(int(objects.size()) - 1))];
            Transform& t = go->transform();
            RectTransform& rt = *RectTransform::Of(*go);
            // One number for each case below; a new case needs a higher limit here or it will not
            // be reached.
            const int op = pick(24);
            // The word at the start of this line is what the comparison looks for to name the last
            // change. Answer lines start with the step's number instead.
            log << "step " << step << " change " << op << " of " << go->name << "\n";
            switch (op) {
                case 0: t.localPosition.x += uniform(-60, 60); break;
                case 1: t.localPosition = Vector3{uniform(-50, 400), uniform(-50, 300), 0}; break;
                case 2: t.localRotationZ = pick(3) == 0 ? 0.0f : uniform(-180, 180); break;
                // One in four collapses the object to nothing, a transform that cannot be inverted
                // when a point is brought into its space.
                case 3: t.localScale = pick(4) == 0 ? Vector3::zero() : Vector3{uniform(0.5f, 2), uniform(0.5f, 2), 1}; break;
                case 4: rt.sizeDelta = Vector2{uniform(-20, 400), uniform(-20, 300)}; break;
                case 5:
                    // The lower anchor stays at or below 0.5 and the upper at or above it, so the
                    // two do not cross.
                    rt.anchorMin = Vector2{uniform(0, 0.5f), uniform(0, 0.5f)};
                    rt.anchorMax = Vector2{uniform(0.5f, 1), uniform(0.5f, 1)};
                    break;
                case 6: rt.pivot = Vector2{uniform(0, 1), uniform(0, 1)}; break;
                case 7: rt.SetAnchoredPosition({uniform(-50, 300), uniform(-50, 300)}); break;
                case 8: go->SetActive(!go->activeSelf()); break;
                case 9:
                    if (auto* image = go->GetComponent<Image>()) image->SetEnabled(!image->enabled());
                    break;
                case 10:
                    if (auto* image = go->GetComponent<Image>()) image->raycastTarget = !image->raycastTarget;
                    break;
                case 11:
                    if (auto* group = go->GetComponent<CanvasGroup>()) {
                        // The range goes past both 0 and 1, so values outside the usual alpha are
                        // compared too.
                        group->alpha = uniform(-0.2f, 1.2f);
                        group->blocksRaycasts = pick(2) == 0;
                        group->ignoreParentGroups = pick(3) == 0;
                    }
                    break;
                case 12:
                    if (auto* mask = go->GetComponent<Mask>()) mask->SetEnabled(!mask->enabled());
                    break;
                case 13: {
                    GameObject* parent = objects[size_t(pick(int(objects.size())))];
                    // A parent taken from below the object, or the object itself, would close a
                    // loop in the hierarchy, so such picks are passed over.
                    if (parent != go && !parent->IsChildOf(go)) go->SetParent(parent, pick(2) == 0);
                    break;
                }
                case 14: go->SetSiblingIndex(pick(3)); break;
                case 15: Screen::SetResolution(640 + pick(4) * 320, 360 + pick(4) * 180); break;
                case 16:
                    if (auto* c = go->GetComponent<Canvas>()) {
                        // Orders run from -1 to 2, few enough that canvases often tie and the
                        // order between equals is compared too.
                        c->overrideSorting = pick(2) == 0;
                        c->sortingOrder = pick(4) - 1;
                    }
                    break;
                case 17: {
                    std::vector<UiDrawItem> items;
                    // The items are thrown away: the call is here for the layouts and cached state
                    // it may leave between two hit-tests.
                    UiDrawList::Collect(items);
                    break;
                }
                // Only the reading matters, as it may lay out the object at a moment when the list
                // does not expect it.
                case 18: (void)rt.rect(); break;
                case 19:
                    if (auto* image = go->GetComponent<Image>()) {
                        image->alphaHitTestMinimumThreshold = uniform(0, 1);
                        image->color.a = uniform(0, 1);
                    }
                    break;
                case 20:
                    // The limit keeps the scene from growing without end, as each step also writes
                    // out the position of every object.
                    if (objects.size() < 60)
                        objects.push_back(MakeBox("N" + std::to_string(step), go, uniform(-50, 300), uniform(-50, 200),
                                                  uniform(0, 300), uniform(0, 200), pick(4) != 0));
                    break;
                case 21:
                    // The object and everything below it go; some of the hierarchy stays.
                    if (std::count_if(objects.begin(), objects.end(), [&](GameObject* o) { return !o->IsChildOf(go); }) > 20) {
                        // The pointers leave the list first, while the object is alive and can
                        // still be asked what lies below it. Afterwards they would dangle, and the
                        // loops below use every entry.
                        std::erase_if(objects, [&](GameObject* o) { return o->IsChildOf(go); });
                        Runtime::Get().DestroyImmediate(go);
                    }
                    break;
                case 22:
                    // The group comes first and the clip only on a later pick, when the object has
                    // a group already.
                    if (!go->GetComponent<CanvasGroup>()) go->AddComponent<CanvasGroup>()->blocksRaycasts = pick(2) == 0;
                    else if (!go->GetComponent<RectMask2D>()) go->AddComponent<RectMask2D>();
                    break;
                case 23:
                    if (auto* group = go->GetComponent<CanvasGroup>()) Runtime::Get().DestroyImmediate(group);
                    else if (auto* mask = go->GetComponent<Mask>()) Runtime::Get().DestroyImmediate(mask);
                    break;
            }
            // A frame on steps 49, 99 and so on, which makes 12 in 600 steps. Most changes are
            // therefore met by a hit-test with no frame between.
            if (step % 50 == 49) Frame();
            for (int k = 0; k < 3; ++k) {
                // Mostly anywhere, sometimes right on a corner of some rectangle (where rounding
                // decides).
                Vector2 point{uniform(0, 700), uniform(0, 450)};
                if (k == 2) {
                    GameObject* at = objects[size_t(pick(int(objects.size())))];
                    const Rect r = RectTransform::Of(*at)->LastRect();
                    // Each pick gives 0 or 1 and so takes one side or the other on its axis. The
                    // corner goes through the object's transform, so it fits rotated and scaled
                    // rectangles too.
                    const Vector3 corner = at->transform().TransformPoint(Vector3{r.x + r.width * float(pick(2)), r.y + r.height * float(pick(2)), 0});
                    point = {corner.x, corner.y};
                }
                const std::string hits = ask(point);
                if (!hits.empty()) ++answered;
                log << step << ": " << hits << "\n";
            }
            // Positions are logged after every step, hit or not, so a list that leaves a layout
            // undone is found even where no point touches the object.
            for (GameObject* o : objects) {
                const Vector3 p = o->transform().localPosition;
                log << std::bit_cast<uint32_t>(p.x) << "," << std::bit_cast<uint32_t>(p.y) << " ";
            }
            log << "\n";
        }
        // With 600 steps there are 1800 hit-tests, and more than 75 must find something. Two runs
        // of empty answers would agree and prove nothing.
        EXPECT_GT(answered, steps / 8) << "too few hit-tests found anything to compare";
        return log.str();
    }
};

TEST_F(HitListRandomTest, SeededChangesAnswerAsTheWalk) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string byWalk = Play(ByWalk, seed, 600);
        // The counters are read after the walk's run, so they measure the list's run alone.
        const auto builds = CanvasWalker::HitListBuilds();
        const auto followed = CanvasWalker::HitListFollows();
        const auto treesMade = CanvasWalker::WalkTreeBuilds();
        const auto treesUpdated = CanvasWalker::WalkTreeUpdates();
        const std::string fromList = Play(FromList, seed, 600);
        const auto made = CanvasWalker::HitListBuilds() - builds;
        // There are three hit-tests in each step, so a list made every time would reach 1800.
        EXPECT_LT(made, 600u * 3u) << "the list was made for every hit-test";
        // Most hierarchy changes made the tree again in part, and the list followed it.
        const auto treeUpdates = CanvasWalker::WalkTreeUpdates() - treesUpdated;
        EXPECT_GT(treeUpdates, 100u);
        // More than four updates in part for each tree made anew. Without this check the answers
        // could still agree while every change cost a full build.
        EXPECT_GT(treeUpdates, 4 * (CanvasWalker::WalkTreeBuilds() - treesMade));
        EXPECT_GT(CanvasWalker::HitListFollows() - followed, 100u);
        // The logs are compared by hand because an equality check would print both of them whole
        // when they differ.
        if (byWalk != fromList) {
            // Name the first step where they part.
            std::istringstream w(byWalk), l(fromList);
            std::string lw, ll, last;
            int line = 0;
            // The loop stops with the first differing pair in lw and ll, and line holds how many
            // lines were equal before it. The last step line seen names the change that came
            // before the difference.
            while (std::getline(w, lw) && std::getline(l, ll) && lw == ll) {
                if (lw.rfind("step ", 0) == 0) last = lw;
                ++line;
            }
            // The failure does not end the test, so the remaining seeds are still played.
            ADD_FAILURE() << "seed " << seed << " parts at line " << line << " after " << last << "\nwalk: " << lw
                          << "\nlist: " << ll;
        }
    }
}

}  // namespace
