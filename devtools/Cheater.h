#pragma once
// The tester panel: a persistent component made from the template "Prefabs/Utils/Cheater". While
// it is enabled its switches count for the rest of the game (IsActive); with no panel, or a
// disabled one, every switch is off. It gives a one-time grant of currencies, can unlock every
// level and raise every upgrade, blinks its banner and offers the buttons of the panel.
// The game creates it only for the developer option (RunOnLoad); its drawing and the refresh of
// the wallet header belong to the developer screens, which join the events below.
#include <memory>
#include <string>

#include "data/LevelUnlockInfo.h"
#include "data/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class Cheater : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/Utils/Cheater";
    static constexpr const char* FirstTimeKey = "Cheater_FirstTime";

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

        // Run when the values are edited (on the panel).
        void OnEnableDailyBonusCheat();
        void OnEnableEarnMore();
        void OnEnableMainTestAttributes();
    };

    inline static bool IsActive = false;
    inline static engine::Ref<Cheater> Instance;

    // A wallet header in the scene shows the saved balances and level again (joined by the
    // developer screens): after the one-time grant and the experience button.
    inline static engine::Event<> OnTopMenuDataChanged;
    // ... and one currency after its button.
    inline static engine::Event<MoneyType> OnMoneyChanged;
    // Answers the map number of the running level; 0 (no answer) when no level runs.
    inline static engine::Event<int()> RunningMapID;

    CheaterValues CheaterOptions;
    int InitialCoin = 100000;
    int InitialDiamond = 100;
    int InitialTicket = 100;
    int InitialExp = 10;
    int initialLevelStar = 1;     // 1 to 3
    int MinItemUpgradeStars = 0;  // 0 to 3; 0 leaves the upgrades as they are
    int coin = 1000;
    int diamond = 5;
    int exp = 5;
    bool HasNotAuthenticated = false;
    std::shared_ptr<LevelUnlockInfo> levelInfo;
    bool onGUIEnabled = false;

    // True when a panel is enabled and its switch is on.
    static bool IsOn(bool CheaterValues::*option);

    // The start-up hook: with no panel enabled, creates one from the template when the template
    // exists and has EnableSelfInstantiate on.
    static void OnRuntimeLoad();
    // Runs OnRuntimeLoad once after the next scene has loaded (before launch: the first scene).
    // Only the developer option of the command line calls it.
    static void RunOnLoad();

    // Buttons of the panel.
    void AddCoin();
    void AddDiamond();
    void AddExp();
    void GetLevelInfo();
    void SaveLevelInfo();
    void UploadUserData();
    void OnUploadClick();
    void RemoveUserData();
    void OnRemoveClick();

    void UnlockLevels();
    void SetupFPS();
    void SetupConnectionText() {}
    void SetItemUpgrades();

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void GiveTheFirstTimeGrant();
    engine::Routine BlinkTheBanner();

    // Set on a second panel, which takes itself down without taking over.
    bool duplicate = false;
};
