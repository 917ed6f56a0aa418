/*
 * Collects the flare images in Awake, switches off all but the first in Start, and swaps the first
 * two on each press.
 */
#include "menus/LightHouseEffect.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(LightHouseEffect);

void LightHouseEffect::Awake() {
    flareArray.clear();
    if (engine::GameObject* flares = gameObject().Find("FlareArray"))
        for (engine::Image* image : flares->GetComponentsInChildren<engine::Image>(true))
            if (&image->gameObject() != flares) flareArray.emplace_back(image);
}

void LightHouseEffect::Start() {
    for (size_t i = 1; i < flareArray.size(); ++i)
        if (engine::Image* flare = flareArray[i].Get()) flare->SetEnabled(false);
}

void LightHouseEffect::OnPointerDown(engine::PointerEventData&) {
    if (flareArray.size() >= 2 && flareArray[0] && flareArray[1]) {
        // Read before either change: first on becomes first off and second on, and the next press
        // reverses it.
        const bool first = flareArray[0]->enabled();
        flareArray[0]->SetEnabled(!first);
        flareArray[1]->SetEnabled(first);
    }
    // Later presses still swap the flares but send no further event.
    if (analyticsCondition) return;
    analyticsCondition = true;
    AnalyticsBroadcaster::LogCustomEvent("Surprise", "LightHouse", 1.0f);
}
