/*
 * Awake switches the object off; showing it takes a later SetActive(true).
 */
#include "kitchen/Deactivator.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(Deactivator);

void Deactivator::Awake() { gameObject().SetActive(false); }
