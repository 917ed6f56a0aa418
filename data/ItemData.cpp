/*
 * Finds an extras group by its leading food type and fills an item from JSON.
 */
#include "data/ItemData.h"

int ItemData::SearchItemInExtas(FoodTypeData foodTypeData) const {
    for (size_t i = 0; i < ExtraItemTypeGroups.size(); ++i) {
        const auto& group = ExtraItemTypeGroups[i];
        // The null and empty checks come before front(), which is undefined on an empty list.
        if (group && !group->ItemTypesList.empty() && group->ItemTypesList.front() == foodTypeData)
            return static_cast<int>(i);
    }
    return -1;
}

void ItemData::ReadJson(const JsonCodec::Json& j) {
    JsonCodec::ReadRequired(j, "NewItemTypesEnum", NewItemTypesEnum);
    JsonCodec::ReadField(j, "ExtraItemTypeGroups", ExtraItemTypeGroups);
}
