#pragma once
// The campaign frame of a map's buy window, as the main-menu page decoration switches it.
#include <string>

#include "engine/core/Component.h"

class CampaignFrameBuyScreen : public engine::Component {
public:
    bool isCampaignActive = false;
    std::string campaignMapID;

    bool IsCampaignActive() const { return isCampaignActive; }
    void SetIsCampaignActive(bool active) { isCampaignActive = active; }
};
