#include "kitchen/PrefabChangerForLocationHolder.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/KitchenFields.h"

REGISTER_COMPONENT(PrefabChangerForLocationHolder);

void PrefabChangerForLocationHolder::Configure(const engine::FieldReader& fields) {
    std::vector<FoodTypeData> from;
    std::vector<FoodTypeData> to;
    if (!KitchenFields::ReadFoodTypes(fields, "convertFrom", from)) return;
    KitchenFields::ReadFoodTypes(fields, "convertTo", to);
    prefabLinkers.clear();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) prefabLinkers.push_back({from[i], to[i]});
}

void PrefabChangerForLocationHolder::Awake() {
    prefabLinkDictionary.clear();
    for (const PrefabLinker& linker : prefabLinkers) {
        if (!prefabLinkDictionary.emplace(linker.convertFrom, linker.convertTo).second) {
            engine::Log::Error("PrefabChangerForLocationHolder: " + linker.convertFrom.ToString() +
                               " is linked twice on " + gameObject().name);
            return;
        }
    }
}

void PrefabChangerForLocationHolder::OnEnable() {
    GamePlayController* controller = GamePlayController::Instance.Get();
    if (!controller) return;
    for (const auto& [from, to] : prefabLinkDictionary) {
        (void)from;
        controller->SpawnNewPool(to);
    }
}
