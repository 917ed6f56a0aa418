#pragma once
// The promoted-games manager of the platform that cannot ask whether a game is installed: it
// takes no part (it removes itself when created); NextGame moves on by hand.
#include "services/GamePromotionManager.h"

class IOSPromotionManager : public GamePromotionManager {
public:
    void NextGame();

protected:
    void InitAwake() override;
    void InitStart() override {}
    void OnLoadGames() override;
};
