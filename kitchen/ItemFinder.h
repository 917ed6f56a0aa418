#pragma once
// Marks the picture of a part placed on a plate that a pouring animation hides and shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class ItemFinder : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void Awake() override;
    // The picture shows opaque white.
    void OnEnable() override;
};
