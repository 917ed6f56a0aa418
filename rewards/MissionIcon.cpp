/*
 * Finds the scene's MissionManager, keeps it in achievementManager and hands it to GoalBadge as a
 * plain GoalListManager.
 */
#include "rewards/MissionIcon.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"

REGISTER_COMPONENT(MissionIcon);

GoalListManager* MissionIcon::FindManager() {
    achievementManager = engine::FindObjectOfType<MissionManager>();
    return achievementManager.Get();
}
