/*
 * Hides the start button once its click is wired to StoryManager. The manager is looked up at each
 * click, so it needn't exist when the listener is added.
 */
#include "menus/StartGameButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "menus/StoryManager.h"

REGISTER_COMPONENT(StartGameButtonHandler);

void StartGameButtonHandler::Awake() { button = GetComponent<engine::Button>(); }

void StartGameButtonHandler::Start() {
    if (engine::Button* b = button.Get())
        b->onClick.AddListener([] {
            if (StoryManager* manager = StoryManager::instance.Get()) manager->StartTheGame();
        });
    gameObject().SetActive(false);
}
