/*
 * Runs the shared button click first, then asks the runtime to quit.
 */
#include "menus/GameQuitButton.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(GameQuitButton);

void GameQuitButton::OnButtonClick() {
    ButtonType::OnButtonClick();
    engine::Runtime::Get().RequestQuit();
}
