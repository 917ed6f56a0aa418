#pragma once
// One place of a plate's parts: the food types it takes and the picture variant a part
// shows there. Parts lie below the place's object.
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Component.h"

class DragAndDropItem;

class LocationHolder : public engine::Component {
public:
    std::vector<FoodTypeData> acceptedTypeDatas;
    int spriteIndex = -1;

    virtual const std::vector<FoodTypeData>& GetAcceptedTypeDatas();
    virtual const std::vector<FoodTypeData>& GetAllAcceptedTypeDatas();

    // A part (an item whose objects are active themselves) lies below this place, also when
    // the plate around it is hidden.
    bool IsFilled() const;
    // The first item below this place, or none.
    DragAndDropItem* PlacedItem() const;

    void Configure(const engine::FieldReader& fields) override;
};
