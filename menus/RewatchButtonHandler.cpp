/*
 * Looks up the button on its own object and the story teller above it in Awake, then deactivates
 * the object in Start, once both are stored.
 */
#include "menus/RewatchButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "menus/StoryTeller.h"

REGISTER_COMPONENT(RewatchButtonHandler);

void RewatchButtonHandler::Awake() {
    button = GetComponent<engine::Button>();
    parentStoryTeller = GetComponentInParent<StoryTeller>();
}

void RewatchButtonHandler::Start() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}
