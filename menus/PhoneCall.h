#pragma once
// The support phone button: dials the number its text shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PhoneCall : public engine::Component {
public:
    engine::Ref<engine::Button> phoneButton;
    engine::Ref<engine::Text> phoneText;  // the number

    void CallTheNumber();

    void Start() override;
};
