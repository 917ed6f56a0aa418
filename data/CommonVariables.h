#pragma once
// Flags that live for one run of the app. The first live instance is Instance and keeps its
// object across scene loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

class CommonVariables : public engine::Component {
public:
    inline static engine::Ref<CommonVariables> Instance;

    bool IsCampaignPopUpShown = false;
    engine::DateTime lastShownAdDate = engine::DateTime::Now();
    int CurrentCampaignIndex = 0;
    bool IsFirstOpen = false;   // this run is the installation's first
    bool IsFirstLogin = false;  // this run made the first cloud sign-in
    std::string LastActiveTurkeyMap = "MainMenu";

    void Awake() override;
};
