#pragma once
// Makes the transparent parts of the image on its object ignore touches.
#include "engine/core/Component.h"

class AlphaHit : public engine::Component {
public:
    void Start() override;
};
