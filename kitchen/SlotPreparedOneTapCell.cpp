/*
 * Runs a timed preparation at a tap station. A tap loads waitingTimeLeft, a coroutine counts it
 * down with animations and sound, and its end makes the items and raises the closing events. While
 * waitingTimeLeft is above zero, further taps are turned away, and StartPreparation can carry on
 * after a pause with what is left. Game controller events drive the reset, pause, resume and stop.
 */
#include "kitchen/SlotPreparedOneTapCell.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/ui/ActionRegistry.h"
#include "engine/ui/AuthoredCall.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/LavasAnimator.h"
#include "kitchen/SlotUpgrader.h"
#include "presentation/ParticleAnimator.h"
#include "presentation/PickleTransformAnimator.h"
#include "presentation/SoundEffectHolder.h"

REGISTER_COMPONENT(SlotPreparedOneTapCell);

namespace {
// A drop station's OnItemDropped may start the countdown, as a tap would (a fryer fed by a drop).
const bool kActions =
    engine::ActionRegistry::Register<SlotPreparedOneTapCell>(
        "SlotPreparedOneTapCell", "DestoyOnItemDrop", [](SlotPreparedOneTapCell& c, const std::string&) { c.DestoyOnItemDrop(); }) &&
    engine::ActionRegistry::Register<SlotPreparedOneTapCell>(
        "SlotPreparedOneTapCell", "OnTap", [](SlotPreparedOneTapCell& c, const std::string&) { c.OnTap(); }) &&
    engine::ActionRegistry::Register<SlotPreparedOneTapCell>(
        "SlotPreparedOneTapCell", "UseTheDrop", [](SlotPreparedOneTapCell& c, const std::string&) { c.UseTheDrop(); });
}

void SlotPreparedOneTapCell::Configure(const engine::FieldReader& fields) {
    SlotUpgradableOneTapCell::Configure(fields);
    engine::AuthoredCall::Attach(fields, "OnInitialized", OnInitialized);
    engine::AuthoredCall::Attach(fields, "OnPrepare", OnPrepare);
    engine::AuthoredCall::Attach(fields, "OnEndOfPrepared", OnEndOfPrepared);
}

// Sounds set in the SoundEffectHolder replace the cell's emitters one by one; an unset entry
// leaves the current one in place.
void SlotPreparedOneTapCell::Start() {
    SlotUpgradableOneTapCell::Start();
    preparationAnim = GetComponentInChildren<ParticleAnimator>();
    if (ParticleAnimator* effect = preparationAnim.Get()) effect->gameObject().SetActive(false);
    pickleAnim = GetComponentInChildren<PickleTransformAnimator>();
    lavasAnim = GetComponentInChildren<LavasAnimator>();
    soundEffectHolder = GetComponent<Velmora::Brisola::SoundEffectHolder>();
    if (Velmora::Brisola::SoundEffectHolder* sounds = soundEffectHolder.Get()) {
        if (sounds->itemPreparationEffect) preperationSound = sounds->itemPreparationEffect;
        if (sounds->itemPrepared) preparedSound = sounds->itemPrepared;
    }
}

// OnDisable must remove what is added here, or a disabled cell would go on reacting to game
// events. A mechanics reset has two handlers: one ends the countdown, the other mutes the station
// until ResetTheValues.
void SlotPreparedOneTapCell::OnEnable() {
    OneTapCell::OnEnable();
    GamePlayController::OnGameStart += engine::Bind(this, &SlotPreparedOneTapCell::ResetTheValues);
    GamePlayController::OnGamePause += engine::Bind(this, &SlotPreparedOneTapCell::StopTheSoundsOnPause);
    GamePlayController::OnGameResume += engine::Bind(this, &SlotPreparedOneTapCell::StartPreparation);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &SlotPreparedOneTapCell::StopPreparation);
    GamePlayController::OnResetGameMechanics += engine::Bind(this, &SlotPreparedOneTapCell::KillTheSounds);
}

void SlotPreparedOneTapCell::OnDisable() {
    OneTapCell::OnDisable();
    GamePlayController::OnGameStart -= engine::Bind(this, &SlotPreparedOneTapCell::ResetTheValues);
    GamePlayController::OnGamePause -= engine::Bind(this, &SlotPreparedOneTapCell::StopTheSoundsOnPause);
    GamePlayController::OnGameResume -= engine::Bind(this, &SlotPreparedOneTapCell::StartPreparation);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &SlotPreparedOneTapCell::StopPreparation);
    GamePlayController::OnResetGameMechanics -= engine::Bind(this, &SlotPreparedOneTapCell::KillTheSounds);
}

void SlotPreparedOneTapCell::OnTap() {
    if (waitingTimeLeft > 0.0f) return;
    GamePlayController* controller = GamePlayController::Instance.Get();
    SlotUpgrader* group = targetSlotParent.Get();
    const bool tutorial = controller && controller->IsTutorialActive();
    // A cell without a group counts as 0 seconds and so takes the branch for a missing time.
    waitingTimeLeft = tutorial ? 4.0f : static_cast<float>(group ? group->ItemPreparationTime() : 0);
    if (waitingTimeLeft <= 0.0f) {
        // Without a preparation time a tap would never make anything.
        engine::Log::Error("SlotPreparedOneTapCell: " + gameObject().name + " has no preparation time; it makes its items at once");
        waitingTimeLeft = 0.0f;
        // StartPreparation refuses a time of zero, so its steps are repeated here without that
        // check; the countdown then skips its loop and goes straight to making the items.
        StopPreparation();
        if (isActiveAndEnabled()) {
            preparationEnumInstance = StartCoroutine(PreparationCountdown());
            OnPrepare.Invoke();
        }
    } else {
        StartPreparation();
    }
    DragAndDropCell::ReportTutorialEvent(TutorialEvent::CellTapped, &gameObject(), nullptr);
}

