#include "devtools/Cheater.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(Cheater);

void Cheater::CheaterValues::OnEnableDailyBonusCheat() {
    MakeDailyBonusCheckLocalTime = true;
    EarnDailyBonusInMinutes = 5;
}

void Cheater::CheaterValues::OnEnableEarnMore() { EnableLessCustomer = EnableEarnMore; }

void Cheater::CheaterValues::OnEnableMainTestAttributes() {
    EnableAnalytics = false;
    EnableAds = false;
    EnableUnlockLevels = EnableMainTestVariables;
    EnableExpUnlock = EnableMainTestVariables;
    EnableTutorial = EnableMainTestVariables;
    NextButtonChanged = EnableMainTestVariables;
    EnableFPSCounter = EnableMainTestVariables;
    EnableRemovalOfUnlockedItems = EnableMainTestVariables;
    EnableStory = EnableMainTestVariables;
}

bool Cheater::IsOn(bool CheaterValues::*option) {
    if (!IsActive) return false;
    Cheater* panel = Instance.Get();
    return panel && panel->CheaterOptions.*option;
}

void Cheater::Configure(const engine::FieldReader& fields) {
    CheaterValues& v = CheaterOptions;
    fields.Read("EnableSelfInstantiate", v.EnableSelfInstantiate);
    fields.Read("EnableMainTestVariables", v.EnableMainTestVariables);
    fields.Read("EnableUnlockLevels", v.EnableUnlockLevels);
    fields.Read("EnableExpUnlock", v.EnableExpUnlock);
    fields.Read("EnableTutorial", v.EnableTutorial);
    fields.Read("EnableAnalytics", v.EnableAnalytics);
    fields.Read("DisableComputerHoldingPointChange", v.DisableComputerHoldingPointChange);
    fields.Read("EnableFocusMask", v.EnableFocusMask);
    fields.Read("NextButtonChanged", v.NextButtonChanged);
    fields.Read("EnableRemovalOfUnlockedItems", v.EnableRemovalOfUnlockedItems);
    fields.Read("EnableAds", v.EnableAds);
    fields.Read("EnableStory", v.EnableStory);
    fields.Read("EnableFPSCounter", v.EnableFPSCounter);
    fields.Read("EnableConnectionText", v.EnableConnectionText);
    fields.Read("EnableEarnMore", v.EnableEarnMore);
    fields.Read("EnableLessCustomer", v.EnableLessCustomer);
    fields.Read("EnableDailyBonusCheat", v.EnableDailyBonusCheat);
    fields.Read("MakeDailyBonusCheckLocalTime", v.MakeDailyBonusCheckLocalTime);
    fields.Read("EarnDailyBonusInMinutes", v.EarnDailyBonusInMinutes);
}

void Cheater::OnEnable() {
    Instance = this;
    IsActive = true;
}

void Cheater::OnDisable() {
    if (Instance.Get() != this) return;
    Instance.Reset();
    IsActive = false;
}
