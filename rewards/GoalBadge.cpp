/*
 * Keeps a button's badge in step with the number of goals ready to claim. Awake finds the manager
 * and subscribes, and from then on each notification leads to Refresh, which recounts the whole
 * list instead of adjusting a number.
 */
#include "rewards/GoalBadge.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"
#include "rewards/GoalListManager.h"

void GoalBadge::Show(engine::GameObject* badge, engine::Text* text, int count) {
    if (badge) badge->SetActive(count > 0);
    // The text is written even for 0, when the badge object is hidden.
    if (text) text->text = CountText(count);
}

void GoalBadge::Configure(const engine::FieldReader& fields) {
    if (fields.Has("notificationHolder")) notificationHolder = fields.ReadObject("notificationHolder");
    if (fields.Has("notificationText")) notificationText = fields.ReadComponent<engine::Text>("notificationText");
}

void GoalBadge::Awake() {
    GoalListManager* found = ShowsInThisScene() ? FindManager() : nullptr;
    if (!found) {
        gameObject().SetActive(false);
        return;
    }
    // Stored before joining, because the handlers run Refresh, which counts through this
    // reference.
    manager = found;
    Join(*found);
    // If the list has not loaded yet, the first count comes with its load notification.
    if (found->HasLoadedBefore) Refresh();
}

void GoalBadge::Join(GoalListManager& list) {
    list.OnLoadNotifier += engine::Bind(this, &GoalBadge::Loaded);
    list.OnAccomplishNotifier += engine::Bind(this, &GoalBadge::Reached);
    list.OnClaimNotifier += engine::Bind(this, &GoalBadge::Claimed);
}

void GoalBadge::Refresh() {
    const GoalListManager* list = manager.Get();
    // A manager that no longer exists counts as 0 and hides the badge.
    Show(notificationHolder.Get(), notificationText.Get(), list ? list->CountAccomplished() : 0);
}
