#pragma once
// The campaign link's reward on the main menu, beside the menu system: a second after the menu
// starts, a waiting "donercampaign" marker (1) opens "DeepLinkRewardPopupMenu" with 10 diamonds,
// pays them and marks the reward paid (2). Any other value does nothing, so it pays once.
// On the desktop the link arrives on the command line (--deep-link=LINK) before the first scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class CampaignManager : public engine::Component {
public:
    static constexpr const char* MarkerKey = "donercampaign";
    static constexpr int Waiting = 1;
    static constexpr int Paid = 2;
    static constexpr int RewardDiamonds = 10;
    static constexpr int RewardedMap = 8;
    static constexpr const char* PopUpName = "DeepLinkRewardPopupMenu";
    // The one campaign link the game knows.
    static constexpr const char* CampaignLink = "brisolakitchen://donercampaign";

    // The link the game was opened with. The campaign link sets a marker that was never set to
    // waiting; a waiting or paid reward stays as it is. False (logged) for any other link.
    static bool FollowLink(const std::string& link);

    engine::Routine GiveDeepLinkReward();

    void Start() override;
};
