#pragma once
// One row of the friends tab: the friend's name and level, and a send-gift button usable once per
// SendGiftTime minutes for that friend, with the countdown to the next one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/DateTime.h"

namespace engine {
class Button;
class FieldReader;
class Text;
}  // namespace engine
class CountDownTimer;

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
