/*
 * Builds the friend rows from a copy of the manager's map: SetUI sizes the panel for the number of
 * friends, then fills one row each with the name, the level, the gift countdown and the press that
 * sends a gift. The countdown starts from the gift time saved under the friend's cloud id.
 */
#include "accounts/screens/FriendList.h"

#include "accounts/screens/FriendUIButton.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(FriendList);

void FriendList::Configure(const engine::FieldReader& fields) {
    if (fields.Has("friendButton")) friendButton = fields.ReadTemplate("friendButton");
    if (fields.Has("rewardRowPanel")) rewardRowPanel = fields.ReadObject("rewardRowPanel");
    fields.Read("SendGiftTime", SendGiftTime);
}

void FriendList::SetUI() {
    // The copy doubles as the built mark. Even an empty map sets it, so friends who are found
    // later do not appear on this component.
    if (friendDataDict) return;
    FriendListManager* manager = FriendListManager::Instance.Get();
    friendDataDict = manager ? manager->friendDataDict : FriendListManager::FriendMap();
    engine::GameObject* panel = rewardRowPanel.Get();
    if (friendDataDict->Count() == 0 || !panel || !friendButton) return;

    auto* templateRect = friendButton->GetComponent<engine::RectTransform>();
    // Each row takes the template's height plus 25: with a template 100 high and 4 friends the
    // panel becomes 500 high.
    if (auto* rect = panel->GetComponent<engine::RectTransform>(); rect && templateRect)
        rect->sizeDelta.y = (templateRect->sizeDelta.y + 25.0f) * static_cast<float>(friendDataDict->Count());

    for (const auto& [cloudId, data] : *friendDataDict) {
        engine::GameObject* row = engine::Instantiate(friendButton, panel);
        row->name = "Friend " + cloudId;
        row->SetActive(true);
        FriendUIButton* ui = row->GetComponent<FriendUIButton>();
        if (!ui) continue;
        engine::Button* gift = ui->giftButton.Get();
        // With the default 1440 minutes, a gift sent at 10:00 keeps the row waiting until 10:00
        // the next day.
        const engine::DateTime last = engine::DateTime::FromBinary(SaveManager::GetGiftTime(cloudId));
        ui->SendGiftTime = SendGiftTime;
        ui->WaitUntil(last.AddMinutes(SendGiftTime), gift);
        if (engine::Text* level = ui->xpLevel.Get()) level->text = std::to_string(data.firebaseInfo.level);
        if (engine::Text* name = ui->username.Get()) name->text = data.authProviderInfo.name;
        if (!gift) continue;
        // Refs let a press outlive the row without harm: once the row is gone, nothing is sent.
        engine::Ref<FriendUIButton> self(ui);
        engine::Ref<engine::Button> button(gift);
        const std::string id = cloudId;
        gift->onClick.AddListener([self, button, id] {
            if (self) self->SendGiftBtn(id, button.Get());
        });
    }
}
