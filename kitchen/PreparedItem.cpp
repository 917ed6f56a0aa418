#include "kitchen/PreparedItem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/sound/SoundEmitter.h"
#include "kitchen/CookingSpriteAnimator.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/PreparedItemCell.h"
#include "presentation/ParticleAnimator.h"
#include "presentation/SoundEffectHolder.h"

REGISTER_COMPONENT(PreparedItem);

void PreparedItem::Configure(const engine::FieldReader& fields) {
    SpriteChangableItem::Configure(fields);
    KitchenFields::ReadSprite(fields, "beforePreparedSprite", beforePreparedSprite);
    KitchenFields::ReadSprite(fields, "preparedSprite", preparedSprite);
    KitchenFields::ReadSprite(fields, "preparedInHandSprite", preparedInHandSprite);
    KitchenFields::ReadSprites(fields, "additionalBeforePreparedSprites", additionalBeforePreparedSprites);
    KitchenFields::ReadSprites(fields, "additionalPreparedSprites", additionalPreparedSprites);
    KitchenFields::ReadSprites(fields, "additionalPreparedInHandSprites", additionalPreparedInHandSprites);
    if (fields.Has("animationHolder")) animationHolder = fields.ReadObject("animationHolder");
}

void PreparedItem::Awake() {
    SpriteChangableItem::Awake();
    initialBeforePreparedSprite = beforePreparedSprite;
    initialPreparedSprite = preparedSprite;
    initialPreparedInHandSprite = preparedInHandSprite;
    if (!animationHolder) animationHolder = &gameObject();
    engine::GameObject* holder = animationHolder.Get();
    preperationAnim = holder->GetComponentInChildren<ParticleAnimator>();
    if (holder->childCount() > 0) cookingSpriteAnimator = holder->GetComponentInChildren<CookingSpriteAnimator>();
    ActivateThePreparationAnim(false);
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundEffectHolder.Get())
        if (sounds->itemPreparationEffect) preperationSound = sounds->itemPreparationEffect;
}

void PreparedItem::OnEnable() {
    DragAndDropItem::OnEnable();
    SpriteChangableEnable();
    beforePreparedSprite = initialBeforePreparedSprite;
    preparedSprite = initialPreparedSprite;
    preparedInHandSprite = initialPreparedInHandSprite;
    GamePlayController::OnGamePause += engine::Bind(this, &PreparedItem::StopTheSoundsOnPause);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &PreparedItem::KillTheSounds);
    ResetVariables();
    StopPulse();
}

void PreparedItem::OnDisable() {
    DragAndDropItem::OnDisable();
    GamePlayController::OnGamePause -= engine::Bind(this, &PreparedItem::StopTheSoundsOnPause);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &PreparedItem::KillTheSounds);
}

void PreparedItem::ResetVariables() {
    soundKilled = false;
    prepareLock = false;
    isPrepared = false;
    ActivateThePreparationAnim(false);
    DragAndDropItem::ResetVariables();
}

void PreparedItem::MakeRaycast(bool condition) {
    if (prepareLock) return;
    DragAndDropItem::MakeRaycast(condition);
}

bool PreparedItem::Equals(DragAndDropItem* other) {
    if (!other) return false;
    auto* prepared = other->gameObject().GetComponent<PreparedItem>();
    return prepared && prepared->isPrepared == isPrepared && DragAndDropItem::Equals(other);
}

void PreparedItem::CreatedInCustomerOrderJobs() {
    SpriteChangableItem::CreatedInCustomerOrderJobs();
    ActivateThePreparationAnim(false);
    ChangeImage(readyToServeSprite);
    StopPulse();
    isPrepared = true;
}

void PreparedItem::BeginDragJob(engine::PointerEventData& eventData) {
    SpriteChangableItem::BeginDragJob(eventData);
    StopTheSounds(1);
    StopPulse();
}

void PreparedItem::CloneTheDraggedItem() {
    SpriteChangableItem::CloneTheDraggedItem();
    ChangeImage(isPrepared ? preparedSprite : beforePreparedSprite);
}

void PreparedItem::ChangeSpriteOnEndDrag(bool dropped) {
    if (!dropped) ChangeImage(beforeDragSprite);
    else ChangeImage(isPrepared ? readyToServeSprite : beforePreparedSprite);
}

bool PreparedItem::SetSpriteIndex(int index) {
    if (!SpriteChangableItem::SetSpriteIndex(index)) return false;
    const size_t i = size_t(index);
    beforePreparedSprite =
        i < additionalBeforePreparedSprites.size() ? additionalBeforePreparedSprites[i] : initialBeforePreparedSprite;
    preparedSprite = i < additionalPreparedSprites.size() ? additionalPreparedSprites[i] : initialPreparedSprite;
    preparedInHandSprite = i < additionalPreparedInHandSprites.size() ? additionalPreparedInHandSprites[i]
                                                                      : initialPreparedInHandSprite;
    return true;
}

void PreparedItem::PlayPreparationSound() {
    StopTheSounds();
    if (soundKilled) return;
    if (engine::SoundEmitter* sound = preperationSound.Get()) sound->Post(&gameObject());
}

void PreparedItem::KillTheSounds() {
    StopTheSounds();
    soundKilled = true;
}

void PreparedItem::StopTheSounds(int transitionDuration) {
    if (engine::SoundEmitter* sound = preperationSound.Get()) sound->Stop(transitionDuration);
}

bool PreparedItem::CheckPreparationAvailability() {
    return !isPrepared && currentTypeID.foodTypePart1 != FoodType_Part1::Garbage;
}

PreparedItemCell* PreparedItem::ItemStation() const {
    engine::GameObject* root = RootTransform();
    engine::GameObject* holder = root ? root->parent() : nullptr;
    return holder ? holder->GetComponentInChildren<PreparedItemCell>() : nullptr;
}

void PreparedItem::BeforePreparationJobs() {
    MakeRaycast(false);
    prepareLock = true;
    ActivateThePreparationAnim(true);
    PlayPreparationSound();
    if (PreparedItemCell* station = ItemStation()) station->CellAnimationForPreparedItem(true);
}

void PreparedItem::SetItemAsPrepared() {
    prepareLock = false;
    MakeRaycast(true);
    ActivateThePreparationAnim(false);
    ChangeImage(preparedSprite);
    isPrepared = true;
    inHandSprite = preparedInHandSprite;
    StopTheSounds();
    if (PreparedItemCell* station = ItemStation()) station->CellAnimationForPreparedItem(false);
}

void PreparedItem::ActivateThePreparationAnim(bool condition) {
    ParticleAnimator* anim = preperationAnim.Get();
    if (!anim) return;
    anim->gameObject().SetActive(condition);
    if (condition) anim->PlayAnim();
}

void PreparedItem::StopPulse() {
    if (CookingSpriteAnimator* pulse = cookingSpriteAnimator.Get()) pulse->StopSpriteAnimation();
}
