/*
 * Runs one item through chopping. A successful drop leads to LockItem, which routes touches to the
 * board and either allows tapping at once or, for an item with a plate below its root, waits until
 * that plate is complete. OnPointerClick then counts taps, changes the stage picture every
 * tapDivider taps and, at tapAmount, swaps and releases the item. readyToStartTap is the gate
 * between these steps: UnlockItem and Flushed close it, and Flushed also drops the item and the
 * plate listener.
 */
#include "kitchen/TapBoardCell.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/sound/SoundEmitter.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GoalReports.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PlateCell.h"
#include "kitchen/TapBehaviour.h"
#include "kitchen/UpgradeValues.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(TapBoardCell);

void TapBoardCell::Configure(const engine::FieldReader& fields) {
    LockCell::Configure(fields);
    KitchenFields::ReadSprite(fields, "upgradeImage", upgradeImage);
    if (fields.Has("TapAnimator")) TapAnimator = fields.ReadComponent<engine::Animator>("TapAnimator");
    if (fields.Has("tapBoardSoundEffect"))
        tapBoardSoundEffect = fields.ReadComponent<engine::SoundEmitter>("tapBoardSoundEffect");
}

void TapBoardCell::Start() {
    LockCell::Start();
    // Enters the board in the controller's list of upgradables; the Upgrade call below then sets
    // the tap count for the level owned at the start.
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->upgradables.emplace_back(this);
    Upgrade();
}

std::string TapBoardCell::GetPrefabName() { return ToString(slotType); }

void TapBoardCell::Upgrade() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    int level = 0;
    const SlotInfo* row =
        UpgradeValues::OwnedSlotRow(controller ? controller->dataManager.get() : nullptr, slotType, "TapBoardCell", level);
    if (!row) return;
    const std::string name = ToString(slotType);
    // Levels count from 1 and the details from 0, so level 1 reads entry 0 and a row of 3 details
    // serves levels up to 3. Beyond that the old tap count stays in force.
    if (level > static_cast<int>(row->FirstDetail.size())) {
        engine::Log::Error(engine::Format("TapBoardCell: Upgrade level {0} of {1} is outside its row; the taps stay {2}",
                                          level, name, tapAmount));
        return;
    }
    const int taps = row->FirstDetail[static_cast<size_t>(level - 1)];
    if (taps <= 0) {
        // A board that needs no tap would never release its item.
        engine::Log::Error(engine::Format("TapBoardCell: {0} asks for {1} taps at level {2}; the taps stay {3}", name,
                                          taps, level, tapAmount));
        return;
    }
    tapAmount = taps;
    // Spreads the picture changes over the taps: 6 taps give max(2, 0) = 2, so pictures change at
    // taps 2, 4 and 6; 5 taps give max(1, 2) = 2, so at taps 2 and 4. For a positive count the
    // result is at least 1, as 1 tap gives max(0, 1).
    tapDivider = std::max(taps / 3, taps % 3);
}

// The board takes one item at a time, and it must carry a TapBehaviour, since the taps read their
// pictures, effects and result from it. The static attachedCell must be set as well before the
// base class is asked.
bool TapBoardCell::CanAcceptItem(DragAndDropItem* draggedItem) {
    if (HasItemOnIt() || !draggedItem) return false;
    if (!draggedItem->gameObject().GetComponent<TapBehaviour>() || !DragAndDropItem::attachedCell) return false;
    return ItemHolderCell::CanAcceptItem(draggedItem);
}

// LockItem runs after the base class has placed the item, so a refused drop leaves the counters
// and the touch state as they were.
bool TapBoardCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!CanAcceptItem(draggedItem) || !ItemHolderCell::PlaceItemForCells(draggedItem)) return false;
    LockItem(draggedItem);
    return true;
}

