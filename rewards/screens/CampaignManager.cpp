/*
 * Carries a campaign reward from an opened link to the main menu through one saved marker.
 * FollowLink only moves the marker from 0 to Waiting, and GiveDeepLinkReward, started with the
 * menu, pays and moves it to Paid.
 */
#include "rewards/screens/CampaignManager.h"

#include "data/MoneyType.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Log.h"
#include "menus/MenuSystem.h"
#include "rewards/RewardWallet.h"
#include "rewards/screens/DeepLinkRewardPopup.h"

REGISTER_COMPONENT(CampaignManager);

bool CampaignManager::FollowLink(const std::string& link) {
    if (link != CampaignLink) {
        engine::Log::Warning("CampaignManager: unknown link \"" + link + "\", nothing to reward");
        return false;
    }
    const int marker = SaveManager::GetTheObject<int>(MarkerKey);
    // Any marker other than 0 blocks a new reward, yet the result is true because the link itself
    // was recognised.
    if (marker != 0) {
        engine::Log::Info("CampaignManager: the campaign link's reward is already " +
                          std::string(marker == Paid ? "paid" : "waiting"));
        return true;
    }
    SaveManager::SaveTheObject<int>(MarkerKey, Waiting);
    engine::Log::Info("CampaignManager: the campaign link's reward waits for the main menu");
    return true;
}

void CampaignManager::Start() { StartCoroutine(GiveDeepLinkReward()); }

engine::Routine CampaignManager::GiveDeepLinkReward() {
    engine::Ref<CampaignManager> self(this);
    co_await engine::WaitForSeconds(1.0f);
    // The marker is read after the wait, so the decision rests on its current value.
    if (!self || SaveManager::GetTheObject<int>(MarkerKey) != Waiting) co_return;
    engine::GameObject* found = gameObject().Find(PopUpName);
    auto* popUp = found ? found->GetComponent<DeepLinkRewardPopup>() : nullptr;
    if (!popUp) {
        engine::Log::Error(std::string("CampaignManager: no ") + PopUpName + " below the menu canvas");
        // Leaving before the payment keeps the marker at Waiting, so the next menu start tries
        // again.
        co_return;
    }
    if (auto* menus = GetComponent<MenuSystem>()) menus->ShowPopUp(popUp);
    popUp->GiveReward(MoneyType::Diamond, RewardDiamonds);
    popUp->SetRewardedMap(RewardedMap);
    RewardWallet::AddAndSaveMoney(MoneyType::Diamond, RewardDiamonds);
    // There is no wait between the marker check and this write, so a second run of the routine
    // cannot pay in between.
    SaveManager::SaveTheObject<int>(MarkerKey, Paid);
}
