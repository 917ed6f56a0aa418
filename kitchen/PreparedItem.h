#pragma once
// An item a cooking station prepares: raw and cooked pictures, preparation particles and
// sound; matched by its prepared state.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "kitchen/SpriteChangableItem.h"

namespace engine {
class SoundEmitter;
}
class ParticleAnimator;
class CookingSpriteAnimator;
class PreparedItemCell;

class PreparedItem : public SpriteChangableItem {
public:
    engine::Sprite beforePreparedSprite;
    engine::Sprite preparedSprite;
    engine::Sprite preparedInHandSprite;
    engine::Sprite initialBeforePreparedSprite;
    engine::Sprite initialPreparedSprite;
    engine::Sprite initialPreparedInHandSprite;
    engine::Ref<engine::GameObject> animationHolder;
    bool prepareLock = false;
    bool isPrepared = false;
    engine::Ref<ParticleAnimator> preperationAnim;
    engine::Ref<engine::SoundEmitter> preperationSound;
    bool soundKilled = false;
    engine::Ref<CookingSpriteAnimator> cookingSpriteAnimator;
    std::vector<engine::Sprite> additionalBeforePreparedSprites;
    std::vector<engine::Sprite> additionalPreparedSprites;
    std::vector<engine::Sprite> additionalPreparedInHandSprites;

    bool Equals(DragAndDropItem* other) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Configure(const engine::FieldReader& fields) override;
    void ResetVariables() override;
    void MakeRaycast(bool condition) override;
    void CreatedInCustomerOrderJobs() override;
    void BeginDragJob(engine::PointerEventData& eventData) override;
    void CloneTheDraggedItem() override;
    void ChangeSpriteOnEndDrag(bool isDropped) override;
    bool SetSpriteIndex(int index) override;

    virtual void PlayPreparationSound();
    virtual void KillTheSounds();
    virtual void StopTheSounds() { StopTheSounds(0); }
    virtual void StopTheSounds(int transitionDuration);
    // Not prepared yet and not burned.
    virtual bool CheckPreparationAvailability();
    virtual void BeforePreparationJobs();
    virtual void SetItemAsPrepared();

    void ActivateThePreparationAnim(bool condition);

protected:
    void StopPulse();
    // The first cooking station on the parent of the item's root or below it.
    PreparedItemCell* ItemStation() const;
    void StopTheSoundsOnPause() { StopTheSounds(); }
};
