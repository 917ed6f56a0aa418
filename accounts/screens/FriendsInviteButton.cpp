/*
 * Shows the number of waiting rewards on up to two badges and hides its own object from players
 * who are not signed in. Awake joins the rewards manager's change event, each change hands the
 * whole map to GetNotification, and OnDestroy leaves the event again.
 */
#include "accounts/screens/FriendsInviteButton.h"

#include <vector>

#include "accounts/VelmoraFirebaseAuthentication.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(FriendsInviteButton);

using engine::Log;

void FriendsInviteButton::Configure(const engine::FieldReader& fields) {
    if (fields.Has("NotificationParentObject")) NotificationParentObject = fields.ReadObject("NotificationParentObject");
    if (fields.Has("NotificationParentObject2")) NotificationParentObject2 = fields.ReadObject("NotificationParentObject2");
    fields.Read("notificationParentObject2Path", notificationParentObject2Path);
}

void FriendsInviteButton::Awake() {
    // A badge set through the fields wins; the path is searched only when that left the reference
    // empty.
    if (!NotificationParentObject2 && !notificationParentObject2Path.empty())
        NotificationParentObject2 = gameObject().root()->Find(notificationParentObject2Path);
    if (RewardsManager* manager = RewardsManager::Instance.Get()) {
        manager->OnRewardsDataChange += engine::Bind(this, &FriendsInviteButton::GetNotification);
        joined = true;
    }
}

void FriendsInviteButton::OnDestroy() {
    // Set only after a real subscription, so an object that found no manager in Awake has nothing
    // to remove.
    if (!joined) return;
    if (RewardsManager* manager = RewardsManager::Instance.Get())
        manager->OnRewardsDataChange -= engine::Bind(this, &FriendsInviteButton::GetNotification);
}

void FriendsInviteButton::GetNotification(const RewardsManager::RewardsMap& rewards) {
    engine::GameObject* badges[] = {NotificationParentObject.Get(), NotificationParentObject2.Get()};
    // Everything is hidden first, so both early returns below leave the button and badges off.
    // With zero rewards the button comes back without its badges.
    gameObject().SetActive(false);
    for (engine::GameObject* badge : badges)
        if (badge) badge->SetActive(false);
    VelmoraFirebaseAuthentication* auth = VelmoraFirebaseAuthentication::GetInstance();
    // Without an authentication instance the stored sign-in flag alone decides.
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
