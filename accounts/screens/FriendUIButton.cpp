/*
 * Runs the send-gift side of a friend row: a press sends the gift, stores the time of sending
 * under the friend's id and locks the button until the wait is over. SendGiftBtn works out the end
 * of the wait and hands it to WaitUntil, which either unlocks the button at once or ties the
 * unlock to the countdown timer.
 */
#include "accounts/screens/FriendUIButton.h"

#include "accounts/screens/GiftSystem.h"
#include "data/IStorageService.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/CountDownTimer.h"
#include "rewards/GeneralAchievementUpdateHelper.h"

REGISTER_COMPONENT(FriendUIButton);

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
    // The callback runs long after this call returns, so it holds Refs and asks them again; the
    // button or timer may be destroyed before the countdown ends.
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
    // With SendGiftTime at its default of 1440, a gift sent at 10:00 keeps the button locked until
    // 10:00 the next day.
    WaitUntil(now.AddMinutes(SendGiftTime), btn);
}
