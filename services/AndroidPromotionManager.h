#pragma once
// The promoted-games manager of the platform that can ask whether a game is installed: every
// delaySeconds of game time it takes the first listed game as pending, or, when the pending
// game is installed, announces it and moves it to the saved list. The question goes to the
// host's installed applications (on the desktop, the games' desktop entries).
#include "engine/routines/Routine.h"
#include "services/GamePromotionManager.h"

class AndroidPromotionManager : public GamePromotionManager {
public:
    int delaySeconds = 5;

    // False for any failure of the check.
    static bool IsGameInstalled(const std::string& packageName);
    engine::Routine UpdatePendingGame();

    void Configure(const engine::FieldReader& fields) override;

protected:
    void InitAwake() override {}
    void InitStart() override {}
    void OnLoadGames() override;
};
