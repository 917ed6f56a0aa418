#pragma once
// The rotisserie: a tap station worked by swipes. For the whole level it cooks the meat, waits
// for a swipe left to turn the spit and a swipe down to cut, and the cut puts one portion into
// every free drop station of its machine group before the next cooking starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "kitchen/OneTapCell.h"

namespace engine {
class Animator;
}
namespace Velmora::Brisola {
class SoundEffectHolder;
}

class DonerMachine : public OneTapCell {
public:
    class DonerState;
    class TurnOffState;
    class CookingState;
    class ReadyState;
    class TurnState;

    // A fire decoration shown from a slot upgrade level on.
    struct FireSlot {
        int UpgradeIndex = 0;
        engine::Ref<engine::GameObject> Slot;
    };

    engine::Ref<engine::Animator> DonerAnimator;
    engine::Ref<engine::Animator> FireAnimator;
    std::vector<FireSlot> FireUpgradeSlots;
    float CurrentCookSeconds = 12.0f;
    std::unique_ptr<DonerState> donerState;
    engine::Ref<Velmora::Brisola::SoundEffectHolder> soundManager;

    DonerMachine();
    ~DonerMachine() override;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // A tap makes nothing.
    void OnTap() override {}
    void Upgrade() override;
    // Switches the swipe input, not the hit-test.
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    // Level start: reset, then cooking.
    void TurnOn();
    void Pause();
    // Switched off: sounds and routines stopped, fire off, spit "turnedoff".
    void Reset();
    void OnSwipeTurn();
    void OnSwipeCut();
    void OnSwipe(int touchPhase);

    engine::Routine Cook(std::function<void()> onCooked);
    engine::Routine Turn(std::function<void()> onTurned);
    engine::Routine Cut(std::function<void()> onComplete);

    void SetInitialCookDuration();
    void SetFireSlots();

private:
    // Waits at the end of each frame while the spit's first layer plays stateName.
    engine::Routine WhileSpitPlays(const char* stateName);
};
