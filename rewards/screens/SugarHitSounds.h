#pragma once
// The table and the cup (told apart by their tags "Table" and "Cup"): a cube that hits them
// makes its sound; one that hits the cup is carried along by the glass from then on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"

class SugarHitSounds : public engine::Component, public engine::ICollisionHandler2D {
public:
    engine::Ref<engine::GameObject> sugarInTeaPoint;

    void Configure(const engine::FieldReader& fields) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
