#pragma once
// A grill: mirrors the item it holds when it stands on the right-hand side, and tilts and
// shrinks it a little when it has a tilt.
#include "kitchen/BurnableItemCell.h"

class BarbequeCell : public BurnableItemCell {
public:
    bool isOnRight = false;
    float rotationVal = 0.0f;

    void Configure(const engine::FieldReader& fields) override;
    void ArrangeTransformSettings(engine::GameObject* draggedItemTransform, engine::GameObject* parentTransform) override;
};
