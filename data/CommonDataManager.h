#pragma once
// The common holder: the experience, prize and gift tables and the run's live cross-map
// progress record. The first live holder is Instance and keeps its object across scene loads.
#include <memory>
#include <string>

#include "data/ExperienceInfo.h"
#include "data/GiftList.h"
#include "data/PrizeList.h"
#include "data/ProgressInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CommonDataManager : public engine::Component {
public:
    static constexpr int TOTAL_MAP_COUNT = 21;
    inline static engine::Ref<CommonDataManager> Instance;

    std::shared_ptr<::ExperienceInfo> experienceInfo;
    std::shared_ptr<::PrizeList> prizeList;
    std::shared_ptr<::GiftList> giftList;
    std::shared_ptr<::ProgressInfo> commonProgressInfo;
    bool doesInstallTimeLogged = false;

    const std::shared_ptr<::ExperienceInfo>& ExperienceInfo() const { return experienceInfo; }
    const std::shared_ptr<::PrizeList>& PrizeList() const { return prizeList; }
    const std::shared_ptr<::GiftList>& GiftList() const { return giftList; }
    const std::shared_ptr<::ProgressInfo>& CommonProgressInfo() const { return commonProgressInfo; }

    // The experience that completes the level: entry experienceLevel of the table, entry 30
    // for every level above 30.
    int GetExperienceValue(int experienceLevel) const;
    // Levels of the map with at least one star; 0 for a map outside the progress arrays.
    int GetCompletedLevelCount(int mapID) const;

    // Reads the saved progress record into commonProgressInfo: a missing one is created and
    // saved, a short one (from a build with fewer maps) grown and saved.
    void ReloadProgressInfo();
    void OnUserProgressReplaced();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
};
