/*
 * Forwards a press as a ContinueClick event to the current controller's tutorial manager; without
 * a controller or a manager the press does nothing.
 */
#include "tutorial/TapToContinue.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"

REGISTER_COMPONENT(TapToContinue);

void TapToContinue::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (ITutorialManager* manager = controller ? controller->tutorialManager.Get() : nullptr)
        manager->UpdateState(TutorialEvent::ContinueClick, nullptr, nullptr);
}
