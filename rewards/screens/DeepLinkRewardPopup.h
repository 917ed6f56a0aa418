#pragma once
// The campaign link's reward pop-up "DeepLinkRewardPopupMenu": the reward pop-up's count-up and
// the name of the map the campaign is about.
#include <string>

#include "engine/core/Ref.h"
#include "rewards/screens/RewardPopup.h"

class DeepLinkRewardPopup : public RewardPopup {
public:
    engine::Ref<engine::Text> mapNameText;

    // Writes the translated name of map "Map{0:D2}" (term "Map{0:D2}Name").
    void SetRewardedMap(int mapID);
    // The term's translation, fixed for a language written right to left.
    static std::string GetMessage(const std::string& messageKey);

    void Configure(const engine::FieldReader& fields) override;
};
