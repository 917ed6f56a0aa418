/*
 * Turns presses, drags and setter calls into one stored number and shows it by moving the anchors
 * of the fill and handle. Pointer input goes from UpdateDrag through SetNormalizedValue to Set,
 * where the number is clamped, stored, shown and then announced. Configure writes the fields
 * directly and raises nothing. LateUpdate shows the value again until PauseWhileHidden stops it,
 * so OnCanvasGroupChanged must catch up once the slider is visible.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Mathf.h"

namespace engine {

REGISTER_COMPONENT(Slider);

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Slider::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

// The bounds may be authored either way round, so they are sorted first. NaN would pass both
// comparisons and never equal the stored value, so it becomes the lower bound. Rounding comes
// last: with whole numbers in 0 to 10, 12.3 gives 10 and 3.6 gives 4.
float Slider::ClampValue(float v) const {
    float lo = std::fmin(minimum, maximum), hi = std::fmax(minimum, maximum);
    if (!(v == v)) v = lo;  // NaN
    float c = v < lo ? lo : (v > hi ? hi : v);
    if (whole) c = std::round(c);
    return c;
}

float Slider::value() const { return whole ? std::round(current) : current; }

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero. Swapped bounds still work: from 10 to 0, a value
    // of 7.5 gives -2.5 / -10 = 0.25.
    if (minimum == maximum) return 0.0f;
    return Mathf::Clamp01((value() - minimum) / (maximum - minimum));
}

void Slider::SetNormalizedValue(float v) { SetValue(minimum + (maximum - minimum) * Mathf::Clamp01(v)); }

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (current == next) return;
    // Stored before the event, so a listener that reads value() gets the new number, and one that
    // sets the same number again ends at the check above.
    current = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

void Slider::SetMinValue(float v) {
    if (minimum == v) return;
    minimum = v;
    Set(current, true);
    // Needed even when Set returns early, because the fraction depends on the bounds: raising the
    // maximum from 10 to 20 leaves a value of 5 alone but moves it from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maximum == v) return;
    maximum = v;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (whole == v) return;
    whole = v;
    // Switching on rounds the stored value itself, 2.6 to 3, and announces it; switching off again
    // does not bring 2.6 back.
    Set(current, true);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* fillImage = fill->GetComponent<Image>();
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // A Filled image shows the fraction by its fill amount, so its anchors stay stretched over
        // the whole parent. Otherwise one anchor edge moves: at 0.25 the fill spans 0 to 0.25, or
        // 0.75 to 1 when reversed.
        if (fillImage && fillImage->type == Image::Type::Filled) {
            fillImage->SetFillAmount(n);
        } else if (Reversed()) {
            AxisOf(lo, axis) = 1.0f - n;
        } else {
            AxisOf(hi, axis) = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Both anchors meet at one point along the axis, while across it the handle stays
        // stretched from 0 to 1.
        AxisOf(lo, axis) = AxisOf(hi, axis) = Reversed() ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// Asked again on each drag event, so a slider disabled in the middle of a drag stops following the
// pointer.
bool Slider::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerButton::Left;
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The track is the handle's parent, else the fill's parent, else the slider's own rectangle,
    // since the anchors of handle and fill are fractions of their parent.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get(); h && h->gameObject().parent()) area = RectTransform::Of(*h->gameObject().parent());
    if (!area)
        if (RectTransform* fr = fillRect.Get(); fr && fr->gameObject().parent()) area = RectTransform::Of(*fr->gameObject().parent());
    if (!area) area = &RectTransform::Ensure(gameObject());
    Rect r = area->rect();
    int axis = Axis();
    float extent = AxisOf(r.size(), axis);
    if (extent <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, RectTransformUtility::EventCameraFor(gameObject()), local))
        return;
    local -= r.position();
    // On a track 200 long, a pointer 150 along it with no grab offset gives 0.75, or 0.25 when
    // reversed.
    float v = Mathf::Clamp01((AxisOf(local, axis) - AxisOf(offset, axis)) / extent);
    SetNormalizedValue(Reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    UpdateVisuals();
    // Cleared first, or the offset of an earlier grab would shift a jump to the pointer. Pressing
    // the handle only records where it was held, so the value does not move until the drag does.
    offset = Vector2::zero();
    if (RectTransform* h = handleRect.Get();
        h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, RectTransformUtility::EventCameraFor(gameObject()))) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, RectTransformUtility::EventCameraFor(gameObject()), local))
            offset = local;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    UiFields::ReadEnum(f, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, direction);
    f.Read("minValue", minimum);
    f.Read("maxValue", maximum);
    f.Read("wholeNumbers", whole);
    // Read after the bounds and the rounding flag, which the clamp uses. Without an authored value
    // the default is clamped too: a minimum of 5 turns 0 into 5.
    float v = current;
    if (f.Read("value", v)) current = ClampValue(v);
    else current = ClampValue(current);
    if (f.Has("fillRect")) fillRect = UiFields::ReadRect(f, "fillRect");
    if (f.Has("handleRect")) handleRect = UiFields::ReadRect(f, "handleRect");
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
}

void Slider::LateUpdate() {
    UpdateVisuals();  // rectangles assigned or re-anchored since are put right
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Enabling is not a change made by the player, so no event is raised.
    Set(current, false);
    UpdateVisuals();
    PauseWhileHidden();
}

void Slider::OnCanvasGroupChanged() {
    Selectable::OnCanvasGroupChanged();
    if (!PauseWhileHidden()) UpdateVisuals();
}

}  // namespace engine
