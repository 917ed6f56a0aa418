#pragma once
// Dims or restores every image and text under an object.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

class OpacitySetter {
public:
    // Red, green and blue 255: full white on screen once clamped.
    inline static engine::Color halfOpacity{255.0f, 255.0f, 255.0f, 128.0f};

    // Every image under the object (inactive ones included) except the first found, and every
    // active text, become white with the given alpha.
    static void SetOpacity(engine::Transform* objTransform, float opacity);
    // Every image (inactive included) and every active text keep their colour with the alpha.
    static void SetAlphaInChildren(engine::GameObject* parent, float alpha);
};
