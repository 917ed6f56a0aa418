/*
 * Claims Instance in Awake; while Instance is set, a later component returns without changes.
 */
#include "data/CommonVariables.h"

#include "engine/core/Runtime.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(CommonVariables);

void CommonVariables::Awake() {
    if (Instance) return;
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}
