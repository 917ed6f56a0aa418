/*
 * Adds the bonuses of the interior table's rows into three sums that the getters return.
 * UpgradeDatas starts from zero, so repeated calls do not pile up, and the sums stay zero when the
 * controller, its data or the table is absent.
 */
#include "kitchen/LevelBasedUpgradeDatas.h"

#include "data/DataManager.h"
#include "engine/util/Log.h"
#include "kitchen/GamePlayController.h"
#include "kitchen/UpgradeValues.h"

void LevelBasedUpgradeDatas::UpgradeDatas() {
    customerWaitingTimeUpg = 0;
    levelTimeUpg = 0;
    tipAmountUpg = 0;
    GamePlayController* controller = owner.Get();
    const DataManager* data = controller ? controller->dataManager.get() : nullptr;
    if (!data || !data->interiorInfoList) {
        engine::Log::Error("LevelBasedUpgradeDatas: There is no interior table for the map");
        return;
    }
    for (const auto& row : data->interiorInfoList->InteriorInfos) {
        if (!row) continue;
        const std::string typeName = ToString(row->ItemType);
        const int level = UpgradeValues::SavedLevel(*data, typeName);
        if (level <= 0) continue;
        const int bonus = UpgradeValues::AtLevel(row->FirstDetail, level, "LevelBasedUpgradeDatas", typeName);
        // The first matching part of the type name picks the sum: two LevelTime rows with bonuses
        // 5 and 10 give 15. Other names add nothing.
        if (typeName.find("CustomerTime") != std::string::npos) customerWaitingTimeUpg += bonus;
        else if (typeName.find("LevelTime") != std::string::npos) levelTimeUpg += bonus;
        else if (typeName.find("TipAmount") != std::string::npos) tipAmountUpg += bonus;
    }
}
