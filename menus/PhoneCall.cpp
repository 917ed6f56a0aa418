/*
 * Turns the text below the button into a phone link, opens it and logs the call as an analytics
 * event. The number is read at each click, so a changed text takes effect at once.
 */
#include "menus/PhoneCall.h"

#include "engine/core/GameObject.h"
#include "engine/host/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(PhoneCall);

namespace {
const bool kActions = engine::ActionRegistry::Register<PhoneCall>(
    "PhoneCall", "CallTheNumber", [](PhoneCall& phone, const std::string&) { phone.CallTheNumber(); });
}  // namespace

void PhoneCall::Start() {
    phoneButton = GetComponent<engine::Button>();
    phoneText = GetComponentInChildren<engine::Text>(true);
}

void PhoneCall::CallTheNumber() {
    // Covers a call that comes before Start or after the text object was replaced.
    if (!phoneText) phoneText = GetComponentInChildren<engine::Text>(true);
    const std::string number = phoneText ? phoneText->text : std::string();
    engine::UrlOpener::OpenURL("tel://" + number);
    AnalyticsBroadcaster::LogCustomEvent("Open_URL", "Make_Call", 1.0f, {},
                                         AnalyticsBroadcaster::StringParams{{"Phone_Number", number}});
}
