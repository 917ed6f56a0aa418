/*
 * Moves a content rectangle by changing its anchored position, working with two boxes in the
 * view's local space that UpdateBounds refreshes. Pointer and wheel handlers place the content at
 * once; LateUpdate then springs it back, lets it glide or measures its velocity, and refreshes the
 * bars and raises the event if the position or a box differs from the last snapshot.
 * CalculateOffset reads the stored boxes, so UpdateBounds has to run before it. The bars call back
 * into SetNormalized through listeners that OnEnable links and OnDisable removes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiFields.h"

namespace engine {

REGISTER_COMPONENT(ScrollRect);

namespace {

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// Turns the distance past an edge into the distance shown, which grows ever more slowly and stays
// below the view's size. With a view of 500, a pull of 100 gives (1 - 1 / 1.11) * 500, about 49.5.
// The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}

// The engine's usual critically damped spring towards target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; the value then lands
    // exactly on the target and the speed becomes zero, so the spring does not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = (out - target) / dt;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    return &RectTransform::Ensure(gameObject());
}

// Measures view and content in the view's own space, so the two boxes can be compared directly.
// The content's four corners are transformed one by one and enclosed, which also covers content
// that is scaled or rotated against the view. Without content the box is empty.
void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    viewBounds = view->rect();
    RectTransform* c = content.Get();
    if (!c) {
        contentBounds = Rect();
        return;
    }
    std::array<Vector3, 4> corners = c->GetWorldCorners();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < 4; ++i) {
        Vector3 p = view->transform().InverseTransformPoint(corners[i]);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    Vector2 size{x1 - x0, y1 - y0};
    Vector2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 excess = viewBounds.size() - size;
    // With a view 500 wide and content from 0 to 300 with pivot 0, the excess is 200 and the
    // centre moves from 150 to 250, so the padded box runs from 0 to 500 and the left edge stays
    // put. Pivot 1 would keep the right edge instead.
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (c->pivot.x - 0.5f);
        size.x = viewBounds.width;
    }
    if (excess.y > 0.0f) {
        centre.y -= excess.y * (c->pivot.y - 0.5f);
        size.y = viewBounds.height;
    }
    contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Gives the extra move that closes a gap at an edge once the content has moved by delta; zero
// means no gap. If the view's top is at 500 and the content's top would end at 450, offset.y is
// 50. The 0.001 margin keeps rounding noise from counting as a gap. An axis that does not scroll
// gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = contentBounds.min() + delta;
    Vector2 hi = contentBounds.max() + delta;
    if (horizontal) {
        // Negative when the content's left edge lies inside the view; maxOffset is positive when
        // its right edge does. UpdateBounds pads the content to at least the view's size, so both
        // gaps cannot be open at once.
        float minOffset = viewBounds.xMin() - lo.x;
        float maxOffset = viewBounds.xMax() - hi.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = viewBounds.yMin() - lo.y;
        float maxOffset = viewBounds.yMax() - hi.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// The callers compute both axes freely; a locked axis is put back to its present value here. The
// boxes are measured again only after a real move, so they stay in step with the content.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::Normalized(int axis) {
    UpdateBounds();
    float contentSize = SizeOf(contentBounds, axis), viewSize = SizeOf(viewBounds, axis);
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
    // one of the two ends instead.
    if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 1e-5f)
        return MinOf(viewBounds, axis) > MinOf(contentBounds, axis) ? 1.0f : 0.0f;
    return (MinOf(viewBounds, axis) - MinOf(contentBounds, axis)) / (contentSize - viewSize);
}

// The inverse of Normalized: with 300 hidden, a value of 0.5 puts the content's start 150 before
// the view's. The value is not clamped, so one outside 0..1 places the content past an edge.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = SizeOf(contentBounds, axis) - SizeOf(viewBounds, axis);
    float contentMin = MinOf(viewBounds, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    float next = AxisOf(position, axis) + contentMin - MinOf(contentBounds, axis);
    // Differences up to 0.01 are dropped, so setting the position the content already has does not
    // cancel its glide. A real move clears the velocity of this axis only.
    if (std::fabs(AxisOf(position, axis) - next) > 0.01f) {
        AxisOf(position, axis) = next;
        c->SetAnchoredPosition(position);
        AxisOf(velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
Vector2 ScrollRect::normalizedPosition() { return {Normalized(0), Normalized(1)}; }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}

// A press stops gliding content even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerButton::Left) velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    // Pointer and content positions are both recorded at the start. OnDrag works from this pair
    // and not from the previous event, so errors do not add up and the content returns exactly
    // when the pointer does.
    pointerStartLocal = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), e.position,
                                                             RectTransformUtility::EventCameraFor(gameObject()),
                                                             pointerStartLocal);
    contentStartPosition = content->anchoredPosition();
    isDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!isDragging || e.button != PointerButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), e.position,
                                                                  RectTransformUtility::EventCameraFor(gameObject()), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content back at the edge, which is the final result for
    // Clamped. For Elastic, part of the pull is then given back: 100 past the edge in a view of
    // 500 gives an offset of -100, and subtracting RubberDelta's -49.5 leaves the content about
    // 49.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

// The velocity gathered while dragging is kept, and LateUpdate carries the glide on from it.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    isDragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what lies above
    // A view that scrolls one way takes the stronger of the two wheel directions, so a sideways
    // wheel also moves a vertical list: (3, 1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped stops at the edge here. Elastic content may go past it and is drawn back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// SetValue on a bar raises its event, which would come back as a request to move the content;
// updatingBars makes the linked listeners ignore it. The handle shrinks by the overshoot: a view
// of 500, content of 1000 and an offset of 50 give 0.45.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    updatingBars = true;
    if (Scrollbar* bar = hBar.Get()) {
        bar->SetSize(contentBounds.width > 0.0f ? (viewBounds.width - std::fabs(offset.x)) / contentBounds.width : 1.0f);
        bar->SetValue(Normalized(0));
    }
    if (Scrollbar* bar = vBar.Get()) {
        bar->SetSize(contentBounds.height > 0.0f ? (viewBounds.height - std::fabs(offset.y)) / contentBounds.height
                                                 : 1.0f);
        bar->SetValue(Normalized(1));
    }
    updatingBars = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition = content ? content->anchoredPosition() : Vector2::zero();
    prevViewBounds = viewBounds;
    prevContentBounds = contentBounds;
    hasPrev = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    // Measured before this frame's move; the bars below use this same overshoot.
    Vector2 offset = CalculateOffset(Vector2::zero());
    if (dt > 0.0f) {
        if (!isDragging && (!(offset == Vector2::zero()) || !(velocity == Vector2::zero()))) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The spring acts only on an axis that is past its edge; the other axis can glide
                // in the same frame.
                if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                    float speed = AxisOf(velocity, axis);
                    float start = AxisOf(c->anchoredPosition(), axis);
                    AxisOf(position, axis) = SmoothDamp(start, start + AxisOf(offset, axis), speed, elasticity, dt);
                    // Speeds below one unit per second become zero, so the motion comes to an end
                    // instead of creeping on.
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    AxisOf(velocity, axis) = speed;
                } else if (inertia) {
                    // Raising the rate to the frame time makes the slowdown independent of frame
                    // rate: at 0.135, a speed of 1000 is 135 after one second, however many frames
                    // that took.
                    AxisOf(velocity, axis) *= std::pow(decelerationRate, dt);
                    if (std::fabs(AxisOf(velocity, axis)) < 1.0f) AxisOf(velocity, axis) = 0.0f;
                    AxisOf(position, axis) += AxisOf(velocity, axis) * dt;
                } else {
                    AxisOf(velocity, axis) = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                Vector2 more = CalculateOffset(position - c->anchoredPosition());
                position += more;
            }
            SetContentAnchoredPosition(position);
        }
        if (isDragging && inertia) {
            // The velocity follows the drag smoothly, so one jerky frame does not decide the
            // glide; a frame of 0.02 s moves it a fifth of the way to the fresh speed. It needs
            // the previous position, so UpdatePrevData must come later.
            Vector2 fresh = (c->anchoredPosition() - prevPosition) / dt;
            velocity = Vector2::Lerp(velocity, fresh, dt * 10.0f);
        }
    }
    // The boxes are compared too, so a resized view or content refreshes the bars even when the
    // content has not moved.
    if (!hasPrev || !(viewBounds == prevViewBounds) || !(contentBounds == prevContentBounds) ||
        !(c->anchoredPosition() == prevPosition)) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

// The old listener is removed before a new one is added, so linking twice leaves one listener per
// bar. The listeners capture this component, which is why OnDisable has to unlink them. An id of 0
// stands for no listener.
void ScrollRect::LinkBars(bool link) {
    if (Scrollbar* bar = hBar.Get()) {
        bar->onValueChanged.RemoveListener(hListener);
        hListener = 0;
        if (link)
            hListener = bar->onValueChanged.AddListener([this](float v) {
                if (!updatingBars) SetHorizontalNormalizedPosition(v);
            });
    }
    if (Scrollbar* bar = vBar.Get()) {
        bar->onValueChanged.RemoveListener(vListener);
        vListener = 0;
        if (link)
            vListener = bar->onValueChanged.AddListener([this](float v) {
                if (!updatingBars) SetVerticalNormalizedPosition(v);
            });
    }
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    bool linked = isActiveAndEnabled();
    // Unlinking comes before the reference changes; afterwards the old bar could no longer be
    // reached and would go on moving this content.
    LinkBars(false);
    hBar = Ref<Scrollbar>(bar);
    if (linked) LinkBars(true);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    bool linked = isActiveAndEnabled();
    LinkBars(false);
    vBar = Ref<Scrollbar>(bar);
    if (linked) LinkBars(true);
}

void ScrollRect::OnEnable() {
    LinkBars(true);
    // Forces the first LateUpdate with content to set the bars and raise the event, even if
    // nothing has moved.
    hasPrev = false;
    PauseWhileHidden();
}

void ScrollRect::OnDisable() {
    LinkBars(false);
    // A drag cut off by disabling does not resume when the component is enabled again; it needs a
    // new OnBeginDrag.
    isDragging = false;
    velocity = Vector2::zero();
}

void ScrollRect::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    if (f.Has("content")) content = UiFields::ReadRect(f, "content");
    if (f.Has("viewport")) viewport = UiFields::ReadRect(f, "viewport");
    f.Read("horizontal", horizontal);
    f.Read("vertical", vertical);
    UiFields::ReadEnum(f, "movementType", {"Unrestricted", "Elastic", "Clamped"}, movementType);
    f.Read("elasticity", elasticity);
    f.Read("inertia", inertia);
    f.Read("decelerationRate", decelerationRate);
    f.Read("scrollSensitivity", scrollSensitivity);
    if (f.Has("horizontalScrollbar")) hBar = f.ReadComponent<Scrollbar>("horizontalScrollbar");
    if (f.Has("verticalScrollbar")) vBar = f.ReadComponent<Scrollbar>("verticalScrollbar");
    AuthoredCall::Attach(f, "onValueChanged", onValueChanged);
    RectTransform::Ensure(gameObject());
}

}  // namespace engine
