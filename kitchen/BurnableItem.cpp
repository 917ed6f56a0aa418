/*
 * Keeps the burned state of a cooked item and changes its pictures, smoke, sound and food type to
 * match. The burning station calls BeforeBurnJobs when its countdown begins and SetItemAsBurned
 * when it runs out, then PlayBurnSound on its main item. Enabling the item clears the burned flag
 * and stops the smoke, so a reused object starts unburned.
 */
#include "kitchen/BurnableItem.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/sound/SoundEmitter.h"
#include "kitchen/CookingSpriteAnimator.h"
#include "kitchen/KitchenFields.h"
#include "presentation/ParticleBurnAnimator.h"
#include "presentation/SoundEffectHolder.h"

REGISTER_COMPONENT(BurnableItem);

void BurnableItem::Configure(const engine::FieldReader& fields) {
    PreparedItem::Configure(fields);
    KitchenFields::ReadSprite(fields, "burnedSprite", burnedSprite);
    KitchenFields::ReadSprite(fields, "burnedInHandSprite", burnedInHandSprite);
}

void BurnableItem::Awake() {
    PreparedItem::Awake();
    if (engine::GameObject* holder = animationHolder.Get()) burnAnimator = holder->GetComponentInChildren<ParticleBurnAnimator>();
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundEffectHolder.Get())
        if (sounds->itemBurnedEffect) burnedSound = sounds->itemBurnedEffect;
}

void BurnableItem::OnEnable() {
    PreparedItem::OnEnable();
    isBurned = false;
    if (ParticleBurnAnimator* smoke = burnAnimator.Get()) smoke->StopAnim();
}

void BurnableItem::StopTheSounds(int transitionDuration) {
    PreparedItem::StopTheSounds(transitionDuration);
    if (engine::SoundEmitter* sound = burnedSound.Get()) sound->Stop(transitionDuration);
}

void BurnableItem::BeforeBurnJobs() {
    StopTheSounds();
    if (CookingSpriteAnimator* pulse = cookingSpriteAnimator.Get()) pulse->StartSpriteAnimation();
}

void BurnableItem::SetItemAsBurned() {
    isBurned = true;
    ChangeImage(burnedSprite);
    if (ParticleBurnAnimator* smoke = burnAnimator.Get()) smoke->StartJob();
    // Without a separate in-hand picture the burned station picture is used in the hand too.
    inHandSprite = burnedInHandSprite ? burnedInHandSprite : burnedSprite;
    currentTypeID.foodTypePart1 = FoodType_Part1::Garbage;
    StopPulse();
}

void BurnableItem::PlayBurnSound() { StartCoroutine(BurnSoundRoutine()); }

engine::Routine BurnableItem::BurnSoundRoutine() {
    // The cooking sounds stop first, so the burn sound plays alone; the second stop ends it after
    // the wait.
    StopTheSounds();
    if (engine::SoundEmitter* sound = burnedSound.Get()) sound->Post(&gameObject());
    co_await engine::WaitForSeconds(2.0f);
    StopTheSounds();
}

// The flag and the type must agree: once the type is no longer Garbage, the item does not count as
// burned even with the flag set.
bool BurnableItem::GetIsBurned() const { return isBurned && currentTypeID.foodTypePart1 == FoodType_Part1::Garbage; }

bool BurnableItem::Equals(DragAndDropItem* other) {
    if (!other) return false;
    auto* burnable = other->gameObject().GetComponent<BurnableItem>();
    // A burned and an unburned item do not match, whatever the base comparison says, and neither
    // does an item without this component.
    return burnable && burnable->isBurned == isBurned && PreparedItem::Equals(other);
}
