#pragma once
// A tap station that prepares before it makes anything (a tea urn, a flat-bread stack): a tap
// starts a countdown with its own animations and sounds, and its end fills every free drop
// station of the machine group at once.
#include "engine/core/Ref.h"
#include "engine/events/InterfaceEvent.h"
#include "engine/routines/Routine.h"
#include "kitchen/SlotUpgradableOneTapCell.h"

namespace engine {
class SoundEmitter;
}
namespace Velmora::Brisola {
class SoundEffectHolder;
}
class LavasAnimator;
class ParticleAnimator;
class PickleTransformAnimator;

class SlotPreparedOneTapCell : public SlotUpgradableOneTapCell {
public:
    engine::InterfaceEvent<> OnInitialized;
    engine::InterfaceEvent<> OnPrepare;
    engine::InterfaceEvent<> OnEndOfPrepared;
    engine::Coroutine preparationEnumInstance;
    engine::Ref<ParticleAnimator> preparationAnim;
    engine::Ref<PickleTransformAnimator> pickleAnim;
    engine::Ref<LavasAnimator> lavasAnim;
    engine::Ref<engine::SoundEmitter> preperationSound;
    engine::Ref<engine::SoundEmitter> preparedSound;
    engine::Ref<Velmora::Brisola::SoundEffectHolder> soundEffectHolder;
    float waitingTimeLeft = -1.0f;
    bool soundKilled = false;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Starts a countdown when none runs: 4 s in a tutorial, else the slot's preparation time.
    void OnTap() override;
    void Upgrade() override;

    virtual void StartPreparation();
    virtual void StopPreparation();
    virtual void KillTheSounds();
    virtual void StopTheSounds() { StopTheSounds(0); }
    virtual void StopTheSounds(int transitionDuration);

    void PlayTheSounds();
    // Level start: sounds allowed again, no countdown.
    void ResetTheValues();
    float GetWaitingTime() const { return waitingTimeLeft; }
    // Ends the drag in progress and removes its item, unless it comes from an unlimited source.
    void DestoyOnItemDrop();
    // A piece dropped in to feed the machine: starts the countdown and uses the piece up. While a
    // countdown runs the piece is left alone and goes back to where it came from.
    void UseTheDrop();

private:
    engine::Routine PreparationCountdown();
    void StopTheSoundsOnPause() { StopTheSounds(); }
    void StopAnimations();
};
