/*
 * Works out effective alpha, interaction and raycast blocking by walking from an object towards
 * the root and folding in each enabled group it meets. Those results are not cached, so they
 * follow the fields at every call. Separately, LateUpdate compares the fields with what Remember
 * last stored and announces a difference to the interface.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

namespace {
template <class F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        for (const auto& c : at->Components()) {
            auto* ui = UIBehaviour::Cast(c.get());
            if (!ui || !(ui->UiKinds() & UIBehaviour::kCanvasGroup) || !ui->enabled() || !ui->IsAlive()) continue;
            auto* group = static_cast<CanvasGroup*>(ui);
            visit(*group);
            // Tested after the visit, so the group that cuts off its parents still counts itself.
            // Alpha 0.5 below a parent's 0.8 gives 0.4, or 0.5 if the lower group ignores its
            // parents.
            if (group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    ForEachGroupUp(object, [&](CanvasGroup& g) { a *= g.ClampedAlpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::Remember() {
    seenHidden = ClampedAlpha() <= 0.0f;
    seenInteractable = interactable;
    seenIgnoreParents = ignoreParentGroups;
}

void CanvasGroup::LateUpdate() {
    // Alpha counts only when it crosses zero: a fade from 1 to 0.2 announces nothing.
    if ((ClampedAlpha() <= 0.0f) == seenHidden && interactable == seenInteractable &&
        ignoreParentGroups == seenIgnoreParents)
        return;
    Remember();
    AnnounceGroupChange(gameObject());
}

void CanvasGroup::OnEnable() {
    // Stored first, so the next LateUpdate does not announce the same state again.
    Remember();
    AnnounceGroupChange(gameObject());
}

void CanvasGroup::OnDisable() { AnnounceGroupChange(gameObject()); }

void CanvasGroup::Configure(const FieldReader& f) {
    UIBehaviour::Configure(f);
    f.Read("alpha", alpha);
    f.Read("interactable", interactable);
    f.Read("blocksRaycasts", blocksRaycasts);
    f.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
