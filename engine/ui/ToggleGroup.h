#pragma once
// At most one toggle on among its members (the toggles that name it as their group while
// they are active). Without allowSwitchOff one is always on: at start the first member is
// turned on when none is, and the one that is on cannot be clicked off.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup final : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every other member off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void EnsureValidState();

    void Configure(const FieldReader& fields) override;
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
