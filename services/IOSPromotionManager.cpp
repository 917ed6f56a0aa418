/*
 * Holds the front of the list as the pending game and lets NextGame replace it.
 */
#include "services/IOSPromotionManager.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(IOSPromotionManager);

void IOSPromotionManager::InitAwake() { engine::Destroy(this); }

void IOSPromotionManager::OnLoadGames() {
    if (!gameList.empty()) pendingGame = gameList.front();
}

void IOSPromotionManager::NextGame() {
    if (pendingGame) MoveToRewardList(*pendingGame);
    pendingGame.reset();
    // An empty list leaves no game pending here, whereas OnLoadGames leaves pendingGame as it was.
    if (!gameList.empty()) pendingGame = gameList.front();
}
