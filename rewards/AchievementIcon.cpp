/*
 * Finds the achievement manager in the scene for the badge and keeps a reference to it.
 */
#include "rewards/AchievementIcon.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"

REGISTER_COMPONENT(AchievementIcon);

GoalListManager* AchievementIcon::FindManager() {
    achievementManager = engine::FindObjectOfType<AchievementManager>();
    return achievementManager.Get();
}
