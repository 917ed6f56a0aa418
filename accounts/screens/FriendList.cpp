#include "accounts/screens/FriendList.h"

#include "data/IStorageService.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "presentation/CountDownTimer.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(GiftSystem);
REGISTER_COMPONENT(FriendUIButton);
REGISTER_COMPONENT(FriendList);

void GiftSystem::SendTradeGift(const std::string&, const std::string& fromtouid) {
    if (!SaveManager::HasStorageService()) {
        engine::Log::Error("GiftSystem: No cloud record store to send the gift through");
        return;
    }
    remoteStorage = SaveManager::GetStorageService();
    remoteStorage->SetGift(fromtouid, "trade");
    AnalyticsBroadcaster::LogCustomEvent("Send_Gift", "Gift_trade", 1.0f);
}

void FriendUIButton::Configure(const engine::FieldReader& fields) {
    if (fields.Has("username")) username = fields.ReadComponent<engine::Text>("username");
    if (fields.Has("xpLevel")) xpLevel = fields.ReadComponent<engine::Text>("xpLevel");
    if (fields.Has("giftButton")) giftButton = fields.ReadComponent<engine::Button>("giftButton");
    if (fields.Has("countDownTimer")) countDownTimer = fields.ReadComponent<CountDownTimer>("countDownTimer");
    fields.Read("SendGiftTime", SendGiftTime);
}

void FriendUIButton::WaitUntil(const engine::DateTime& end, engine::Button* btn) {
    CountDownTimer* timer = countDownTimer.Get();
    if (end < engine::DateTime::Now()) {
        if (btn) btn->SetInteractable(true);
        if (timer) timer->gameObject().SetActive(false);
        return;
    }
    if (btn) btn->SetInteractable(false);
    if (!timer) return;
    engine::Ref<engine::Button> button(btn);
    engine::Ref<CountDownTimer> shown(timer);
    timer->SetEndDate(end);
    timer->AddOnCountDownFinishAction([button, shown] {
        if (engine::Button* b = button.Get()) b->SetInteractable(true);
        if (CountDownTimer* t = shown.Get()) t->gameObject().SetActive(false);
    });
    timer->gameObject().SetActive(true);
    timer->StartTimer();
}

void FriendUIButton::SendGiftBtn(const std::string& id, engine::Button* btn) {
    if (GiftSystem* gifts = btn ? btn->GetComponent<GiftSystem>() : nullptr) {
        const std::string own = SaveManager::HasStorageService() ? SaveManager::GetStorageService()->GetUserID() : "";
        gifts->SendTradeGift(own, id);
    }
    const engine::DateTime now = engine::DateTime::Now();
    SaveManager::SaveGiftTime(id, now);
    GeneralAchievementUpdateHelper::UpdateSendGifts();
    WaitUntil(now.AddMinutes(SendGiftTime), btn);
}

void FriendList::Configure(const engine::FieldReader& fields) {
    if (fields.Has("friendButton")) friendButton = fields.ReadTemplate("friendButton");
    if (fields.Has("rewardRowPanel")) rewardRowPanel = fields.ReadObject("rewardRowPanel");
    fields.Read("SendGiftTime", SendGiftTime);
}

void FriendList::SetUI() {
    if (friendDataDict) return;
    FriendListManager* manager = FriendListManager::Instance.Get();
    friendDataDict = manager ? manager->friendDataDict : FriendListManager::FriendMap();
    engine::GameObject* panel = rewardRowPanel.Get();
    if (friendDataDict->Count() == 0 || !panel || !friendButton) return;

    auto* templateRect = friendButton->GetComponent<engine::RectTransform>();
    if (auto* rect = panel->GetComponent<engine::RectTransform>(); rect && templateRect)
        rect->sizeDelta.y = (templateRect->sizeDelta.y + 25.0f) * static_cast<float>(friendDataDict->Count());

    for (const auto& [cloudId, data] : *friendDataDict) {
        engine::GameObject* row = engine::Instantiate(friendButton, panel);
        row->name = "Friend " + cloudId;
        row->SetActive(true);
        FriendUIButton* ui = row->GetComponent<FriendUIButton>();
        if (!ui) continue;
        engine::Button* gift = ui->giftButton.Get();
        const engine::DateTime last = engine::DateTime::FromBinary(SaveManager::GetGiftTime(cloudId));
        ui->SendGiftTime = SendGiftTime;
        ui->WaitUntil(last.AddMinutes(SendGiftTime), gift);
        if (engine::Text* level = ui->xpLevel.Get()) level->text = std::to_string(data.firebaseInfo.level);
        if (engine::Text* name = ui->username.Get()) name->text = data.authProviderInfo.name;
        if (!gift) continue;
        engine::Ref<FriendUIButton> self(ui);
        engine::Ref<engine::Button> button(gift);
        const std::string id = cloudId;
        gift->onClick.AddListener([self, button, id] {
            if (self) self->SendGiftBtn(id, button.Get());
        });
    }
}
