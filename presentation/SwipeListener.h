#pragma once
// Raises one of four swipe events once per touch: the first drag movement decides it.
//   {"type": "SwipeListener", "OnSwipeLeft": [{"target": "..", "component": "..", "method": ".."}]}
#include "engine/core/Component.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/ui/EventInterfaces.h"

class SwipeListener : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    engine::InterfaceEvent<> OnSwipeUp;
    engine::InterfaceEvent<> OnSwipeDown;
    engine::InterfaceEvent<> OnSwipeLeft;
    engine::InterfaceEvent<> OnSwipeRight;
    bool locked = false;

    void Configure(const engine::FieldReader& fields) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
};
