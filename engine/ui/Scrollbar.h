#pragma once
// A scroll bar: value 0..1 (clamped; stepped with numberOfSteps > 1), size 0..1 the handle's
// share of the bar. Dragging the handle moves the value with the pointer (no drag threshold);
// a press on the bar outside the handle moves the value one handle size towards the press.
// onValueChanged is raised when the value changes. For a vertical bar (BottomToTop) 1 is
// the top.
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    InterfaceEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float value() const { return current; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return handleSize; }
    void SetSize(float v);
    int numberOfSteps() const { return steps; }
    void SetNumberOfSteps(int v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnCanvasGroupChanged() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    int Axis() const;
    bool Reversed() const;
    RectTransform* Container() const;

    float current = 0.0f;
    float handleSize = 0.2f;
    int steps = 0;
    Vector2 offset;
};

}  // namespace engine
