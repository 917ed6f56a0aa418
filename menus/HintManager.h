#pragma once
// A loading hint: each time its object is enabled, one hint term picked at random becomes
// the term of its localize component.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Localize;
}
class HintTermNames;

class HintManager : public engine::Component {
public:
    engine::Ref<engine::Localize> localizeComponent;
    const HintTermNames* hintNamesHolder = nullptr;  // authored asset

    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
};
