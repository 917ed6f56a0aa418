/*
 * Turns the first drag after a press into one swipe event and ignores further drags until the next
 * press.
 */
#include "presentation/SwipeListener.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/ui/PointerEventData.h"

REGISTER_COMPONENT(SwipeListener);

void SwipeListener::Configure(const engine::FieldReader& fields) {
    // Connects handlers named in the scene data to the events.
    engine::AuthoredCall::Attach(fields, "OnSwipeUp", OnSwipeUp);
    engine::AuthoredCall::Attach(fields, "OnSwipeDown", OnSwipeDown);
    engine::AuthoredCall::Attach(fields, "OnSwipeLeft", OnSwipeLeft);
    engine::AuthoredCall::Attach(fields, "OnSwipeRight", OnSwipeRight);
}

void SwipeListener::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    locked = false;
}

void SwipeListener::OnDrag(engine::PointerEventData& eventData) {
    if (locked) return;
    locked = true;
    const float dx = eventData.delta.x;
    const float dy = eventData.delta.y;
    // The larger movement wins and a tie counts as vertical: (6, -4) is right, (-3, 3) is up.
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx > 0) OnSwipeRight.Invoke();
        else OnSwipeLeft.Invoke();
    } else {
        if (dy > 0) OnSwipeUp.Invoke();
        else OnSwipeDown.Invoke();
    }
}
