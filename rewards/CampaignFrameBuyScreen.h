#pragma once
// The campaign frame of a map's buy window: its first child shows whenever the window shows,
// exactly while the "special" campaign runs (as the main-menu page sets it) and the window's
// map is the campaign's map.
#include <string>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

class CampaignFrameBuyScreen : public engine::Component {
public:
    // Answers the map text ("Map08") of the statistics panel that holds the frame; the menus join.
    inline static engine::Event<std::string(engine::GameObject&)> EnclosingMapID;

    bool isCampaignActive = false;
    std::string campaignMapID;

    bool IsCampaignActive() const { return isCampaignActive; }
    void SetIsCampaignActive(bool active) { isCampaignActive = active; }

    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
};