void TapBoardCell::LockItem(DragAndDropItem* draggedItem) {
    if (!draggedItem) return;
    // The item stops catching touches and the board starts to, so that taps on the picture arrive
    // at OnPointerClick.
    draggedItem->MakeRaycast(false);
    draggedItem->raycastLock = true;
    MakeRaycast(true);
    spriteIndex = 0;
    tapCounter = 0;
    tapBehaviour = draggedItem->gameObject().GetComponent<TapBehaviour>();
    // The places below the item's root count as unprepared while it is being chopped;
    // CreateAfterTapItem sets them back to prepared on the item that leaves.
    SetLocationHolderPrepStatus(draggedItem, false);

    engine::GameObject* root = draggedItem->RootTransform();
    PlateCell* plate = root ? root->GetComponentInChildren<PlateCell>() : nullptr;
    if (!plate) {
        StartTapping();
        return;
    }
    // An incomplete plate must stay touchable so that its missing pieces can still be dropped on
    // it. Tapping waits until OnPlateComplete closes it again.
    plate->raycastLock = false;
    plate->MakeRaycast(true);
    // Removes the listener of an earlier plate first; otherwise its completion could open the
    // tapping for the item that lies here now, and its id would be lost when overwritten below.
    StopListeningToPlate();
    const LocationHolderManager* places = plate->LocationHolderManager();
    if (places && places->RemainingLocationItemCount <= 0) {
        // A plate that is complete already raises no completion any more.
        listenedPlate = plate;
        OnPlateComplete();
        return;
    }
    // The listener keeps a Ref instead of a bare pointer and looks the board up when the event
    // comes, so it does nothing once the Ref is empty.
    engine::Ref<TapBoardCell> self(this);
    listenedPlate = plate;
    plateListenerId = plate->OnAllItemsPlaced.AddListener([self] {
        if (TapBoardCell* board = self.Get()) board->OnPlateComplete();
    });
}

void TapBoardCell::StartTapping() {
    readyToStartTap = true;
    if (engine::Animator* knife = TapAnimator.Get()) knife->Play("idle");
}

// Reached from the plate's event or directly from LockItem. It closes the plate for further drops
// and then opens the tapping.
void TapBoardCell::OnPlateComplete() {
    if (PlateCell* plate = listenedPlate.Get()) {
        plate->MakeRaycast(false);
        plate->raycastLock = true;
    }
    readyToStartTap = true;
    if (engine::Animator* knife = TapAnimator.Get()) {
        knife->Play("idle");
        return;
    }
    TapBehaviour* behaviour = tapBehaviour.Get();
    engine::GameObject* holder = behaviour ? behaviour->gameObject().parent() : nullptr;
    // Without a knife of its own, the board borrows the first animator below the item's parent.
    // foundAnimator records the loan, so that Flushed clears TapAnimator in that case and keeps a
    // configured one.
    foundAnimator = holder ? holder->GetComponentInChildren<engine::Animator>() : nullptr;
    if (foundAnimator) TapAnimator = foundAnimator;
}

// The listener id 0 means that nothing is registered, as for a plate that was already complete
// when it arrived. Both fields are cleared, so a second call does no harm.
void TapBoardCell::StopListeningToPlate() {
    if (PlateCell* plate = listenedPlate.Get(); plate && plateListenerId) plate->OnAllItemsPlaced.RemoveListener(plateListenerId);
    plateListenerId = 0;
    listenedPlate = nullptr;
}

void TapBoardCell::OnPointerClick(engine::PointerEventData& eventData) {
    (void)eventData;
    TapBehaviour* behaviour = tapBehaviour.Get();
    // Taps before the plate is complete or after the release end here: they make no sound, are not
    // counted and are not reported.
    if (!behaviour || !readyToStartTap) return;
    behaviour->PlayTapStartSound();
    PlayTapSoundEffect();
    for (const auto& effect : behaviour->GetTapEffects()) {
        engine::ParticleSystem* particles = effect.Get();
        if (!particles) continue;
        // An effect still running from the previous tap is stopped before it is played again, so
        // quick taps restart it.
        if (particles->isPlaying()) particles->Stop();
        particles->Play();
    }
    ++tapCounter;
    if (engine::Animator* knife = TapAnimator.Get()) {
        // The knife alternates: taps 1, 3, 5 set LeftClick and taps 2, 4, 6 set RightClick, with
        // the other flag cleared.
        const bool left = tapCounter % 2 == 1;
        knife->SetBool("LeftClick", left);
        knife->SetBool("RightClick", !left);
    }
    if (tapDivider != 0 && tapCounter % tapDivider == 0) {
        // The picture is applied before the index moves on, so the first change shows picture 0.
        // With 6 taps and 3 pictures, taps 2, 4 and 6 show 0, 1 and 2. The index stops at the last
        // picture if more changes follow, and stays 0 for an empty list.
        behaviour->ApplyBoardSprite(spriteIndex);
        const int last = static_cast<int>(behaviour->OnBoardSprites.size()) - 1;
        spriteIndex = std::max(0, std::min(spriteIndex + 1, last));
    }
    // The stage picture above comes first because the behaviour's item may be removed here.
    // UnlockItem closes the gate, so the count goes no further for this item.
    if (tapCounter == tapAmount) {
        if (DragAndDropItem* chopped = CreateAfterTapItem(behaviour)) UnlockItem(chopped);
    }
    GoalReports::OnBoardTapped.Invoke();
}

