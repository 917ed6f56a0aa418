#pragma once
// The eight events of a level's life, raised by the level controller (GamePlayController, which
// inherits them, so they also read GamePlayController::OnGameStart). They are declared here, in
// the lowest folder that joins them (the particle effects pause and reset with the level), so
// that no folder includes the level controller to learn that a level started.
#include "engine/events/Event.h"

class GamePlayEvents {
public:
    using GamePlayEvent = engine::Event<>;

    inline static GamePlayEvent OnGameStart;
    inline static GamePlayEvent OnGamePause;
    inline static GamePlayEvent OnGameResume;
    inline static GamePlayEvent OnGameRestart;
    inline static GamePlayEvent OnEndOfGame;
    inline static GamePlayEvent OnGameQuit;
    inline static GamePlayEvent OnGameBeforeEndOfGame;
    inline static GamePlayEvent OnResetGameMechanics;
};
