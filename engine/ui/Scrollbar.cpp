/*
 * Turns a value and a handle size into anchors for the handle, and pointer input back into a
 * value. Changes made by dragging, pressing or SetValue go through Set, which clamps, rounds to
 * steps, redraws and raises the event. UpdateVisuals is the one place that positions the handle,
 * and LateUpdate repeats it. OnBeginDrag must run before OnDrag, since it stores where the handle
 * was grabbed.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFields.h"
#include "engine/util/Mathf.h"

namespace engine {

REGISTER_COMPONENT(Scrollbar);

namespace {
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

int Scrollbar::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

// With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. An unchanged result returns before the event, so
// listeners that set the same value again do not loop.
void Scrollbar::Set(float v, bool notify) {
    float next = Mathf::Clamp01(v);
    if (steps > 1) next = std::round(next * float(steps - 1)) / float(steps - 1);
    if (current == next) return;
    current = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

void Scrollbar::SetSize(float v) {
    handleSize = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int v) {
    steps = v < 0 ? 0 : v;
    // Moves the present value onto the new steps, with an event if that changes it.
    Set(current, true);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    int axis = Axis();
    // The handle travels only over the part it does not cover. Size 0.2 and value 0.5 give anchors
    // 0.4 to 0.6; reversed, value 0.25 gives 0.6 to 0.8. The other axis is stretched over its full
    // length.
    float movement = current * (1.0f - handleSize);
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    if (Reversed()) {
        AxisOf(lo, axis) = 1.0f - movement - handleSize;
        AxisOf(hi, axis) = 1.0f - movement;
    } else {
        AxisOf(lo, axis) = movement;
        AxisOf(hi, axis) = movement + handleSize;
    }
    handle->anchorMin = lo;
    handle->anchorMax = hi;
}

// The handle's parent is the area it travels in; null without a handle or a parent, and dragging
// then does nothing.
RectTransform* Scrollbar::Container() const {
    RectTransform* handle = handleRect.Get();
    if (handle && handle->gameObject().parent()) return RectTransform::Of(*handle->gameObject().parent());
    return nullptr;
}

bool Scrollbar::MayDrag(const PointerEventData& e) const {
    return IsActive() && IsInteractable() && e.button == PointerButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (!MayDrag(e) || !Container()) return;
    UpdateVisuals();
    // Keeps the grabbed point of the handle under the pointer. After a press outside the handle
    // the offset stays zero, and the handle centres on the pointer.
    offset = Vector2::zero();
    RectTransform* handle = handleRect.Get();
    Camera* cam = RectTransformUtility::EventCameraFor(gameObject());
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, e.pressPosition, cam)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.pressPosition, cam, local))
            offset = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!MayDrag(e)) return;
    RectTransform* container = Container();
    RectTransform* handle = handleRect.Get();
    if (!container || !handle) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position,
                                                                  RectTransformUtility::EventCameraFor(gameObject()), local))
        return;
    Rect cr = container->rect();
    Rect hr = handle->rect();
    // Goes from the pointer to the handle's centre, then to its lower corner, measured from the
    // container's corner. In a container 100 long with a handle of 20 and no sizeDelta, a pointer
    // at 50 gives a corner at 40; of the 80 that remain, this is a value of 0.5.
    Vector2 handleCentre = local - offset - cr.position();
    Vector2 handleCorner = handleCentre - (hr.size() - handle->sizeDelta) * 0.5f;
    int axis = Axis();
    float parentSize = axis == 0 ? cr.width : cr.height;
    float remaining = parentSize * (1.0f - handleSize);
    // A handle that fills the bar has no room to move, and the division below would fail.
    if (remaining <= 0.0f) return;
    float along = AxisOf(handleCorner, axis) / remaining;
    SetValue(Reversed() ? 1.0f - along : along);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    UpdateVisuals();
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    Camera* cam = RectTransformUtility::EventCameraFor(gameObject());
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, cam)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, cam, local)) return;
    // The sign tells on which side of the handle's origin the press lies. With size 0.2 and value
    // 0.5, a press to the right gives 0.7 on a LeftToRight bar and 0.3 on a RightToLeft one.
    float along = Axis() == 0 ? local.x : local.y;
    float step = along < 0.0f ? -handleSize : handleSize;
    SetValue(current + (Reversed() ? -step : step));
}

void Scrollbar::Configure(const FieldReader& f) {
    Selectable::Configure(f);
    UiFields::ReadEnum(f, "direction", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, direction);
    float v = handleSize;
    // Size and value are written straight to the fields, so loading raises no event.
    if (f.Read("size", v)) handleSize = Mathf::Clamp01(v);
    f.Read("numberOfSteps", steps);
    if (f.Read("value", v)) current = Mathf::Clamp01(v);
    if (f.Has("handleRect")) handleRect = UiFields::ReadRect(f, "handleRect");
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
}

void Scrollbar::LateUpdate() {
    UpdateVisuals();  // rectangles assigned or re-anchored since are put right
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
    PauseWhileHidden();
}

void Scrollbar::OnCanvasGroupChanged() {
    Selectable::OnCanvasGroupChanged();
    if (!PauseWhileHidden()) UpdateVisuals();
}

}  // namespace engine
