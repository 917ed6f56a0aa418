#include "menus/VelmoraDontDestroyOnLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(VelmoraDontDestroyOnLoad);

void VelmoraDontDestroyOnLoad::Awake() {
    if (Instance && Instance.Get() != this) {
        isDuplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    SetImmersive();
}

void VelmoraDontDestroyOnLoad::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && !isDuplicate) SetImmersive();
}

void VelmoraDontDestroyOnLoad::SetImmersive() {
    // The desktop and headless hosts run in a window of their own: there is no activity whose
    // system interface could be hidden, so the request has nothing to do.
}
