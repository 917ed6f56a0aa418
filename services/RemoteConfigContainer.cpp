/*
 * Publishes the child sections' objects in a static key table and withdraws them at the end. Each
 * section must have built its object in its own Awake before Start runs here, because SetConfig
 * with a null object erases the key.
 */
#include "services/RemoteConfigContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "services/RemoteConfigIntegrator.h"

REGISTER_COMPONENT(RemoteConfigContainer);

void RemoteConfigContainer::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void RemoteConfigContainer::Start() {
    if (instance.Get() != this) return;
    for (int i = 0; i < gameObject().childCount(); ++i)
        if (auto* section = gameObject().GetChild(i)->GetComponent<RemoteConfigIntegrator>())
            SetConfig(section->configKey, section->Config());
    registered = true;
}

// The run is over for its sections: they leave the registry with it.
void RemoteConfigContainer::OnDestroy() {
    if (!registered) return;
    // Only a key that still holds this child's own object is erased; one that was given another
    // object since keeps it.
    for (int i = 0; i < gameObject().childCount(); ++i)
        if (auto* section = gameObject().GetChild(i)->GetComponent<RemoteConfigIntegrator>())
            if (GetConfig<BaseConfig>(section->configKey) == section->Config()) SetConfig(section->configKey, nullptr);
}
