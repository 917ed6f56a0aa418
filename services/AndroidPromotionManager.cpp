/*
 * Watches for the installation of one promoted game at a time. OnLoadGames starts a coroutine that
 * picks the front of gameList in one pass and checks it in later ones. With a delay of 5, a game
 * picked at 0 s is first checked at about 5 s.
 */
#include "services/AndroidPromotionManager.h"

#include <exception>

#include "engine/host/InstalledApplications.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

REGISTER_COMPONENT(AndroidPromotionManager);

void AndroidPromotionManager::Configure(const engine::FieldReader& fields) {
    GamePromotionManager::Configure(fields);
    fields.Read("delaySeconds", delaySeconds);
}

bool AndroidPromotionManager::IsGameInstalled(const std::string& packageName) {
    try {
        return engine::InstalledApplications::Current().IsInstalled(packageName);
    } catch (const std::exception&) {
        return false;
    }
}

void AndroidPromotionManager::OnLoadGames() { StartCoroutine(UpdatePendingGame()); }

// Runs while the object is active: deactivating it stops the checks for good.
engine::Routine AndroidPromotionManager::UpdatePendingGame() {
    while (true) {
        if (!pendingGame) {
            if (!gameList.empty()) pendingGame = gameList.front();
        } else if (IsGameInstalled(pendingGame->package)) {
            // A copy, because the listeners and the move run before pendingGame is reset and must
            // not depend on it staying unchanged.
            const PromotedGame installed = *pendingGame;
            OnGameInstallNotifier.Invoke(installed);
            MoveToRewardList(installed);
            pendingGame.reset();
        }
        co_await engine::WaitForSeconds(float(delaySeconds));
    }
}