// The group's values are reloaded so that the next tap reads the new preparation time. Calling
// SlotUpgradableOneTapCell::Upgrade here as well would repeat both steps below.
void SlotPreparedOneTapCell::Upgrade() {
    if (SlotUpgrader* group = targetSlotParent.Get()) group->UpdateDataValues();
    OneTapCell::Upgrade();
    UpgradeImageOfTheSlot(false);
}

void SlotPreparedOneTapCell::StartPreparation() {
    StopPreparation();
    if (!isActiveAndEnabled() || !(waitingTimeLeft > 0.0f)) return;
    preparationEnumInstance = StartCoroutine(PreparationCountdown());
    OnPrepare.Invoke();
}

void SlotPreparedOneTapCell::StopAnimations() {
    if (ParticleAnimator* effect = preparationAnim.Get()) effect->gameObject().SetActive(false);
    if (PickleTransformAnimator* pickle = pickleAnim.Get()) pickle->StopSpriteAnimation();
    if (LavasAnimator* lavas = lavasAnim.Get()) lavas->StopSpriteAnimation();
}

// Leaves waitingTimeLeft alone, since StartPreparation reads it right after this call.
// OnInitialized is raised even when no countdown runs, so its listeners must cope with repeats.
void SlotPreparedOneTapCell::StopPreparation() {
    OnInitialized.Invoke();
    if (preparationEnumInstance) StopCoroutine(preparationEnumInstance);
    StopAnimations();
    StopTheSounds();
}

engine::Routine SlotPreparedOneTapCell::PreparationCountdown() {
    if (ParticleAnimator* effect = preparationAnim.Get()) {
        effect->gameObject().SetActive(true);
        effect->PlayAnim();
    }
    if (PickleTransformAnimator* pickle = pickleAnim.Get()) pickle->StartSpriteAnimation();
    if (LavasAnimator* lavas = lavasAnim.Get()) lavas->StartSpriteAnimation();
    PlayTheSounds();

    // Each wait counts as 0.1 whatever time really passed, so 4 s take about 40 rounds. The value
    // ends at or just below zero, which lets OnTap accept the next tap.
    while (waitingTimeLeft > 0.0f) {
        co_await engine::WaitForSeconds(0.1f);
        waitingTimeLeft -= 0.1f;
    }

    // If nothing was made, the tutorial report and the ready sound are skipped, but the clean-up
    // still runs.
    const std::vector<engine::GameObject*> made = CreateTheItemInSuitableCell(true);
    if (!made.empty()) {
        DragAndDropCell::ReportTutorialEvent(TutorialEvent::ItemUnlocked, made.front(), nullptr);
        if (!soundKilled)
            if (engine::SoundEmitter* sound = preparedSound.Get()) sound->Post(&gameObject());
    }
    StopAnimations();
    // Cleared before the events, so that a listener calling StopPreparation does not try to stop
    // the very routine that is calling it.
    preparationEnumInstance = engine::Coroutine();
    OnInitialized.Invoke();
    OnEndOfPrepared.Invoke();
    StopTheSounds();
}

void SlotPreparedOneTapCell::PlayTheSounds() {
    StopTheSounds();
    if (soundKilled) return;
    if (engine::SoundEmitter* sound = preperationSound.Get()) sound->Post(&gameObject());
}

// Stops the preparation sound alone; the ready sound is left to play out.
void SlotPreparedOneTapCell::StopTheSounds(int transitionDuration) {
    if (engine::SoundEmitter* sound = preperationSound.Get()) sound->Stop(transitionDuration);
}

void SlotPreparedOneTapCell::KillTheSounds() {
    StopTheSounds();
    soundKilled = true;
}

void SlotPreparedOneTapCell::ResetTheValues() {
    soundKilled = false;
    waitingTimeLeft = -1.0f;
}

// isDropped has to be set before EndDragJob, because an item may choose its final picture by it,
// as SpriteChangableItem does.
void SlotPreparedOneTapCell::DestoyOnItemDrop() {
    DragAndDropItem* dragged = DragAndDropItem::draggedItem.Get();
    DragAndDropCell* source = DragAndDropItem::attachedCell.Get();
    if (!dragged || !source || source->cellType == DragAndDropCell::CellType::UnlimitedSource) return;
    DragAndDropItem::isDropped = true;
    dragged->EndDragJob();
    dragged->RemoveTheItem();
}

// The check cannot be left to OnTap: OnTap would return early during a countdown, and the piece
// would then be used up for nothing.
void SlotPreparedOneTapCell::UseTheDrop() {
    if (waitingTimeLeft > 0.0f) return;
    OnTap();
    DestoyOnItemDrop();
}
