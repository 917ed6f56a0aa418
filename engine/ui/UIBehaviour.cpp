/*
 * Carries canvas and group changes down to interface components and works out whether an object is
 * hidden, so that widgets can pause their frame work.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

UIBehaviour::UIBehaviour(unsigned k) : kinds(k) { ++epochCounter; }
UIBehaviour::~UIBehaviour() { ++epochCounter; }

void UIBehaviour::Configure(const FieldReader& fields) {
    bool on = enabled();
    if (fields.Read("enabled", on)) SetEnabled(on);
}

void UIBehaviour::AnnounceGroupChange(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    // Indexed, with the size read each time, because a handler may add or remove components or
    // children during the walk.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        UIBehaviour* ui = Cast(object.Components()[i].get());
        if (ui && ui->EnableHasRun() && ui->isActiveAndEnabled()) ui->OnCanvasGroupChanged();
    }
    for (size_t i = 0; i < object.Children().size(); ++i) {
        GameObject& child = *object.Children()[i];
        if (child.activeSelf()) AnnounceGroupChange(child);
    }
}

bool UIBehaviour::IsHidden() const {
    if (CanvasGroup::EffectiveAlpha(gameObject()) <= 0.0f) return true;
    bool belowCanvas = false;
    // One enabled canvas on the way up is enough: a disabled canvas inside an enabled one does not
    // hide the object. With no canvas at all it does not count as hidden.
    for (const GameObject* at = &gameObject(); at; at = at->parent()) {
        Canvas* canvas = Canvas::On(*at);
        if (!canvas) continue;
        if (canvas->enabled()) return false;
        belowCanvas = true;
    }
    return belowCanvas;
}

bool UIBehaviour::PauseWhileHidden() {
    const bool hidden = IsHidden();
    PauseFrameHooks(hidden);
    return hidden;
}

}  // namespace engine
