#pragma once
// Keeps the text input on its own object at hand for the screens that read it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

class InputFieldType : public engine::Component {
public:
    engine::Ref<engine::InputField> inputField;

    engine::InputField* InputField() const { return inputField.Get(); }

    void Awake() override;
};
