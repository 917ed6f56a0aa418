#pragma once
// Shows exactly one of its child objects, and can flash the second one for 0.3 s.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class SpriteChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> childObjects;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;

    void ActivateTheObject(int index);
    void DeactivateTheObjects();
    void StartTheAnim();

private:
    engine::Routine SpriteChangeAnim();
};