void TapBoardCell::PlayTapSoundEffect() {
    if (engine::SoundEmitter* sound = tapBoardSoundEffect.Get()) {
        sound->Post(&gameObject());
        return;
    }
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
        sound->PlayEvent(SoundManagerWwise::tap_cut, &gameObject());
}

// Returns the item to release: the one on the board if its type is kept or the chopped food could
// not be made, otherwise the new one. The caller must not use the old item after a swap.
DragAndDropItem* TapBoardCell::CreateAfterTapItem(TapBehaviour* behaviour) {
    if (!behaviour) return nullptr;
    DragAndDropItem* item = behaviour->gameObject().GetComponent<DragAndDropItem>();
    if (!behaviour->KeepTheSameFoodType) {
        engine::GameObject* chopped = SpawnTheFood(behaviour->afterTapType);
        DragAndDropItem* choppedItem = DragAndDropItem::GetMainItem(chopped);
        if (choppedItem) {
            if (item) {
                // The price is read before the old item is removed, so the chopped food costs what
                // the whole piece did.
                const int price = item->GetPriceOfTheItem();
                choppedItem->SetPriceOfTheItem(price);
                if (gameObject().activeInHierarchy()) StartCoroutine(KeepThePrice(choppedItem, price));
                item->RemoveTheItem();
            }
            item = choppedItem;
        } else {
            // Without the chopped food the item is released as it is, rather than lost.
            engine::Log::Error("TapBoardCell: " + behaviour->afterTapType.ToString() +
                               " could not be made; the item is released as it is");
        }
    }
    SetLocationHolderPrepStatus(item, true);
    return item;
}

// A chopped item taken from its pool for the first time reads its own price from the table
// when it starts, in the next frame; the price of what it was chopped from is given again then.
engine::Routine TapBoardCell::KeepThePrice(engine::Ref<DragAndDropItem> item, int price) {
    co_await engine::NextFrame{};
    // An item that was switched off again during that frame keeps the price it has then.
    if (DragAndDropItem* chopped = item.Get(); chopped && chopped->isActiveAndEnabled()) chopped->SetPriceOfTheItem(price);
}

engine::GameObject* TapBoardCell::SpawnTheFood(FoodTypeData foodType) {
    GamePlayController* controller = GamePlayController::Instance.Get();
    engine::GameObject* food = controller ? controller->SpawnNewItem(foodType) : nullptr;
    if (food) ItemHolderCell::ArrangeTransformSettings(food, RootTransform());
    return food;
}

void TapBoardCell::SetLocationHolderPrepStatus(DragAndDropItem* draggedItem, bool setTo) {
    engine::GameObject* root = draggedItem ? draggedItem->RootTransform() : nullptr;
    if (!root) return;
    if (LocationHolderManager* places = root->GetComponentInChildren<LocationHolderManager>())
        places->SetLocationHoldersPrepareCondition(setTo);
}

void TapBoardCell::UnlockItem(DragAndDropItem* draggedItem) {
    MakeRaycast(false);
    // Taps that still reach the board (a tutorial broadcast switches it back on) count nothing.
    readyToStartTap = false;
    LockCell::UnlockItem(draggedItem);
}

// Makes the board ready for the next item. Touches come back on if it accepts drops, as UnlockItem
// had switched them off, and clearing holdsItem lets CanAcceptItem pass its first test again.
void TapBoardCell::Flushed() {
    if (AcceptsDrops()) MakeRaycast(true);
    holdsItem = false;
    tapBehaviour = nullptr;
    readyToStartTap = false;
    if (foundAnimator) TapAnimator = nullptr;
    StopListeningToPlate();
}

void TapBoardCell::StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) {
    (void)foodType;
    if (!isActiveAndEnabled()) return;
    // The parameter hides the member of the same name, hence this->. Boards of other slot types
    // get the opposite of condition: untouchable when the tutorial step starts, touchable when it
    // ends.
    if (slotType != this->slotType) {
        MakeRaycast(!condition);
        return;
    }
    MakeRaycast(condition);
    if (!condition) return;
    if (GamePlayController* controller = GamePlayController::Instance.Get())
        if (ITutorialManager* manager = controller->tutorialManager.Get())
            manager->tutorializedObjects.emplace_back(RootTransform());
}
