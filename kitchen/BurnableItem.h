#pragma once
// A prepared item that burns when left on its station: it pulses during the burn countdown,
// and burning turns it into garbage.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"
#include "kitchen/PreparedItem.h"

class ParticleBurnAnimator;

class BurnableItem : public PreparedItem {
public:
    engine::Sprite burnedSprite;
    engine::Sprite burnedInHandSprite;
    bool isBurned = false;
    engine::Ref<engine::SoundEmitter> burnedSound;
    engine::Ref<ParticleBurnAnimator> burnAnimator;

    bool Equals(DragAndDropItem* other) override;
    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
    using PreparedItem::StopTheSounds;
    void StopTheSounds(int transitionDuration) override;

    // The burn countdown starts.
    virtual void BeforeBurnJobs();
    // The countdown has run out.
    virtual void SetItemAsBurned();
    // Plays the burn sound for 2 s of game time.
    void PlayBurnSound();
    bool GetIsBurned() const;

private:
    engine::Routine BurnSoundRoutine();
};
