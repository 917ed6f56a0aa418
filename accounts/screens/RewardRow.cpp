#include "accounts/screens/RewardRow.h"

#include <memory>
#include <vector>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "accounts/screens/FriendListManager.h"
#include "accounts/screens/SocialFriendMenu.h"
#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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
REGISTER_COMPONENT(GiftRowList);
REGISTER_COMPONENT(FriendsInviteButton);

using engine::Log;

// ---------------------------------------------------------------- one gift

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
        button->onClick.AddListener([self, reward, timestamp] {
            if (self) self->ClaimBonus(reward, timestamp);
        });
    }
    messageKey = engine::Format("Gift_{0}", rewardData.type);
    ShowMessage();
    if (engine::GameObject* area = giftArea.Get()) area->SetActive(true);
}

void RewardRow::ClaimBonus(const Reward& reward, const std::string& timestamp) {
    engine::Button* button = rewardButton.Get();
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
    if (!menuSystem) menuSystem = GetComponentInParent<MenuSystem>();
    if (MenuSystem* menus = menuSystem.Get()) {
        menus->ShowPopUp("RewardPopupMenu");
        if (auto* popup = dynamic_cast<RewardPopup*>(menus->GetScreen("RewardPopupMenu")))
            popup->GiveReward(tempReward.type, tempReward.amount);
    }
    const std::string currency(ToString(tempReward.type));
    AnalyticsBroadcaster::LogEarnVirtualCurrency("Gift", messageKey, currency, static_cast<float>(tempReward.amount));
    AnalyticsBroadcaster::LogCustomEvent("Claim_Gift", messageKey, 1.0f);
    RewardWallet::AddAndSaveMoney(tempReward.type, tempReward.amount);
    GeneralAchievementUpdateHelper::UpdateReceiveGifts();
}

void RewardRow::HalfOpacitySetter(engine::GameObject* object, bool setHalfOpacity) {
    if (!object) return;
    const engine::Color colour(1.0f, 1.0f, 1.0f, setHalfOpacity ? 0.5f : 1.0f);
    for (engine::Graphic* graphic : object->GetComponentsInChildren<engine::Graphic>(true)) graphic->color = colour;
}

// ---------------------------------------------------------------- the list of gifts

void GiftRowList::Configure(const engine::FieldReader& fields) {
    if (fields.Has("rowTemplate")) rowTemplate = fields.ReadTemplate("rowTemplate");
    if (fields.Has("content")) content = fields.ReadObject("content");
    if (fields.Has("emptyText")) emptyText = fields.ReadObject("emptyText");
}

void GiftRowList::Start() {
    if (RewardsManager* manager = RewardsManager::Instance.Get()) {
        manager->OnRewardsDataChange += engine::Bind(this, &GiftRowList::OnRewardsChanged);
        joined = true;
    }
    Refresh();
}

void GiftRowList::OnEnable() { Refresh(); }

void GiftRowList::OnDestroy() {
    if (!joined) return;
    if (RewardsManager* manager = RewardsManager::Instance.Get())
        manager->OnRewardsDataChange -= engine::Bind(this, &GiftRowList::OnRewardsChanged);
}

void GiftRowList::OnRewardsChanged(const RewardsManager::RewardsMap&) { Refresh(); }

void GiftRowList::Refresh() {
    RewardsManager* manager = RewardsManager::Instance.Get();
    const FriendListManager* friends = FriendListManager::Instance.Get();
    engine::GameObject* list = content.Get();
    // Rows of gifts that are gone (claimed elsewhere, or dropped) leave; a claimed row stays.
    for (auto it = rows.begin(); it != rows.end();) {
        RewardRow* row = it->second.Get();
        const bool waiting = manager && manager->rewardsData.ContainsKey(it->first);
        if (row && (waiting || row->claimed)) {
            ++it;
            continue;
        }
        if (row) engine::Destroy(&row->gameObject());
        it = rows.erase(it);
    }
    int waiting = 0;
    if (manager && friends && list && rowTemplate) {
        const CommonDataManager* common = CommonDataManager::Instance.Get();
        for (const auto& [key, gift] : manager->rewardsData) {
            const FriendListData* sender = friends->friendDataDict.Find(gift.ftuid);
            if (!sender) continue;  // a sender not listed (yet) has no name to show
            ++waiting;
            if (rows.count(key)) continue;
            std::optional<Reward> reward;
            if (common && common->GiftList()) reward = common->GiftList()->GetRandomReward(gift.type);
            if (!reward) {
                Log::Error("GiftRowList: the gift table has no reward for a gift of type " + gift.type);
                continue;
            }
            engine::GameObject* made = engine::Instantiate(rowTemplate, list);
            made->name = "Gift " + key;
            made->SetActive(true);
            RewardRow* row = made->GetComponent<RewardRow>();
            if (!row) continue;
            row->ChangeTextMessage(gift, *reward, key, *sender);
            rows[key] = row;
        }
    }
    if (engine::GameObject* none = emptyText.Get()) none->SetActive(waiting == 0);
}

// ---------------------------------------------------------------- the badges

void FriendsInviteButton::Configure(const engine::FieldReader& fields) {
    if (fields.Has("NotificationParentObject")) NotificationParentObject = fields.ReadObject("NotificationParentObject");
    if (fields.Has("NotificationParentObject2")) NotificationParentObject2 = fields.ReadObject("NotificationParentObject2");
    fields.Read("notificationParentObject2Path", notificationParentObject2Path);
}

void FriendsInviteButton::Awake() {
    if (!NotificationParentObject2 && !notificationParentObject2Path.empty())
        NotificationParentObject2 = gameObject().root()->Find(notificationParentObject2Path);
    if (RewardsManager* manager = RewardsManager::Instance.Get()) {
        manager->OnRewardsDataChange += engine::Bind(this, &FriendsInviteButton::GetNotification);
        joined = true;
    }
}

void FriendsInviteButton::OnDestroy() {
    if (!joined) return;
    if (RewardsManager* manager = RewardsManager::Instance.Get())
        manager->OnRewardsDataChange -= engine::Bind(this, &FriendsInviteButton::GetNotification);
}

void FriendsInviteButton::GetNotification(const RewardsManager::RewardsMap& rewards) {
    engine::GameObject* badges[] = {NotificationParentObject.Get(), NotificationParentObject2.Get()};
    gameObject().SetActive(false);
    for (engine::GameObject* badge : badges)
        if (badge) badge->SetActive(false);
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    if ((auth && !auth->HasUserInfo()) || !SaveManager::HasSignedIn()) {
        Log::Info("FriendsInviteButton: Could not connect to remote. (No authenticated user.)");
        return;
    }
    if (!SaveManager::HasStorageService()) return;
    if (rewards.Count() > 0) {
        for (engine::GameObject* badge : badges) {
            if (!badge) continue;
            badge->SetActive(true);
            std::vector<engine::Text*> texts = badge->GetComponentsInChildren<engine::Text>(true);
            if (!texts.empty()) texts.front()->text = std::to_string(rewards.Count());
        }
    }
    gameObject().SetActive(true);
}
