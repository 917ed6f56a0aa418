#pragma once
// The "general" remote-configuration section: game-wide switches and the content test variant.
#include <memory>

#include "services/AdConfiguration.h"
#include "services/BaseConfig.h"

class GeneralConfig : public BaseConfig {
public:
    bool DailyBonusPushEnabled = true;
    bool CloudSaveEnabled = true;
    bool MenuTutorialEnabled = true;
    bool FriendsInviteEnabled = true;
    int ABTestVariantId = -1;  // 1: maps 1, 6 and 9 load their "_Test" content
    int ABSecondTestVariantId = -1;
    bool TimeValidatorEnabled = true;
    std::shared_ptr<AdConfiguration> AdConfig;  // none: no ad settings
};
