#pragma once
// A chopping board: the player drops a choppable item on it and taps the board; every few
// taps the item shows its next chopping stage, and the last tap turns it into its chopped
// form and releases it. The number of taps follows the board's slot upgrade level.
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"
#include "kitchen/IUpgradable.h"
#include "kitchen/LockCell.h"

namespace engine {
class Animator;
class SoundEmitter;
}  // namespace engine
class PlateCell;
class TapBehaviour;

class TapBoardCell : public LockCell, public engine::IPointerClickHandler, public IUpgradable {
public:
    engine::Sprite upgradeImage;
    engine::Ref<TapBehaviour> tapBehaviour;
    engine::Ref<engine::Animator> TapAnimator;
    engine::Ref<engine::Animator> foundAnimator;
    int tapCounter = 0;
    bool readyToStartTap = false;
    engine::Ref<engine::SoundEmitter> tapBoardSoundEffect;
    int tapAmount = 1;
    int tapDivider = 0;
    int spriteIndex = 0;

    int TapCounter() const { return tapCounter; }
    int TapAmount() const { return tapAmount; }

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;

    // One tap on the board.
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool CanAcceptItem(DragAndDropItem* draggedItem) override;
    bool PlaceItemForCells(DragAndDropItem* draggedItem) override;
    void LockItem(DragAndDropItem* draggedItem) override;
    // Releases the item; the board takes no more taps until it is flushed.
    void UnlockItem(DragAndDropItem* draggedItem) override;
    // An item dragged over the board is not enlarged.
    void OnPointerEnterScaleJobs() override {}
    void OnPointerExitJobs() override {}
    void Flushed() override;
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    std::string GetPrefabName() override;
    engine::Sprite GetSprite() override { return upgradeImage; }
    // Tap count and stage divider of the board's slot level.
    void Upgrade() override;
    bool NoMultiplierForUpgradeMenu() override { return true; }

    void PlayTapSoundEffect();
    // The chopped item (a new one of the after-tap type, or the same one), its plate prepared.
    DragAndDropItem* CreateAfterTapItem(TapBehaviour* behaviour);
    engine::GameObject* SpawnTheFood(FoodTypeData foodType);
    void SetLocationHolderPrepStatus(DragAndDropItem* draggedItem, bool setTo);

private:
    void OnPlateComplete();
    void StartTapping();
    void StopListeningToPlate();
    engine::Routine KeepThePrice(engine::Ref<DragAndDropItem> item, int price);

    engine::Ref<PlateCell> listenedPlate;
    int plateListenerId = 0;
};
