#pragma once
// A plate place whose accepted food types change once the plate is prepared, and which takes
// some types only when the item itself is cooked.
#include <optional>
#include <vector>

#include "kitchen/LocationHolder.h"

class LocationHolderDiffPrepared : public LocationHolder {
public:
    std::vector<FoodTypeData> afterPrepAcceptedTypeDatas;
    bool prepareCondition = false;
    std::optional<std::vector<FoodTypeData>> allAcceptedTypeDatas;
    std::vector<FoodTypeData> itemPrepAcceptedTypeDatas;

    const std::vector<FoodTypeData>& GetAcceptedTypeDatas() override;
    const std::vector<FoodTypeData>& GetAllAcceptedTypeDatas() override;
    const std::vector<FoodTypeData>& GetItemPrepAcceptedTypeDatas() const { return itemPrepAcceptedTypeDatas; }

    void Configure(const engine::FieldReader& fields) override;
};
