#pragma once
// Loads the main-menu page the player used last, after the loading screen has had its time.
#include "engine/routines/Routine.h"
#include "menus/ButtonType.h"

class GoToMainMenu : public ButtonType {
public:
    float additionalTime = 1.0f;  // seconds of game time added to the 1.5 s wait

    void OnButtonClick() override;
    void Configure(const engine::FieldReader& fields) override;

private:
    engine::Routine LoadLastMainMenu();
};
