#pragma once
// A tab toggle of the "GeneralAndMission" pop-up: the click sound, then, when it turns on, the
// pop-up shows its tab.
#include "menus/ToggleType.h"
#include "rewards/screens/GeneralAndMissionMenuType.h"

class GeneralAndMissionTabToggleButton : public ToggleType {
public:
    GeneralAndMissionMenuType menuType = GeneralAndMissionMenuType::Mission;

    void Configure(const engine::FieldReader& fields) override;
    void ToggleValueChanged(engine::Toggle* changed) override;
};
