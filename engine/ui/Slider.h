#pragma once
// A value between minValue and maxValue set by pressing and dragging along the slider.
// The value is clamped to the range (and rounded with wholeNumbers); onValueChanged is raised
// with the new value when it changes, not when a set leaves it as it was. The fill
// rectangle's anchors follow the value (or a Filled image's fillAmount), the handle sits at
// the value. A press jumps to the pointer; a drag follows it at once (no drag threshold).
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    InterfaceEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    float minValue() const { return minimum; }
    float maxValue() const { return maximum; }
    bool wholeNumbers() const { return whole; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void Configure(const FieldReader& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnCanvasGroupChanged() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int Axis() const;
    bool Reversed() const;

    float minimum = 0.0f;
    float maximum = 1.0f;
    bool whole = false;
    float current = 0.0f;
    Vector2 offset;
};

}  // namespace engine
