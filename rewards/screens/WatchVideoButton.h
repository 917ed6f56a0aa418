#pragma once
// One step of the rewarded-video ladder: its coin or diamond amount, its button and the check
// mark of a step claimed in this visit.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class WatchVideoButton : public engine::Component {
public:
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::GameObject> diamondField;
    engine::Ref<engine::GameObject> coinField;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> checkMark;

    void SetButtonActive(bool condition, bool checkCondition);

    void Configure(const engine::FieldReader& fields) override;
};
