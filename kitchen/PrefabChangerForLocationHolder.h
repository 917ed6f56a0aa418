#pragma once
// A plate template's list of substitute foods: makes sure the pool of every substitute
// exists whenever the plate is enabled.
#include <unordered_map>
#include <vector>

#include "data/FoodTypeData.h"
#include "engine/core/Component.h"

class PrefabChangerForLocationHolder : public engine::Component {
public:
    struct PrefabLinker {
        FoodTypeData convertFrom;
        FoodTypeData convertTo;
    };

    std::vector<PrefabLinker> prefabLinkers;
    std::unordered_map<FoodTypeData, FoodTypeData> prefabLinkDictionary;

    const std::unordered_map<FoodTypeData, FoodTypeData>& PrefabLinkDictionary() const { return prefabLinkDictionary; }

    void Awake() override;
    void OnEnable() override;
    void Configure(const engine::FieldReader& fields) override;
};
