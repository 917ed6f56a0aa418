#include "kitchen/LocationHolder.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "kitchen/DragAndDropItem.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(LocationHolder);

const std::vector<FoodTypeData>& LocationHolder::GetAcceptedTypeDatas() { return acceptedTypeDatas; }

const std::vector<FoodTypeData>& LocationHolder::GetAllAcceptedTypeDatas() { return acceptedTypeDatas; }

// A part is active itself; the plate around it may be hidden (an order box closed as its
// customer leaves), and its parts must still be found so that they leave with the plate.
DragAndDropItem* LocationHolder::PlacedItem() const {
    for (const auto& child : gameObject().Children())
        if (child->activeSelf())
            for (DragAndDropItem* item : child->GetComponentsInChildren<DragAndDropItem>(true))
                if (item->gameObject().activeSelf()) return item;
    return nullptr;
}

bool LocationHolder::IsFilled() const { return PlacedItem() != nullptr; }

void LocationHolder::Configure(const engine::FieldReader& fields) {
    KitchenFields::ReadFoodTypes(fields, "acceptedTypeDatas", acceptedTypeDatas);
    fields.Read("spriteIndex", spriteIndex);
}
