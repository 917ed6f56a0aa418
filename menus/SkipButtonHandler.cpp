/*
 * Looks up the skip button and its story teller, then hides the button at the start; StoryManager
 * shows it when skipping is allowed.
 */
#include "menus/SkipButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "menus/StoryTeller.h"

REGISTER_COMPONENT(SkipButtonHandler);

void SkipButtonHandler::Awake() {
    button = GetComponent<engine::Button>();
    parentStoryTeller = GetComponentInParent<StoryTeller>();
}

void SkipButtonHandler::Start() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}
