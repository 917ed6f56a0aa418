#pragma once
// Brings a rectangle or an index of a scroll view's list into view, at once or over 0.5 s.
// Scroll bar values run from 1 (top of the list) to 0 (bottom).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

class ScrollRectController : public engine::Component {
public:
    static constexpr float SnapSeconds = 0.5f;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::Scrollbar> scrollBar;

    void SnapTo(engine::RectTransform* target);
    engine::Routine SnapToAnim(engine::Ref<engine::RectTransform> target);
    void SnapToIndex(int index, int childCount);
    // The list form: the bar starts from the top.
    engine::Routine SnapToIndexAnim(int index, int childCount);
    // The grid form, by rows of columnCount.
    engine::Routine SnapToIndexAnim(int index, int childCount, int columnCount);

    void Awake() override;

private:
    float TargetOf(engine::RectTransform& target);
    void SetBar(float value);
    float Bar() const;
};
