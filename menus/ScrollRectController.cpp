/*
 * Scrolls in two ways: to a rectangle by moving the content panel, and to an index by setting the
 * scroll bar. Awake must have found the parts first; without a panel or a bar the matching calls
 * do nothing. The animated forms are coroutines that close a growing share of the remaining
 * distance each frame.
 */
#include "menus/ScrollRectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "presentation/ContentPanel.h"

REGISTER_COMPONENT(ScrollRectController);

void ScrollRectController::Awake() {
    scrollRect = GetComponent<engine::ScrollRect>();
    if (ContentPanel* panel = GetComponentInChildren<ContentPanel>(true))
        contentPanel = &engine::RectTransform::Ensure(panel->gameObject());
    if (engine::GameObject* bar = gameObject().Find("Scrollbar"))
        scrollBar = bar->GetComponentInChildren<engine::Scrollbar>(true);
    if (!scrollRect || !contentPanel)
        engine::Log::Warning("ScrollRectController: " + name() + " needs a ScrollRect and a ContentPanel below it");
}

// Without a bar it reads as 1, the top of the list.
float ScrollRectController::Bar() const { return scrollBar ? scrollBar->value() : 1.0f; }

void ScrollRectController::SetBar(float value) {
    if (engine::Scrollbar* bar = scrollBar.Get()) bar->SetValue(value);
}

// Gives the panel's y that brings the target into view. Both positions are measured in the view's
// space: a panel at 0 and a target at -300 with height 100 give 0 + 300 - 50 = 250. Pending layout
// is applied first, or the positions could be out of date.
float ScrollRectController::TargetOf(engine::RectTransform& target) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Transform& view = gameObject().transform();
    const float a = view.InverseTransformPoint(contentPanel->gameObject().transform().position()).y;
    const float b = view.InverseTransformPoint(target.gameObject().transform().position()).y;
    return a - b - target.rect().height / 2.0f;
}

void ScrollRectController::SnapTo(engine::RectTransform* target) {
    if (!target || !contentPanel) return;
    // The fraction is cut off, so 250.7 becomes 250; x stays as it is.
    const float y = float(int(TargetOf(*target)));
    contentPanel->SetAnchoredPosition({contentPanel->anchoredPosition().x, y});
}

engine::Routine ScrollRectController::SnapToAnim(engine::Ref<engine::RectTransform> target) {
    if (!target || !contentPanel) co_return;
    // Computed once, before the panel moves; the target is not needed after that.
    const float goal = TargetOf(*target);
    float elapsed = 0.0f;
    while (elapsed < SnapSeconds) {
        if (!contentPanel) co_return;
        engine::Vector2 position = contentPanel->anchoredPosition();
        // The share grows from 0 to 1 over SnapSeconds, so the first pass moves nothing and later
        // ones move faster towards the goal.
        position.y += (goal - position.y) * engine::Mathf::Clamp01(elapsed / SnapSeconds);
        contentPanel->SetAnchoredPosition(position);
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
}

// The ends are set exactly, the rest by share: index 2 of 5 gives 1 - 2/5 = 0.6. With no children,
// any index but 0 leaves the bar alone.
void ScrollRectController::SnapToIndex(int index, int childCount) {
    if (index == 0) SetBar(1.0f);
    else if (index + 1 == childCount) SetBar(0.0f);
    else if (childCount > 0) SetBar(1.0f - float(index) / float(childCount));
}

engine::Routine ScrollRectController::SnapToIndexAnim(int index, int childCount) {
    SetBar(1.0f);
    float goal = 1.0f;
    // The steps are even between the ends: with 5 children, index 2 aims at 1 - 2/4 = 0.5.
    if (index == 0) goal = 1.0f;
    else if (index + 1 == childCount) goal = 0.0f;
    else if (childCount > 1) goal = 1.0f - float(index) / float(childCount - 1);
    float elapsed = 0.0f;
    do {
        const float value = Bar();
        SetBar(value + (goal - value) * engine::Mathf::Clamp01(elapsed / SnapSeconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    } while (elapsed < SnapSeconds);
}

engine::Routine ScrollRectController::SnapToIndexAnim(int index, int childCount, int columnCount) {
    // Guards the divisions below against zero.
    if (columnCount <= 0) {
        engine::Log::Error("ScrollRectController: A grid needs at least one column");
        co_return;
    }
    const int row = index / columnCount;
    const int rows = childCount / columnCount;
    float goal = 1.0f;
    if (row == 0) goal = 1.0f;
    else if (row + 1 == childCount || rows <= 1) goal = 0.0f;
    else goal = 1.0f - float(row) / float(rows - 1);
    float elapsed = 0.0f;
    while (elapsed < SnapSeconds) {
        const float value = Bar();
        SetBar(value + (goal - value) * engine::Mathf::Clamp01(elapsed / SnapSeconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
}
