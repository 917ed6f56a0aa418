#pragma once
// A one-off slide when started: from startPosition to finalPosition over duration seconds
// (ease-out).
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

class AnimateRectTransform : public engine::Component {
public:
    engine::Vector2 startPosition;
    engine::Vector2 finalPosition;
    float duration = 0.0f;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
};
