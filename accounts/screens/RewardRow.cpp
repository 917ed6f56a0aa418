/*
 * Shows one gift and carries its claim from the button to the wallet. ChangeTextMessage fills the
 * row and wires the button to ClaimBonus, which asks RewardsManager to delete the gift. Only a
 * true answer leads on to SetBonusAsClaimed, where the effects, the popup, the analytics and the
 * payment follow. Deleting first means that a gift the cloud refused to delete is not paid out.
 */
#include "accounts/screens/RewardRow.h"

#include <vector>

#include "accounts/screens/RewardsManager.h"
#include "accounts/screens/SocialFriendMenu.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "menus/MenuSystem.h"
#include "presentation/ParticleManager.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/RewardWallet.h"
#include "rewards/screens/RewardPopup.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(RewardRow);

using engine::Log;

void RewardRow::Configure(const engine::FieldReader& fields) {
    if (fields.Has("giftArea")) giftArea = fields.ReadObject("giftArea");
    if (fields.Has("rewardText")) rewardText = fields.ReadComponent<engine::Text>("rewardText");
    if (fields.Has("rewardButton")) rewardButton = fields.ReadComponent<engine::Button>("rewardButton");
    fields.Read("messageKey", messageKey);
}

void RewardRow::Awake() {
    inviteMenu = GetComponentInParent<InviteMenu>();
    menuSystem = GetComponentInParent<MenuSystem>();
}

// The text is translated afresh whenever the row is enabled, from whatever messageKey and
// friendName hold at that moment.
void RewardRow::OnEnable() { ShowMessage(); }

void RewardRow::ShowMessage() {
    if (engine::Text* text = rewardText.Get()) text->text = engine::Format(GetMessage(messageKey), friendName);
}

std::string RewardRow::GetMessage(const std::string& key) {
    return engine::LocalizationManager::GetTranslation(key);
}

void RewardRow::ChangeTextMessage(const RewardData& rewardData, const Reward& reward, const std::string& timestamp,
                                  const FriendListData& friendData) {
    friendName = friendData.authProviderInfo.name;
    if (engine::Button* button = rewardButton.Get()) {
        engine::Ref<RewardRow> self(this);
        // The reward and the timestamp are copied into the listener, because the references passed
        // in may no longer be valid when the player taps. The Ref covers a row destroyed before
        // then.
        button->onClick.AddListener([self, reward, timestamp] {
            if (self) self->ClaimBonus(reward, timestamp);
        });
    }
    // The gift's type picks the translation: a type that formats as X gives the key "Gift_X".
    // ShowMessage has to come after this, since it reads both the key and the name.
    messageKey = engine::Format("Gift_{0}", rewardData.type);
    ShowMessage();
    if (engine::GameObject* area = giftArea.Get()) area->SetActive(true);
}

void RewardRow::ClaimBonus(const Reward& reward, const std::string& timestamp) {
    engine::Button* button = rewardButton.Get();
    // Disabled before the request goes out, so a second tap cannot start another claim while the
    // first is pending.
    if (button) button->SetInteractable(false);
    RewardsManager* manager = RewardsManager::Instance.Get();
    if (!manager) {
        Log::Error("RewardRow: Could not connect to firebase to claim rewards!");
        return;
    }
    engine::Ref<RewardRow> self(this);
    manager->DeleteReward(timestamp, [self, reward](bool answer) {
        RewardRow* row = self.Get();
        if (!row) return;
        if (answer) {
            row->SetBonusAsClaimed(reward);
            return;
        }
        Log::Error("RewardRow: Could not connect to firebase to claim rewards!");
        if (engine::Button* b = row->rewardButton.Get()) HalfOpacitySetter(&b->gameObject(), false);
    });
}

void RewardRow::SetBonusAsClaimed(const Reward& tempReward) {
    claimed = true;
    std::vector<engine::Button*> buttons = GetComponentsInChildren<engine::Button>(true);
    if (!buttons.empty()) buttons.front()->SetInteractable(false);
    HalfOpacitySetter(&gameObject(), true);
    if (ParticleManager* particles = ParticleManager::Instance())
        if (engine::ParticleSystem* confetti = particles->ConfettiParticle()) particles->PlayTheParticle(confetti, false);
    // Awake may have found no MenuSystem above the row, so an empty reference is looked up once
    // more here.
    if (!menuSystem) menuSystem = GetComponentInParent<MenuSystem>();
    if (MenuSystem* menus = menuSystem.Get()) {
        menus->ShowPopUp("RewardPopupMenu");
        // The popup is optional: without a menu system, or with a screen of another type, the
        // analytics and the payment below still run.
        if (auto* popup = dynamic_cast<RewardPopup*>(menus->GetScreen("RewardPopupMenu")))
            popup->GiveReward(tempReward.type, tempReward.amount);
    }
    const std::string currency(ToString(tempReward.type));
    // The key is logged rather than the displayed text, so the event does not vary with the
    // language or carry the friend's name.
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Gift", messageKey, currency, static_cast<float>(tempReward.amount));
    AnalyticsBroadcaster::LogCustomEvent("Claim_Gift", messageKey, 1.0f);
    RewardWallet::AddAndSaveMoney(tempReward.type, tempReward.amount);
    GeneralAchievementUpdateHelper::UpdateReceiveGifts();
}

// Writes the whole colour, white with alpha 0.5 or 1.0, to the graphics found under the object, so
// the alpha is not multiplied into an existing tint.
void RewardRow::HalfOpacitySetter(engine::GameObject* object, bool setHalfOpacity) {
    if (!object) return;
    const engine::Color colour(1.0f, 1.0f, 1.0f, setHalfOpacity ? 0.5f : 1.0f);
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) graphic->color = colour;
}
