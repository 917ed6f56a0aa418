#pragma once
// A group of toggles with one selected entry (with a single toggle, an on/off switch). The
// selection can be saved under the group object's name and is announced by OnToggleOnOff.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "presentation/VelmoraToggle.h"

class VelmoraToggleGroup : public engine::Component {
public:
    using ToggleChangeEvent = engine::Event<int>;

    bool isImageOnMeansOn = false;
    bool isStartFromTheLastClicked = false;
    std::vector<engine::Ref<VelmoraToggle>> toggleList;
    std::string toggleName;
    ToggleChangeEvent OnToggleOnOff;
    int currentToggleIndex = 0;

    int CurrentToggleIndex() const { return currentToggleIndex; }

    void Configure(const engine::FieldReader& fields) override;

    // Takes the toggles and restores the saved selection.
    void InitializeTheToggleGroup(const std::vector<VelmoraToggle*>& toggles);
    // The same with every toggle below the group, inactive ones included.
    void InitializeTheToggleGroup();
    void ChangeToggleSetting(int index);
};
