// Scroll snapping by index: the bar value each form aims at, reached over 0.5 s of steps.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "menus/ScrollRectController.h"
#include "presentation/ContentPanel.h"

namespace {

class ScrollRectControllerTest : public RuntimeFixture {
protected:
    ScrollRectController* snap = nullptr;

    // Builds the smallest tree the controller can work on: a 400 high view over 2000 high content,
    // which leaves 1600 to scroll. The controller is added last, when the scroll rect, the content
    // panel and the bar it looks for all exist.
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* view = engine::GameObject::Create("List", canvas);
        engine::RectTransform::Ensure(*view).sizeDelta = {400.0f, 400.0f};
        view->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = engine::GameObject::Create("Content", view);
        engine::RectTransform::Ensure(*content).sizeDelta = {400.0f, 2000.0f};
        content->AddComponent<ContentPanel>();
        engine::GameObject* bar = engine::GameObject::Create("Scrollbar", view);
        engine::RectTransform::Ensure(*bar);
        bar->AddComponent<engine::Scrollbar>();
        snap = view->AddComponent<ScrollRectController>();
    }
    // With frames of a quarter second the snap takes two steps, the second halfway.
    float SnapFrom(float start, engine::Routine routine) {
        snap->scrollBar->SetValue(start);
        snap->StartCoroutine(std::move(routine));
        // Four frames outlast the snap, so the value read afterwards is where the bar rests:
        // halfway to the target, not on it.
        Frames(4, 0.25f);
        return snap->scrollBar->value();
    }
};

TEST_F(ScrollRectControllerTest, FindsItsPartsBelowIt) {
    EXPECT_NE(snap->scrollRect.Get(), nullptr);
    EXPECT_NE(snap->contentPanel.Get(), nullptr);
    EXPECT_NE(snap->scrollBar.Get(), nullptr);
}

TEST_F(ScrollRectControllerTest, TheGridFormAimsAtTheRowOfTheIndex) {
    struct Case {
        int index;
        int children;
        float target;
    };
    // With 5 columns, 40 children make 8 rows, numbered 0 to 7. Index 12 is in row 12 / 5 = 2, so
    // the target is 1 - 2/7 = 0.714, and from 0.5 the bar rests at 0.607.
    for (Case c : {Case{12, 40, 1.0f - 2.0f / 7.0f}, Case{39, 40, 0.0f}, Case{3, 40, 1.0f}, Case{25, 40, 1.0f - 5.0f / 7.0f}}) {
        SCOPED_TRACE(c.index);
        const float start = 0.5f;
        EXPECT_NEAR(SnapFrom(start, snap->SnapToIndexAnim(c.index, c.children, 5)), start + (c.target - start) * 0.5f, 1e-5f);
    }
}

TEST_F(ScrollRectControllerTest, TheListFormStartsFromTheTop) {
    struct Case {
        int index;
        int children;
        float target;
    };
    // The bar's own 0.2 plays no part in the result. Index 3 of 10 aims at 1 - 3/9 = 0.667, and
    // halfway there from 1 is 0.833.
    for (Case c : {Case{0, 10, 1.0f}, Case{9, 10, 0.0f}, Case{3, 10, 1.0f - 3.0f / 9.0f}}) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR(SnapFrom(0.2f, snap->SnapToIndexAnim(c.index, c.children)), 1.0f + (c.target - 1.0f) * 0.5f, 1e-5f);
    }
}

TEST_F(ScrollRectControllerTest, SnappingAtOnceSetsTheBarByTheShareOfTheIndex) {
    struct Case {
        int index;
        int children;
        float value;
    };
    // This form divides by the count: index 2 of 8 gives 1 - 2/8 = 0.75, where the animated list
    // form would aim at 1 - 2/7. The last index still has to reach 0, though 1 - 7/8 would leave
    // 0.125.
    for (Case c : {Case{0, 8, 1.0f}, Case{7, 8, 0.0f}, Case{2, 8, 0.75f}}) {
        SCOPED_TRACE(c.index);
        snap->SnapToIndex(c.index, c.children);
        EXPECT_FLOAT_EQ(snap->scrollBar->value(), c.value);
    }
}

}  // namespace
