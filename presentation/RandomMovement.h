#pragma once
// Drifts toward a random point of the screen chosen when started; the pull grows with time
// and starts again from nothing every 10 s.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/routines/Routine.h"

class RandomMovement : public engine::Component {
public:
    float velocidadMax = 0.02f;
    float tiempo = 0.0f;
    engine::Vector3 target;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;

private:
    engine::Routine MoveObject();
};
