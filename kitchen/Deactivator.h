#pragma once
// Hides its own object on creation, so that an object set up visible in the scene starts hidden.
#include "engine/core/Component.h"

class Deactivator : public engine::Component {
public:
    void Awake() override;
};
