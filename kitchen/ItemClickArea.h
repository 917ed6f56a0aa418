#pragma once
// An alternative hit target of a draggable item, on an object under the item's root.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class ItemClickArea : public engine::Component {
public:
    engine::Ref<engine::Image> clickImage;

    engine::Image* ClickImage() const { return clickImage.Get(); }
    void Awake() override;
};
