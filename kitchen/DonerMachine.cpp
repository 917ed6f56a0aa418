/*
 * Runs the spit as a state machine whose current state object sits in donerState. Swipes arrive
 * through the registered actions and are passed to that state; cooking, turning and cutting are
 * coroutines that drive the animators, sounds and tutorial events and end by calling the
 * completion they were given. TurnOn starts the cycle on game start, and Reset puts it back to
 * TurnOffState. Start has to run before sounds are heard, because it looks up soundManager.
 * Cooking time and fire decorations follow the saved upgrade level, which Start and Upgrade read.
 */
#include "kitchen/DonerMachine.h"

#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/util/Log.h"
#include "kitchen/DonerState.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/TurnOffState.h"
#include "presentation/SoundEffectHolder.h"
#include "presentation/SwipeListener.h"

REGISTER_COMPONENT(DonerMachine);

namespace {
// Evaluated during static initialisation, which makes the three methods callable by name. The &&
// chain stops at the first Register that returns false.
const bool kActions =
    engine::ActionRegistry::Register<DonerMachine>("DonerMachine", "OnSwipeTurn",
                                                   [](DonerMachine& m, const std::string&) { m.OnSwipeTurn(); }) &&
    engine::ActionRegistry::Register<DonerMachine>("DonerMachine", "OnSwipeCut",
                                                   [](DonerMachine& m, const std::string&) { m.OnSwipeCut(); }) &&
    engine::ActionRegistry::Register<DonerMachine>(
        "DonerMachine", "OnSwipe", [](DonerMachine& m, const std::string& arg) { m.OnSwipe(std::atoi(arg.c_str())); });

using Swipe = DonerMachine::DonerState::Swipe;
}  // namespace

DonerMachine::DonerMachine() : donerState(std::make_unique<TurnOffState>(this)) {}

// Defined here because unique_ptr needs the complete DonerState to delete it, and the header only
// declares that class.
DonerMachine::~DonerMachine() = default;

void DonerMachine::Configure(const engine::FieldReader& fields) {
    OneTapCell::Configure(fields);
    if (fields.Has("DonerAnimator")) DonerAnimator = fields.ReadComponent<engine::Animator>("DonerAnimator");
    if (fields.Has("FireAnimator")) FireAnimator = fields.ReadComponent<engine::Animator>("FireAnimator");
    fields.Read("CurrentCookSeconds", CurrentCookSeconds);
    // Without the field the list stays as it was, just as an absent animator field leaves its
    // reference untouched.
    if (!fields.Has("FireUpgradeSlots")) return;
    const engine::Json& list = fields.Raw()["FireUpgradeSlots"];
    if (!list.is_array()) {
        engine::Log::Error("DonerMachine: " + fields.Source() + " field 'FireUpgradeSlots' is no list");
        return;
    }
    // Emptied first so that configuring twice does not double the entries. A malformed entry is
    // logged and skipped, and the rest still load.
    FireUpgradeSlots.clear();
    for (const engine::Json& entry : list) {
        if (!entry.is_object() || !entry.contains("UpgradeIndex") || !entry["UpgradeIndex"].is_number_integer() ||
            !entry.contains("Slot") || !entry["Slot"].is_string()) {
            engine::Log::Error("DonerMachine: an entry of FireUpgradeSlots of " + fields.Source() +
                               " needs an UpgradeIndex and a Slot");
            continue;
        }
        FireSlot slot;
        slot.UpgradeIndex = entry["UpgradeIndex"].get<int>();
        slot.Slot = fields.Resolve(entry["Slot"].get<std::string>());
        FireUpgradeSlots.push_back(slot);
    }
}

void DonerMachine::Start() {
    OneTapCell::Start();
    SetInitialCookDuration();
    SetFireSlots();
    soundManager = GetComponentInChildren<Velmora::Brisola::SoundEffectHolder>();
}

