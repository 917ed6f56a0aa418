#pragma once
// Marks the image of a station or item that shows its upgrade picture.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class UpgradableImage : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void Awake() override;
    engine::Image* Image() const { return image.Get(); }
};
