#pragma once
// The lighthouse of the map page: each tap swaps its two flare pictures.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Image;
}

class LightHouseEffect : public engine::Component, public engine::IPointerDownHandler {
public:
    std::vector<engine::Ref<engine::Image>> flareArray;  // the images below "FlareArray"
    bool analyticsCondition = false;                     // the first tap was reported

    void OnPointerDown(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
};