void DonerMachine::OnEnable() {
    OneTapCell::OnEnable();
    // Each subscription here has its counterpart in OnDisable with the same object and method, so
    // that a disabled machine is not called. Add or remove them in pairs.
    GamePlayController::OnGameStart += engine::Bind(this, &DonerMachine::TurnOn);
    GamePlayController::OnGamePause += engine::Bind(this, &DonerMachine::Pause);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &DonerMachine::Reset);
}

void DonerMachine::OnDisable() {
    OneTapCell::OnDisable();
    GamePlayController::OnGameStart -= engine::Bind(this, &DonerMachine::TurnOn);
    GamePlayController::OnGamePause -= engine::Bind(this, &DonerMachine::Pause);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &DonerMachine::Reset);
}

void DonerMachine::Upgrade() {
    OneTapCell::Upgrade();
    SetInitialCookDuration();
    SetFireSlots();
}

void DonerMachine::SetInitialCookDuration() {
    const int level = SavedLevel(ToString(slotType));
    // Without a saved upgrade the configured time, or the default of 12 seconds, stays.
    if (level <= 0) return;
    GamePlayController* controller = GamePlayController::Instance.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    if (!data || !data->slotInfoList) {
        engine::Log::Error("DonerMachine: There is a problem with SlotInfoList Data");
        return;
    }
    for (const auto& row : data->slotInfoList->SlotInfos) {
        if (!row || row->SlotType != slotType) continue;
        // Levels count from 1, the row from 0: with three entries, level 3 reads index 2 and level
        // 4 is refused.
        if (level > static_cast<int>(row->SecondDetail.size())) {
            engine::Log::Error("DonerMachine: Upgrade level " + std::to_string(level) + " of " + ToString(slotType) +
                               " is outside its row; the cooking time stays");
            return;
        }
        CurrentCookSeconds = static_cast<float>(row->SecondDetail[static_cast<size_t>(level - 1)]);
        return;
    }
}

void DonerMachine::SetFireSlots() {
    const int level = SavedLevel(ToString(slotType));
    if (level <= 0) return;
    // Decorations add up: at level 2 those with an UpgradeIndex of 1 and 2 are shown and one with
    // 3 is hidden. An empty Slot is passed over.
    for (const FireSlot& fire : FireUpgradeSlots)
        if (engine::GameObject* decoration = fire.Slot.Get()) decoration->SetActive(level >= fire.UpgradeIndex);
}

void DonerMachine::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    SwipeListener* swipes = GetComponentInChildren<SwipeListener>();
    // Food and slot must both match. The parameter slotType hides the member of the same name,
    // hence this->.
    const bool named = foodType == foodTypeID && slotType == this->slotType;
    if (named) {
        if (swipes) swipes->SetEnabled(condition);
        if (condition)
            if (GamePlayController* controller = GamePlayController::Instance.Get())
                if (ITutorialManager* manager = controller->tutorialManager.Get())
                    manager->tutorializedObjects.emplace_back(&gameObject());
        return;
    }
    if (swipes) swipes->SetEnabled(!condition);
}

void DonerMachine::TurnOn() {
    // Reset comes first: run later, it would override the Start trigger by playing "turnedoff" and
    // stop the routines of the new state. It also guarantees that NextState sets out from
    // TurnOffState.
    Reset();
    if (engine::Animator* spit = DonerAnimator.Get()) spit->SetTrigger("Start");
    if (donerState) donerState->NextState();
}

void DonerMachine::Pause() {
    // Silences the machine only; the current state and its running routines are left alone.
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundManager.Get()) sounds->StopSounds();
}

void DonerMachine::Reset() {
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundManager.Get()) sounds->StopSounds();
    // Stopped before the state is replaced, so that no completion of the old cycle can reach the
    // new one.
    StopAllCoroutines();
    if (engine::Animator* fire = FireAnimator.Get()) {
        fire->SetBool("isFireOn", false);
        fire->Play("fire_off");
    }
    if (engine::Animator* spit = DonerAnimator.Get()) spit->Play("turnedoff");
    donerState = std::make_unique<TurnOffState>(this);
}

