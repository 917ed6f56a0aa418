#pragma once
// The main menu's rate-us button: it pulses until the player has rated the game (the saved
// flag "RateUs"), then it is hidden for good. Opening the pop-up is the button's authored
// listener.
#include "engine/routines/Routine.h"
#include "menus/ButtonType.h"

class RateUsButton : public ButtonType {
public:
    static constexpr const char* RatedFlag = "RateUs";
    static constexpr float PulseScale = 1.3f;
    static constexpr float PulseSeconds = 0.3f;
    static constexpr float PulsePause = 2.0f;

    engine::Routine BlinkToggle();

    void Awake() override;
    void OnDisable() override;
};
