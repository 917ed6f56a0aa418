#pragma once
// A one-shot pouring animation on a plate: once a part with an ItemFinder lies on the plate,
// the part's own picture gives way to the pouring picture for one pass of the animation.
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
}  // namespace engine
class AnimatedObjectFinder;
class DragAndDropItem;
class ItemFinder;
class LocationHolderManager;
class PlateCell;

class PouringCezve : public engine::Component, public engine::IAnimationEventReceiver {
public:
    engine::Ref<PlateCell> plateCell;
    engine::Ref<LocationHolderManager> locationManager;
    engine::Sprite draggedItemSprite;
    engine::Ref<AnimatedObjectFinder> itemToBeAnimated;
    engine::Ref<ItemFinder> foundItem;
    bool CanCallEvent = true;
    engine::Ref<DragAndDropItem> mainItem;
    engine::Ref<engine::ParticleSystem> particleAnimator;
    engine::Ref<engine::Image> animatorImage;
    engine::Ref<engine::Animator> anim;
    std::string triggerName = "canPour";
    engine::Ref<engine::Image> itemAlphaToBeAnimated;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Starts the pour when the plate is in the kitchen and a marked part lies on it.
    void CheckAndPlayAnimCoroutine();
    void PlayAnim();
    void StopAnim();

    // "CheckAndPlayAnimCoroutine", "PlayAnim" and "StopAnim" of the pouring animation.
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

private:
    engine::Routine FillRoutine();
    void FindPlacedPart();

    int placedListenerId = 0;
};
