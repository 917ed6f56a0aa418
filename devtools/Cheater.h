#pragma once
// The tester panel's switches. A switch counts only while a panel is present and enabled
// (IsActive); with no panel, or a disabled one, every switch is off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Cheater : public engine::Component {
public:
    // Every value comes from the panel's template.
    struct CheaterValues {
        bool EnableSelfInstantiate = false;
        bool EnableMainTestVariables = false;
        bool EnableUnlockLevels = false;
        bool EnableExpUnlock = false;
        bool EnableTutorial = false;
        bool EnableAnalytics = false;
        bool DisableComputerHoldingPointChange = false;
        bool EnableFocusMask = false;
        bool NextButtonChanged = false;
        bool EnableRemovalOfUnlockedItems = false;
        bool EnableAds = false;
        bool EnableStory = false;
        bool EnableFPSCounter = false;
        bool EnableConnectionText = false;
        bool EnableEarnMore = false;
        bool EnableLessCustomer = false;
        bool EnableDailyBonusCheat = false;
        bool MakeDailyBonusCheckLocalTime = false;
        int EarnDailyBonusInMinutes = 0;

        // Run when the template's values are edited.
        void OnEnableDailyBonusCheat();
        void OnEnableEarnMore();
        void OnEnableMainTestAttributes();
    };

    inline static bool IsActive = false;
    inline static engine::Ref<Cheater> Instance;

    CheaterValues CheaterOptions;

    // True when a panel is enabled and its switch is on.
    static bool IsOn(bool CheaterValues::*option);

    void Configure(const engine::FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};
