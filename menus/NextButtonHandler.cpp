/*
 * Looks up its button and the enclosing StoryTeller, then switches itself off.
 */
#include "menus/NextButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "menus/StoryTeller.h"

REGISTER_COMPONENT(NextButtonHandler);

void NextButtonHandler::Awake() {
    button = GetComponent<engine::Button>();
    parentStoryTeller = GetComponentInParent<StoryTeller>();
}

// Awake has run by now, so both references are set before the object goes inactive.
void NextButtonHandler::Start() { gameObject().SetActive(false); }
