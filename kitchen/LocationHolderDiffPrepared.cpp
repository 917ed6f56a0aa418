/*
 * Switches the accepted food types between two lists through prepareCondition, and offers both
 * lists joined for callers that do not care about preparation.
 */
#include "kitchen/LocationHolderDiffPrepared.h"

#include "engine/scene/ComponentRegistry.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(LocationHolderDiffPrepared);

const std::vector<FoodTypeData>& LocationHolderDiffPrepared::GetAcceptedTypeDatas() {
    return prepareCondition ? afterPrepAcceptedTypeDatas : acceptedTypeDatas;
}

const std::vector<FoodTypeData>& LocationHolderDiffPrepared::GetAllAcceptedTypeDatas() {
    // The joined list is built at the first request and then kept, so both source lists must be
    // complete by then. A type found in both appears twice, which does not change a lookup.
    if (!allAcceptedTypeDatas) {
        std::vector<FoodTypeData> all = acceptedTypeDatas;
        all.insert(all.end(), afterPrepAcceptedTypeDatas.begin(), afterPrepAcceptedTypeDatas.end());
        allAcceptedTypeDatas = std::move(all);
    }
    return *allAcceptedTypeDatas;
}

void LocationHolderDiffPrepared::Configure(const engine::FieldReader& fields) {
    LocationHolder::Configure(fields);
    KitchenFields::ReadFoodTypes(fields, "afterPrepAcceptedTypeDatas", afterPrepAcceptedTypeDatas);
    KitchenFields::ReadFoodTypes(fields, "itemPrepAcceptedTypeDatas", itemPrepAcceptedTypeDatas);
}
