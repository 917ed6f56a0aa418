#pragma once
// Shows one object while the button on its own object can be pressed and another while it
// cannot, checked every frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class ButtonStyler : public engine::Component {
public:
    engine::Ref<engine::GameObject> active;
    engine::Ref<engine::GameObject> disable;
    engine::Ref<engine::Button> button;

    void OnEnable() override;
    void Update() override;
    void Configure(const engine::FieldReader& fields) override;
};
