/*
 * Holds the references of a ladder step and sets its look from two independent flags: condition
 * decides clicking and opacity, checkCondition the check mark.
 */
#include "rewards/screens/WatchVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/OpacitySetter.h"

REGISTER_COMPONENT(WatchVideoButton);

void WatchVideoButton::Configure(const engine::FieldReader& fields) {
    // Has is asked first, so a field missing from the scene data leaves its reference as it was.
    if (fields.Has("watchButton")) watchButton = fields.ReadComponent<engine::Button>("watchButton");
    if (fields.Has("diamondField")) diamondField = fields.ReadObject("diamondField");
    if (fields.Has("coinField")) coinField = fields.ReadObject("coinField");
    if (fields.Has("diamondText")) diamondText = fields.ReadComponent<engine::Text>("diamondText");
    if (fields.Has("coinText")) coinText = fields.ReadComponent<engine::Text>("coinText");
    if (fields.Has("checkMark")) checkMark = fields.ReadObject("checkMark");
}

void WatchVideoButton::SetButtonActive(bool condition, bool checkCondition) {
    if (engine::Button* button = watchButton.Get()) button->SetInteractable(condition);
    if (condition) {
        OpacitySetter::SetAlphaInChildren(&gameObject(), 1.0f);
    } else {
        // The order matters: dimming the children would also fade a check mark among them, so the
        // mark is put back to full opacity afterwards.
        OpacitySetter::SetAlphaInChildren(&gameObject(), 0.5f);
        if (checkMark) OpacitySetter::SetAlphaInChildren(checkMark.Get(), 1.0f);
    }
    if (checkMark) checkMark->SetActive(checkCondition);
}
