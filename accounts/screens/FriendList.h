#pragma once
// The friends tab of the social screen: one row per listed friend (name, level, and a send-gift
// button usable once per 1440 minutes per friend, with the countdown to the next one), built once
// per screen from the friends the manager holds at that moment.
#include <optional>
#include <string>

#include "accounts/screens/FriendListManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class FieldReader;
class GameObject;
class Text;
}  // namespace engine
class CountDownTimer;

// Sends a "trade" gift to a friend through the signed-in player's cloud record store.
class GiftSystem : public engine::Component {
public:
    std::shared_ptr<IStorageService> remoteStorage;

    // fromuid is not used: the store knows its own user.
    void SendTradeGift(const std::string& fromuid, const std::string& fromtouid);
};

class FriendUIButton : public engine::Component {
public:
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> xpLevel;
    engine::Ref<engine::Button> giftButton;
    engine::Ref<CountDownTimer> countDownTimer;
    int SendGiftTime = 1440;

    // Sends the gift to the friend of that cloud user id and starts the wait for the next one.
    void SendGiftBtn(const std::string& id, engine::Button* btn);
    // Usable now, or the countdown to end and then usable.
    void WaitUntil(const engine::DateTime& end, engine::Button* btn);

    void Configure(const engine::FieldReader& fields) override;
};

class FriendList : public engine::Component {
public:
    engine::GameObject* friendButton = nullptr;  // the row template
    engine::Ref<engine::GameObject> rewardRowPanel;
    int SendGiftTime = 1440;
    std::optional<FriendListManager::FriendMap> friendDataDict;

    void SetUI();

    void Configure(const engine::FieldReader& fields) override;
};
