#pragma once
// The "general" remote-configuration section: game-wide switches, the content test variant,
// the cross promotions and the ad settings.
#include <memory>
#include <vector>

#include "services/AdConfiguration.h"
#include "services/BaseConfig.h"
#include "services/CrossPromotionData.h"

class GeneralConfig : public BaseConfig {
public:
    bool DailyBonusPushEnabled = true;
    bool CloudSaveEnabled = true;
    bool MenuTutorialEnabled = true;
    bool FriendsInviteEnabled = true;
    int ABTestVariantId = -1;  // 1: maps 1, 6 and 9 load their "_Test" content
    int ABSecondTestVariantId = -1;
    bool TimeValidatorEnabled = true;
    std::shared_ptr<std::vector<CrossPromotionData>> CrossPromotionDatas;  // none: no promotions
    std::shared_ptr<AdConfiguration> AdConfig;                             // none: no ad settings

    void SetConfigValues(const std::string& configKey, const Values& campaignDic,
                         const std::vector<std::string>& additionalParams) override;

    // None (logged) when the text is not a JSON array of promotions; none without a log when
    // it is empty or "NULL".
    static std::shared_ptr<std::vector<CrossPromotionData>> ConvertCrossPromotionDatas(const std::string& text);
    // None (logged) when the text is not a JSON ad-settings object.
    static std::shared_ptr<AdConfiguration> ConvertAdConfiguration(const std::string& text);
};
