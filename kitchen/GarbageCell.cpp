/*
 * Runs the bin from hover to drop. Awake finds the lid object and the penalty text, and Start
 * hands the bin to the level controller. Hovering shows or hides the lid with its sound, while a
 * drop removes the item, reports it and charges the level's coins. The lid's active flag doubles
 * as the open or closed state.
 */
#include "kitchen/GarbageCell.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/GoalReports.h"
#include "presentation/SoundManagerWwise.h"
#include "presentation/TrashTextAnim.h"

REGISTER_COMPONENT(GarbageCell);

void GarbageCell::Awake() {
    DragAndDropCell::Awake();
    engine::GameObject* root = RootTransform();
    engine::GameObject* lid = root ? root->Find("GarbageOpened") : nullptr;
    if (lid) {
        garbageOpenObject = lid;
        // Without a lid the bin still accepts items; only the hover effects stay off.
        lid->SetActive(false);
    } else {
        engine::Log::Error("GamePlayController: There is no GarbageOpened Object in Place");
    }
    if (root) trashTextAnim = root->GetComponentInChildren<TrashTextAnim>();
}

void GarbageCell::Start() {
    if (GamePlayController* controller = GamePlayController::Instance.Get()) controller->garbageCell = this;
}

void GarbageCell::StopTheSounds() {
    SoundManagerWwise* sound = SoundManagerWwise::Instance.Get();
    if (!sound) return;
    sound->StopEvent(SoundManagerWwise::garbage_can_open, 0, &gameObject());
    sound->StopEvent(SoundManagerWwise::garbage_can_close, 0, &gameObject());
}

void GarbageCell::OnPointerEnterScaleJobs() {
    engine::GameObject* lid = garbageOpenObject.Get();
    // An already open lid ends the call, so repeated enter calls do not restart the sound.
    if (!lid || lid->activeSelf()) return;
    StopTheSounds();
    lid->SetActive(true);
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
        sound->PlayEvent(SoundManagerWwise::garbage_can_open, &gameObject());
}

void GarbageCell::OnPointerExitJobs() {
    engine::GameObject* lid = garbageOpenObject.Get();
    if (!lid || !lid->activeSelf()) return;
    // Both sounds are stopped first, so a quick enter and exit does not leave the opening sound
    // running under the closing one.
    StopTheSounds();
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get())
        sound->PlayEvent(SoundManagerWwise::garbage_can_close, &gameObject());
    lid->SetActive(false);
}

bool GarbageCell::PlaceItemForCells(DragAndDropItem* draggedItem) {
    if (!draggedItem) return false;
    // The tutorial hears of the drop while the item has not yet been removed.
    ReportTutorialEvent(TutorialEvent::ItemDropped, draggedItem->RootTransform(), RootTransform());
    DragAndDropItem::isDropped = true;
    draggedItem->EndDragJob();
    draggedItem->RemoveTheItem();
    GoalReports::OnItemDisposed.Invoke();
    const int penalty = GivePunishmentForThrowingGarbage(draggedItem);
    if (TrashTextAnim* text = trashTextAnim.Get()) text->StartCloseCallEffect(std::to_string(penalty));
    return true;
}

int GarbageCell::GivePunishmentForThrowingGarbage(DragAndDropItem* item) {
    const int price = item ? item->GetPriceOfTheItem() : 0;
    // Halves round up: a price of 15 gives 7.5 and costs 8, a price of 0 costs nothing.
    const int penalty = int(std::ceil(0.5f * float(price)));
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return penalty;
    const int coins = controller->totalEarnings;
    // With a penalty of 8, 20 coins become 12, while 8 or 5 coins become 0. The returned penalty
    // stays 8 even when fewer coins were there to take.
    if (coins - penalty <= 0) {
        controller->SetTotalInGameCoin(coins, 0);
        controller->totalEarnings = 0;
    } else {
        controller->SetTotalInGameCoin(coins, coins - penalty);
        controller->totalEarnings -= penalty;
    }
    return penalty;
}
