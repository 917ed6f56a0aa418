#pragma once
// The three position marks of a slot reel: 0 the end, 1 the middle, 2 the start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class SlotBorderHolder : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> borders;

    const std::vector<engine::Ref<engine::Image>>& border() const { return borders; }

    void Awake() override;
};