void DonerMachine::OnSwipeTurn() {
    if (donerState) donerState->HandleGesture(Swipe::LEFT);
}

void DonerMachine::OnSwipeCut() {
    if (donerState) donerState->HandleGesture(Swipe::DOWN);
}

void DonerMachine::OnSwipe(int touchPhase) {
    (void)touchPhase;
    // The phase is not used: a call counts as a downward swipe, just like OnSwipeCut.
    if (donerState) donerState->HandleGesture(Swipe::DOWN);
}

// stateName is a plain pointer kept across waits, so it must outlive the routine; the callers pass
// literals. The loop ends at once if the spit is not in that state yet, which is why Turn and Cut
// let a frame end after setting their trigger. A vanished animator also ends it, so the caller is
// not left waiting.
engine::Routine DonerMachine::WhileSpitPlays(const char* stateName) {
    while (true) {
        engine::Animator* spit = DonerAnimator.Get();
        if (!spit || !spit->GetCurrentAnimatorStateInfo(0).IsName(stateName)) co_return;
        co_await engine::EndOfFrame{};
    }
}

engine::Routine DonerMachine::Cook(std::function<void()> onCooked) {
    co_await engine::EndOfFrame{};
    Velmora::Brisola::SoundEffectHolder* sounds = soundManager.Get();
    if (sounds) sounds->PlaySound(sounds->itemPreparationEffect.Get());
    if (engine::Animator* fire = FireAnimator.Get()) fire->SetBool("isFireOn", true);
    GamePlayController* controller = GamePlayController::Instance.Get();
    // Decided once, when cooking starts: with CurrentCookSeconds at 12, a tutorial cooks for 4
    // seconds instead, and a tutorial that ends meanwhile does not change the wait.
    const bool tutorial = controller && controller->IsTutorialActive();
    co_await engine::WaitForSeconds(tutorial ? 4.0f : CurrentCookSeconds);

    // Fetched again because the holder may have gone during the wait.
    if ((sounds = soundManager.Get())) {
        sounds->StopSound(sounds->itemPreparationEffect.Get());
        sounds->PlaySound(sounds->itemPrepared.Get());
    }
    if (engine::Animator* fire = FireAnimator.Get()) fire->SetBool("isFireOn", false);
    if (engine::Animator* spit = DonerAnimator.Get()) spit->SetTrigger("Next");
    DragAndDropCell::ReportTutorialEvent(TutorialEvent::ItemUnlocked, RootTransform(), nullptr);
    // Comes last, since the completion may replace the state that started this routine.
    if (onCooked) onCooked();
}

engine::Routine DonerMachine::Turn(std::function<void()> onTurned) {
    if (engine::Animator* spit = DonerAnimator.Get()) spit->SetTrigger("Turn");
    co_await engine::EndOfFrame{};
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundManager.Get()) sounds->PlayCustomSound("turn");
    co_await WhileSpitPlays("turn");
    // Clears a trigger the animator has not consumed, so that it cannot start another turn later.
    if (engine::Animator* spit = DonerAnimator.Get()) spit->ResetTrigger("Turn");
    DragAndDropCell::ReportTutorialEvent(TutorialEvent::Swiped, RootTransform(), nullptr);
    if (onTurned) onTurned();
}

engine::Routine DonerMachine::Cut(std::function<void()> onComplete) {
    if (engine::Animator* spit = DonerAnimator.Get()) spit->SetTrigger("Cut");
    co_await engine::EndOfFrame{};
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundManager.Get()) sounds->PlayCustomSound("cut");
    co_await WhileSpitPlays("cut");
    if (engine::Animator* spit = DonerAnimator.Get()) spit->ResetTrigger("Cut");
    co_await engine::EndOfFrame{};
    // The portions are made once the cut animation is over, and before the completion can start
    // the next state.
    CreateTheItemInSuitableCell(true);
    DragAndDropCell::ReportTutorialEvent(TutorialEvent::Swiped, RootTransform(), nullptr);
    if (onComplete) onComplete();
}
