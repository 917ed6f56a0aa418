#pragma once
// Starts and finishes the mussel decorations' animations, each at its own random speed.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MusselAnimController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> anims;
    std::string canStart = "canStart";
    float animSpeed = 0.0f;

    void Awake() override;
    void StartAnimation();
    void FinishAnimation();
};
