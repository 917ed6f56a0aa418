// A grid of equal cells for the active children of an object, rows from the top-left or
// wherever the alignment puts the block of cells.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/FieldReader.h"

namespace {

using namespace engine;

// SetUp lays out seven cells of 100 x 50, three to a row, so the rows hold three, three and one.
// Each test reads positions back from this grid or first changes its children and runs a frame.
class GridLayoutGroupTest : public RuntimeFixture {
protected:
    GameObject* content = nullptr;
    GridLayoutGroup* grid = nullptr;

    void SetUp() override {
        RuntimeFixture::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        content = GameObject::Create("Content", canvas);
        RectTransform& rt = RectTransform::Ensure(*content);
        // Both anchors sit on the parent's top edge, so the height does not stretch and
        // sizeDelta.y is the whole height that the tests compare. The pivot on the top edge lets
        // the object grow downwards.
        rt.anchorMin = {0.0f, 1.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.pivot = {0.5f, 1.0f};
        for (int i = 0; i < 7; ++i) RectTransform::Ensure(*GameObject::Create("Cell", content));
        grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100.0f, 50.0f};
        grid->spacing = {10.0f, 20.0f};
        grid->constraintCount = 3;
        grid->paddingLeft = 5.0f;
        grid->paddingTop = 7.0f;
        grid->paddingBottom = 3.0f;
        grid->fitHeight = true;
        // Laid out by hand, so a test can read positions without running a frame first.
        grid->SetLayout();
    }
    // The index counts hidden children too: after child 0 is hidden, At(1) is still the second
    // child. The child must have a RectTransform, as the result is used unchecked.
    Vector2 At(int child) const { return RectTransform::Of(*content->GetChild(child))->anchoredPosition(); }
};

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheTopLeft) {
    EXPECT_EQ(At(0), Vector2(5.0f + 50.0f, -(7.0f + 25.0f)));
    // One column is 100 + 10 wide, so the third cell's middle is at 5 + 220 + 50 = 275.
    EXPECT_EQ(At(2), Vector2(5.0f + 2 * 110.0f + 50.0f, -(7.0f + 25.0f)));
    EXPECT_EQ(At(3), Vector2(5.0f + 50.0f, -(7.0f + 70.0f + 25.0f)));
    EXPECT_EQ(RectTransform::Of(*content->GetChild(6))->sizeDelta, Vector2(100.0f, 50.0f));
}

TEST_F(GridLayoutGroupTest, TheHeightHoldsEveryRow) {
    // Seven children need three rows, with a gap between rows but none after the last: 7 + 150 +
    // 40 + 3 = 200.
    EXPECT_FLOAT_EQ(RectTransform::Of(*content)->sizeDelta.y, 7.0f + 3 * 50.0f + 2 * 20.0f + 3.0f);
}

TEST_F(GridLayoutGroupTest, HiddenChildrenTakeNoCellAndAChangeRelaysTheGrid) {
    content->GetChild(0)->SetActive(false);
    Frame();
    EXPECT_EQ(At(1), Vector2(55.0f, -32.0f)) << "the second child moved into the first cell";
    // Six active children fill two rows: 7 + 100 + 20 + 3 = 130.
    EXPECT_FLOAT_EQ(RectTransform::Of(*content)->sizeDelta.y, 7.0f + 2 * 50.0f + 20.0f + 3.0f);
}

TEST_F(GridLayoutGroupTest, ASwappedChildIsLaidOutThoughTheCountStays) {
    Frame();
    // One child leaves and one arrives before the next frame, so there are seven active children
    // before and after. A grid that compared only the count would leave the newcomer at 0, 0.
    content->GetChild(0)->SetActive(false);
    GameObject* newcomer = GameObject::Create("Newcomer", content);
    RectTransform::Ensure(*newcomer).SetAnchoredPosition({0.0f, 0.0f});
    Frame();
    EXPECT_EQ(RectTransform::Of(*newcomer)->anchoredPosition(), Vector2(5.0f + 50.0f, -(7.0f + 2 * 70.0f + 25.0f)))
        << "the seventh cell";
    EXPECT_EQ(RectTransform::Of(*newcomer)->sizeDelta, Vector2(100.0f, 50.0f));
}

// A column of cells in a 130 x 130 box, centred: the block stays in the middle as it grows.
class GridLayoutGroupAlignmentTest : public RuntimeFixture {};

TEST_F(GridLayoutGroupAlignmentTest, TheBlockOfCellsSitsWhereTheAlignmentSays) {
    struct Case {
        const char* alignment;
        int children;
        float firstX, firstY;  // the first cell's middle, from the top-left corner (y down)
    };
    // The spacing of -8 makes cells overlap: two take 100 + 100 - 8 = 192. Centred in 130, the
    // block starts at (130 - 192) / 2 = -31, so the first middle is at -31 + 50 = 19. A name that
    // is not known gives the upper left.
    const Case cases[] = {
        {"UpperLeft", 2, 50.0f, 50.0f},     {"MiddleCenter", 1, 65.0f, 65.0f},
        {"MiddleCenter", 2, 65.0f, 19.0f},  {"LowerRight", 1, 80.0f, 80.0f},
        {"UpperCenter", 3, 65.0f, 50.0f},   {"NoSuchPlace", 1, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " x" + std::to_string(c.children));
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* box = GameObject::Create("Box", canvas);
        RectTransform::Ensure(*box).sizeDelta = {130.0f, 130.0f};
        for (int i = 0; i < c.children; ++i) RectTransform::Ensure(*GameObject::Create("Item", box));
        auto* grid = box->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100.0f, 100.0f};
        grid->spacing = {0.0f, -8.0f};
        grid->constraintCount = 1;
        const std::string json = std::string(R"({"childAlignment": ")") + c.alignment + "\"}";
        // The alignment goes in through Configure as text, so reading the name is tested along
        // with the placing.
        grid->Configure(FieldReader(Json::parse(json), nullptr, "test"));
        grid->SetLayout();
        const Vector2 at = RectTransform::Of(*box->GetChild(0))->anchoredPosition();
        EXPECT_EQ(at, Vector2(c.firstX, -c.firstY));
        Destroy(canvas);
        Frame();
    }
}

}  // namespace
