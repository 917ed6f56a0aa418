#pragma once
// A station the player taps instead of dragging from (a drink machine, a food deck, a pickle
// jar): a tap makes a new item of its food type in a free drop station of its machine group,
// searched from the last station of the group to the first.
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "kitchen/Cell.h"
#include "kitchen/ITutorialize.h"
#include "kitchen/IUpgradable.h"

namespace engine {
class Image;
}
class SlotUpgrader;

class OneTapCell : public Cell, public engine::IPointerDownHandler, public IUpgradable, public ITutorialize {
public:
    FoodTypeData foodTypeID;
    bool noMultiplerInUpgradeMenu = false;
    engine::Ref<SlotUpgrader> targetSlotParent;
    engine::Ref<SlotUpgrader> targetSlotToFill;
    // The image whose picture shows the station's upgrade look.
    engine::Ref<engine::Image> imageVisualOfTheCell;
    bool isSlotUpgradesDifferently = false;
    bool tapLock = false;

    void Configure(const engine::FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // A press: at most one tap per 0.1 s of game time, none while an item is dragged.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    virtual void OnTap();
    // One new item in the free drop station nearest the end of the group, or one in every
    // free one; the objects made, in that order.
    std::vector<engine::GameObject*> CreateTheItemInSuitableCell(bool fillAllCells);

    std::string GetPrefabName() override;
    engine::Sprite GetSprite() override;
    void Upgrade() override;
    bool NoMultiplierForUpgradeMenu() override { return noMultiplerInUpgradeMenu; }
    void StartOrEndTutorial(FoodTypeData foodType, SlotType slotType, bool condition) override;

    // Level reset: hit-test on, no press pending.
    void ResetObjectAtTheEnd();

protected:
    engine::Routine PressRoutine();
    engine::Coroutine pressRoutine;  // the press waiting for its tap
    // The saved upgrade level under name; 0 without one.
    static int SavedLevel(const std::string& name);
    static int MapID();
};
