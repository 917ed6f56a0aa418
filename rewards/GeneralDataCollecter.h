#pragma once
// Account-wide totals of the main menu for the general achievements. Until the achievement
// screens are built it only recounts the owned maps.
#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "rewards/GeneralAchievementUpdateHelper.h"

class GeneralDataCollecter : public engine::Component {
public:
    inline static engine::Ref<GeneralDataCollecter> instance;

    void Awake() override { instance = this; }

    // Reports "unlockedMap": the maps saved as purchased.
    virtual void UpdatePurchasedMaps() {
        int owned = 0;
        for (int map = 1; map <= CommonDataManager::TOTAL_MAP_COUNT; ++map)
            if (SaveManager::GetIsMapPurchased(SaveManager::MapText(map))) ++owned;
        GeneralAchievementUpdateHelper::UpdateUnlockedMaps(owned);
    }
};
