#pragma once
// An item with picture states: at rest, in the hand, ready to serve and one serving variant
// per plate place; refills its ingredient source when a piece was taken from it.
#include <vector>

#include "engine/ui/Sprite.h"
#include "kitchen/DragAndDropItem.h"

class SpriteChangableItem : public DragAndDropItem {
public:
    engine::Sprite InitialSprite;
    engine::Sprite InitialInHandSprite;
    engine::Sprite InitialReadyToServeSprite;
    engine::Sprite inHandSprite;
    engine::Sprite readyToServeSprite;
    std::vector<engine::Sprite> additionalServeSprites;
    engine::Sprite beforeDragSprite;
    int spriteIndex = 0;

    // The item object's image shows sprite.
    void ChangeImage(const engine::Sprite& sprite);
    // The picture the item object shows now.
    engine::Sprite CurrentSprite() const;

    virtual void ChangeSpriteOnEndDrag(bool isDropped);
    // Chooses the serving variant of a plate place; false (nothing changed) when out of range.
    virtual bool SetSpriteIndex(int index);

    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
    void CreatedInCustomerOrderJobs() override;
    void BeginDragJob(engine::PointerEventData& eventData) override;
    void EndDragJob() override;
    void CloneTheDraggedItem() override;

protected:
    // Places a new piece of the source's food on the source; lockInTutorial makes it
    // untouchable while the tutorial runs. logLine is written when the source is no ingredient
    // source.
    void RefillIngredientSource(bool lockInTutorial, const char* logLine);
    void SpriteChangableEnable();
};
