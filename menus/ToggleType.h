#pragma once
// The base of tab toggles: listens to every change of the toggle on its own object and runs
// the virtual ToggleValueChanged, whose base plays the click sound. Tabs switch when the
// toggle has turned on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

class ToggleType : public engine::Component {
public:
    engine::Ref<engine::Toggle> toggle;

    // The creation step: joins the changes of the toggle on this object, when there is one.
    void Awake() override;
    virtual void ToggleValueChanged(engine::Toggle* toggle);
};
