/*
 * Swaps an item's picture as it moves through its life: the initial one at rest, the in-hand one
 * while dragged, and the serving one after a successful drop or inside a customer order. A failed
 * drag puts back the picture shown before it. The class also refills an ingredient source with a
 * newly spawned piece when the dragged one is taken from it.
 */
#include "kitchen/SpriteChangableItem.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "kitchen/DragAndDropCell.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/ITutorialManager.h"
#include "kitchen/IngredientCell.h"
#include "kitchen/KitchenFields.h"
#include "services/AnalyticsBroadcaster.h"

REGISTER_COMPONENT(SpriteChangableItem);

void SpriteChangableItem::ChangeImage(const engine::Sprite& sprite) {
    if (engine::Image* image = ItemImage()) image->sprite = sprite;
}

engine::Sprite SpriteChangableItem::CurrentSprite() const {
    engine::Image* image = ItemImage();
    return image ? image->sprite : engine::Sprite();
}

void SpriteChangableItem::Configure(const engine::FieldReader& fields) {
    DragAndDropItem::Configure(fields);
    KitchenFields::ReadSprite(fields, "InitialSprite", InitialSprite);
    KitchenFields::ReadSprite(fields, "inHandSprite", inHandSprite);
    KitchenFields::ReadSprite(fields, "readyToServeSprite", readyToServeSprite);
    KitchenFields::ReadSprites(fields, "additionalServeSprites", additionalServeSprites);
}

void SpriteChangableItem::Awake() {
    DragAndDropItem::Awake();
    if (!InitialSprite) InitialSprite = CurrentSprite();
    ChangeImage(InitialSprite);
    // These copies let SpriteChangableEnable undo later changes to the two sprites, such as a
    // serving sprite picked by SetSpriteIndex.
    InitialInHandSprite = inHandSprite;
    InitialReadyToServeSprite = readyToServeSprite;
}

void SpriteChangableItem::OnEnable() {
    DragAndDropItem::OnEnable();
    SpriteChangableEnable();
}

void SpriteChangableItem::SpriteChangableEnable() {
    ChangeImage(InitialSprite);
    inHandSprite = InitialInHandSprite;
    readyToServeSprite = InitialReadyToServeSprite;
}

// With three additional sprites, 0 to 2 are accepted; any other index returns false and leaves the
// serving sprite as it was.
bool SpriteChangableItem::SetSpriteIndex(int index) {
    if (index < 0 || index >= int(additionalServeSprites.size())) return false;
    spriteIndex = index;
    readyToServeSprite = additionalServeSprites[size_t(index)];
    return true;
}

void SpriteChangableItem::ChangeSpriteOnEndDrag(bool dropped) {
    ChangeImage(dropped ? readyToServeSprite : beforeDragSprite);
}

void SpriteChangableItem::CreatedInCustomerOrderJobs() {
    DragAndDropItem::CreatedInCustomerOrderJobs();
    ChangeImage(readyToServeSprite);
    if (engine::Image* image = ItemImage()) image->color = engine::Color::white();
}

void SpriteChangableItem::BeginDragJob(engine::PointerEventData& eventData) {
    DragAndDropItem::BeginDragJob(eventData);
    // Must be saved before the in-hand picture goes on, or a failed drag would restore the in-hand
    // one.
    beforeDragSprite = CurrentSprite();
    ChangeImage(inHandSprite);
}

void SpriteChangableItem::EndDragJob() {
    // Reads isDropped, so whoever accepts the item has to set that flag before ending the drag.
    ChangeSpriteOnEndDrag(isDropped);
    DragAndDropItem::EndDragJob();
}

// Despite the name, nothing is copied: the source gets a new piece of its own food type, and this
// item turns to its serving picture.
void SpriteChangableItem::CloneTheDraggedItem() {
    RefillIngredientSource(true, "SpriteChangableItem: Ingredient Item is not placed as a child of ingredient cell");
    ChangeImage(readyToServeSprite);
}

void SpriteChangableItem::RefillIngredientSource(bool lockInTutorial, const char* logLine) {
    auto* source = dynamic_cast<IngredientCell*>(attachedCell.Get());
    if (!source) {
        engine::Log::Warning(logLine);
        return;
    }
    GamePlayController* controller = GamePlayController::Instance.Get();
    // Without a controller the piece is null too, so past the check below the controller can be
    // used without another test.
    engine::GameObject* piece = controller ? controller->SpawnNewItem(source->foodTypeID) : nullptr;
    if (!piece) {
        const std::string failure = "SpriteChangableItem: No item of " + source->foodTypeID.ToString() +
                                    " to refill its ingredient source";
        engine::Log::Error(failure);
        AnalyticsBroadcaster::LogCustomError(AnalyticsBroadcaster::ErrorSeverity::Error, failure);
        return;
    }
    ITutorialManager* tutorial = controller->tutorialManager.Get();
    // During a tutorial the new piece is locked and takes no raycasts, so it cannot be picked up
    // at once.
    if (lockInTutorial && tutorial && tutorial->isTutorialActive) {
        if (DragAndDropItem* main = GetMainItem(piece)) {
            main->MakeRaycast(false);
            main->tutorialLock = true;
        }
    }
    source->ArrangeTransformSettings(piece, source->RootTransform());
}
