#pragma once
// One received gift on the social screen: the sender's name in the gift's message and a claim
// button; a claim deletes the gift in the cloud, then shows and pays its reward once.
#include <string>

#include "accounts/screens/FriendListData.h"
#include "data/Reward.h"
#include "data/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldReader;
class GameObject;
class Text;
}  // namespace engine
class InviteMenu;
class MenuSystem;

class RewardRow : public engine::Component {
public:
    engine::Ref<engine::GameObject> giftArea;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Button> rewardButton;
    engine::Ref<InviteMenu> inviteMenu;
    engine::Ref<MenuSystem> menuSystem;
    std::string messageKey = "DummyText";
    std::string friendName;
    // Set once the claim has been answered true.
    bool claimed = false;

    void ChangeTextMessage(const RewardData& rewardData, const Reward& reward, const std::string& timestamp,
                           const FriendListData& friendData);
    void ClaimBonus(const Reward& reward, const std::string& timestamp);
    void SetBonusAsClaimed(const Reward& tempReward);
    static std::string GetMessage(const std::string& messageKey);
    static void HalfOpacitySetter(engine::GameObject* object, bool setHalfOpacity);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;

private:
    void ShowMessage();
};
