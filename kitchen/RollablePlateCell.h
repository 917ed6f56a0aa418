#pragma once
// A plate rolled into a wrap by a swipe once every place is filled.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"
#include "kitchen/PlateCell.h"

class SpriteChangableItem;

class RollablePlateCell : public PlateCell, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    float frameRate = 10.0f;
    std::vector<engine::Sprite> rollFrames;
    bool rolled = false;
    engine::Vector2 swipeBeginPosition;
    engine::Ref<SpriteChangableItem> plateItem;

    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    void Roll();
    bool CanBeSwiped(engine::PointerEventData& eventData);
    void OnAnimationCompleted();
    // Every rollable plate matches another one; contents are not compared.
    bool Equals(DragAndDropItem* other) override;

private:
    engine::Routine RollRoutine();
};
