#pragma once
// The tap-to-continue area of the tutorial presenter: a press anywhere on it tells the running
// level's tutorial that the player has read the figure's text.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

class TapToContinue : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
};
