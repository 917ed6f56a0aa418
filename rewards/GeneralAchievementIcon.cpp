/*
 * Supplies the badge base with the manager to count from and with the scene test. GoalBadge::Awake
 * asks for the scene first, so no search for a manager runs where the badge stays hidden.
 */
#include "rewards/GeneralAchievementIcon.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"

REGISTER_COMPONENT(GeneralAchievementIcon);

GoalListManager* GeneralAchievementIcon::FindManager() {
    achievementManager = engine::FindObjectOfType<GeneralAchievementManager>();
    return achievementManager.Get();
}

bool GeneralAchievementIcon::ShowsInThisScene() const {
    return engine::SceneManager::GetActiveScene().name().find("MainMenu") != std::string::npos;
}
