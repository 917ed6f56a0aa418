/*
 * Compares the current time with an activation date to show or hide the badge, first on waking
 * with the saved date and again when the ladder passes a new one after a claim.
 */
#include "rewards/screens/WatchVideoMainButton.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(WatchVideoMainButton);

void WatchVideoMainButton::Awake() {
    notificationParentObject = gameObject().Find("IconHolder/NotificationParentObject");
    SetNotification(engine::DateTime::FromBinary(SaveManager::GetWatchVideoDate()));
}

void WatchVideoMainButton::SetNotification(const engine::DateTime& activationDate) {
    engine::GameObject* badge = notificationParentObject.Get();
    if (!badge) return;
    // The exact moment of activation already counts as open, as in
    // WatchVideoManager::SetButtonActivations.
    const bool open = engine::DateTime::Now() >= activationDate;
    badge->SetActive(open);
    if (open)
        if (auto* text = badge->GetComponentInChildren<engine::Text>(true)) text->text = "1";
}
