#pragma once
// The fly itself: a cube that hits it makes it angry for 7 s, three times as fast. Each hit
// starts its own period; the first period to end calms the fly.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/routines/Routine.h"

class Fly : public engine::Component, public engine::ICollisionHandler2D {
public:
    static constexpr float AngrySeconds = 7.0f;
    static constexpr float AngrySpeed = 3.0f;
    static constexpr float CalmSpeed = 1.0f;

    engine::Ref<engine::GameObject> angryFly;
    float flySpeed = CalmSpeed;

    engine::Routine HitFly();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Calm();
};
