#pragma once
// Opacity and input switches for an object and everything below it. Effective values go down
// the hierarchy: alpha multiplies, interactable and blocksRaycasts AND, until a group with
// ignoreParentGroups, which starts afresh. A disabled group counts for nothing. alpha is
// stored as set and clamped to 0..1 where it is used.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup final : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kCanvasGroup) {}

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float ClampedAlpha() const { return alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }

    // The effective values for an object (its own groups and its parents').
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void Configure(const FieldReader& fields) override;
    // The values are plain fields: a change is noticed here, and told to the interface below
    // (UIBehaviour::OnCanvasGroupChanged) when it changes what widgets follow.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Remember();
    bool seenHidden = false;
    bool seenInteractable = true;
    bool seenIgnoreParents = false;
};

}  // namespace engine
