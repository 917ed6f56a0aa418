#include "presentation/AndroidImmersiveMode.h"

#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(AndroidImmersiveMode);

void AndroidImmersiveMode::Start() { SetImmersive(); }

void AndroidImmersiveMode::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) SetImmersive();
}

void AndroidImmersiveMode::SetImmersive() {
    // The desktop and headless hosts have no Android activity: nothing to ask, nothing fails.
}
