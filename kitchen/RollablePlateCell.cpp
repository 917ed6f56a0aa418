#include "kitchen/RollablePlateCell.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/PointerEventData.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/GoalReports.h"
#include "kitchen/KitchenFields.h"
#include "kitchen/LocationHolderManager.h"
#include "kitchen/PreparedItem.h"
#include "kitchen/SpriteChangableItem.h"
#include "presentation/SoundManagerWwise.h"

REGISTER_COMPONENT(RollablePlateCell);

void RollablePlateCell::Configure(const engine::FieldReader& fields) {
    PlateCell::Configure(fields);
    fields.Read("frameRate", frameRate);
    KitchenFields::ReadSprites(fields, "rollFrames", rollFrames);
}

void RollablePlateCell::Awake() {
    PlateCell::Awake();
    ShowItemsOnCustomer = false;
}

void RollablePlateCell::OnEnable() {
    PlateCell::OnEnable();
    engine::GameObject* root = RootTransform();
    plateItem = root ? root->GetComponentInChildren<SpriteChangableItem>() : nullptr;
    rolled = false;
}

void RollablePlateCell::OnPointerDown(engine::PointerEventData& eventData) { swipeBeginPosition = eventData.position; }

void RollablePlateCell::OnDrag(engine::PointerEventData& eventData) {
    if (!CanBeSwiped(eventData)) return;
    rolled = true;
    Roll();
}

bool RollablePlateCell::CanBeSwiped(engine::PointerEventData& eventData) {
    ::LocationHolderManager* manager = locationHolderManager.Get();
    if (!manager || manager->RemainingLocationItemCount != 0 || rolled) return false;
    return engine::Vector2::Distance(eventData.position, swipeBeginPosition) > 0.0f;
}

void RollablePlateCell::Roll() {
    HidePlacedItems();
    StartCoroutine(RollRoutine());
}

engine::Routine RollablePlateCell::RollRoutine() {
    if (SoundManagerWwise* sound = SoundManagerWwise::Instance.Get()) sound->PlayEvent(SoundManagerWwise::roll, &gameObject());
    const std::vector<engine::Sprite> frames = rollFrames;
    const float frameTime = frameRate > 0.0f ? 1.0f / frameRate : 0.0f;
    for (const engine::Sprite& frame : frames) {
        if (SpriteChangableItem* plate = plateItem.Get()) plate->ChangeImage(frame);
        co_await engine::WaitForSeconds(frameTime);
    }
    OnAnimationCompleted();
}

void RollablePlateCell::OnAnimationCompleted() {
    if (DragAndDropItem* plate = item.Get()) {
        plate->raycastLock = false;
        plate->MakeRaycast(true);
    }
    if (auto* prepared = dynamic_cast<PreparedItem*>(plateItem.Get())) {
        if (::LocationHolderManager* manager = locationHolderManager.Get())
            manager->SetLocationHoldersPrepareCondition(true);
        prepared->SetItemAsPrepared();
    } else {
        MakeRaycast(false);
        raycastLock = true;
    }
    ReportTutorialEvent(TutorialEvent::ItemUnlocked, RootTransform(), nullptr);
    GoalReports::OnPlateRolled.Invoke();
}

bool RollablePlateCell::Equals(DragAndDropItem* other) {
    engine::GameObject* otherRoot = other ? other->RootTransform() : nullptr;
    return otherRoot && otherRoot->GetComponentInChildren<RollablePlateCell>() != nullptr;
}
