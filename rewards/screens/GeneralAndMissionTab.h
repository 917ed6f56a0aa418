#pragma once
// Marks the content object of one tab of the "GeneralAndMission" pop-up.
#include "engine/core/Component.h"
#include "rewards/screens/GeneralAndMissionMenuType.h"

class GeneralAndMissionTab : public engine::Component {
public:
    GeneralAndMissionMenuType menuType = GeneralAndMissionMenuType::Mission;

    void Configure(const engine::FieldReader& fields) override;
    // Reads "menuType" as the tab's name ("Mission", "GeneralAchievement") or number.
    static void ReadMenuType(const engine::FieldReader& fields, GeneralAndMissionMenuType& out);
};
