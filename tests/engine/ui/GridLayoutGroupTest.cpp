// A grid of equal cells for the active children of an object, rows from the top-left.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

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
        grid->SetLayout();
    }
    Vector2 At(int child) const { return RectTransform::Of(*content->GetChild(child))->anchoredPosition(); }
};

TEST_F(GridLayoutGroupTest, CellsFillRowsFromTheTopLeft) {
    EXPECT_EQ(At(0), Vector2(5.0f + 50.0f, -(7.0f + 25.0f)));
    EXPECT_EQ(At(2), Vector2(5.0f + 2 * 110.0f + 50.0f, -(7.0f + 25.0f)));
    EXPECT_EQ(At(3), Vector2(5.0f + 50.0f, -(7.0f + 70.0f + 25.0f)));
    EXPECT_EQ(RectTransform::Of(*content->GetChild(6))->sizeDelta, Vector2(100.0f, 50.0f));
}

TEST_F(GridLayoutGroupTest, TheHeightHoldsEveryRow) {
    EXPECT_FLOAT_EQ(RectTransform::Of(*content)->sizeDelta.y, 7.0f + 3 * 50.0f + 2 * 20.0f + 3.0f);
}

TEST_F(GridLayoutGroupTest, HiddenChildrenTakeNoCellAndAChangeRelaysTheGrid) {
    content->GetChild(0)->SetActive(false);
    Frame();
    EXPECT_EQ(At(1), Vector2(55.0f, -32.0f)) << "the second child moved into the first cell";
    EXPECT_FLOAT_EQ(RectTransform::Of(*content)->sizeDelta.y, 7.0f + 2 * 50.0f + 20.0f + 3.0f);
}

}  // namespace
