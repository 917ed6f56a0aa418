#pragma once
// The badges of the map page's social button and of the social screen, with the number of
// waiting gifts; shown only to a signed-in player with a cloud record store.
#include <string>

#include "accounts/screens/RewardsManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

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
