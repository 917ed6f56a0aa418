#pragma once
// The friends tab of the social screen: one row per listed friend (name, level, and a send-gift
// button usable once per 1440 minutes per friend, with the countdown to the next one), built once
// per screen from the friends the manager holds at that moment.
#include <optional>

#include "accounts/screens/FriendListManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

class FriendList : public engine::Component {
public:
    engine::GameObject* friendButton = nullptr;  // the row template
    engine::Ref<engine::GameObject> rewardRowPanel;
    int SendGiftTime = 1440;
    std::optional<FriendListManager::FriendMap> friendDataDict;

    void SetUI();

    void Configure(const engine::FieldReader& fields) override;
};
