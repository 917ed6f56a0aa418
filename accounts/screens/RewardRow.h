#pragma once
// The received gifts on the social screen: one row per gift (the sender's name in the gift's
// message and a claim button; a claim deletes the gift in the cloud, then shows and pays its
// reward once), the list that keeps one row per waiting gift, and the badges of the map page's
// social button with the number of waiting gifts.
#include <map>
#include <string>

#include "accounts/screens/FriendListData.h"
#include "accounts/screens/RewardsManager.h"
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

// Keeps one filled row per waiting gift from a listed friend, each paying one reward drawn from
// the gift table's row of the gift's type; a claimed row stays, dimmed, until the list is rebuilt.
class GiftRowList : public engine::Component {
public:
    engine::GameObject* rowTemplate = nullptr;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> emptyText;

    void Refresh();

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnRewardsChanged(const RewardsManager::RewardsMap& rewards);

    std::map<std::string, engine::Ref<RewardRow>> rows;
    bool joined = false;
};

class FriendsInviteButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> NotificationParentObject;
    engine::Ref<engine::GameObject> NotificationParentObject2;
    // The second badge by path from this object's root (it sits on the social screen).
    std::string notificationParentObject2Path;

    void GetNotification(const RewardsManager::RewardsMap& rewards);

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool joined = false;
};
