#pragma once
// A paid spin of the fortune wheel: its cost in coins and the multiplier of what it pays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class RotateButton : public engine::Component {
public:
    engine::Ref<engine::Text> costText;
    int coinCost = 500;
    int multiplier = 1;

    void Configure(const engine::FieldReader& fields) override;
};
