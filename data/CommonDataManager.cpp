/*
 * Keeps the shared experience, gift and prize tables and one progress record in step with the
 * save. Awake subscribes to scene loads and progress replacement, copies the tables, then reads
 * the record; OnDestroy drops both subscriptions. When the saved progress is replaced, the
 * Instance holder reads the record again, so map lookups use the new one.
 */
#include "data/CommonDataManager.h"

#include <algorithm>

#include "data/ContentLoader.h"
#include "data/SaveManager.h"
#include "data/ServiceLink.h"
#include "engine/core/Runtime.h"
#include "engine/events/Handler.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Format.h"
#include "engine/util/Log.h"

REGISTER_COMPONENT(CommonDataManager);

namespace {

// A fresh table filled from the loaded one; an empty table (logged) when it cannot be loaded.
template <class T>
std::shared_ptr<T> CopyTable(const std::string& path) {
    std::string error;
    if (auto table = ContentLoader::Copy<T>(path, &error)) return table;
    engine::Log::Error("CommonDataManager: " + error);
    return std::make_shared<T>();
}

}  // namespace

void CommonDataManager::Awake() {
    // A later holder skips this block and so is not kept across scenes here, though it still
    // subscribes and loads its tables below.
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(&gameObject());
    }
    engine::SceneManager::sceneLoaded += engine::Bind(this, &CommonDataManager::OnSceneLoaded);
    SaveManager::OnUserProgressReplaced += engine::Bind(this, &CommonDataManager::OnUserProgressReplaced);
    experienceInfo = CopyTable<::ExperienceInfo>("Data/Common/ExperienceInfo");
    giftList = CopyTable<::GiftList>("Data/Common/GiftList");
    prizeList = CopyTable<::PrizeList>("Data/Common/PrizeList");
    ReloadProgressInfo();
}

void CommonDataManager::OnDestroy() {
    // Each removal repeats a pair added in Awake; a handler left behind could be called on a
    // destroyed component.
    engine::SceneManager::sceneLoaded -= engine::Bind(this, &CommonDataManager::OnSceneLoaded);
    SaveManager::OnUserProgressReplaced -= engine::Bind(this, &CommonDataManager::OnUserProgressReplaced);
}

// The saved progress was replaced or wiped: the live record of the game is read again.
void CommonDataManager::OnUserProgressReplaced() {
    if (Instance.Get() == this) ReloadProgressInfo();
}

void CommonDataManager::ReloadProgressInfo() {
    std::shared_ptr<::ProgressInfo> progress = SaveManager::GetProgressInfo();
    if (!progress) {
        progress = std::make_shared<::ProgressInfo>(TOTAL_MAP_COUNT);
        SaveManager::SaveProgressInfo(*progress);
    }
    const size_t count = TOTAL_MAP_COUNT;
    if (progress->CompletedLevelCounts.size() < count || progress->TotalStarCounts.size() < count) {
        // With 15 saved maps, entries 15 to 20 are added as 0; max keeps an array that is already
        // longer from being cut.
        progress->CompletedLevelCounts.resize(std::max(count, progress->CompletedLevelCounts.size()), 0);
        progress->TotalStarCounts.resize(std::max(count, progress->TotalStarCounts.size()), 0);
        SaveManager::SaveProgressInfo(*progress);
    }
    commonProgressInfo = progress;
}

int CommonDataManager::GetExperienceValue(int experienceLevel) const {
    const std::vector<int>* table = experienceInfo ? &experienceInfo->LevelExperienceInfo : nullptr;
    if (!table || table->empty()) {
        engine::Log::Error("CommonDataManager: the experience table is empty");
        return 0;
    }
    // Level 35 reads entry 30; if the table has only 20 entries, the check below logs that and
    // entry 19 is read.
    int index = std::min(experienceLevel, 30);
    if (index < 0) {
        engine::Log::Error(engine::Format("CommonDataManager: experience level {0} is out of range", experienceLevel));
        index = 0;
    }
    if (index >= static_cast<int>(table->size())) {
        engine::Log::Error(engine::Format("CommonDataManager: the experience table has no entry {0}", index));
        index = static_cast<int>(table->size()) - 1;
    }
    return (*table)[static_cast<size_t>(index)];
}

int CommonDataManager::GetCompletedLevelCount(int mapID) const {
    // Map ids start at 1, so map 21 reads index 20; id 0 would give index -1 and is refused here.
    if (!commonProgressInfo || mapID <= 0 || mapID > static_cast<int>(commonProgressInfo->CompletedLevelCounts.size()))
        return 0;
    return commonProgressInfo->CompletedLevelCounts[static_cast<size_t>(mapID - 1)];
}

void CommonDataManager::OnSceneLoaded(const std::string& sceneName) {
    // The flag is set only after the property is sent, so a menu scene loaded before the progress
    // record exists leaves it for a later load.
    if (doesInstallTimeLogged || sceneName.find("MainMenu") == std::string::npos || !commonProgressInfo) return;
    ServiceLink::SetUserProperties("Install_Time", commonProgressInfo->InstallTimeText());
    doesInstallTimeLogged = true;
}
