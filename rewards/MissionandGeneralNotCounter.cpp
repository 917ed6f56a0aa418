/*
 * Keeps one badge number in step with two goal lists. Awake finds both managers and sets the
 * object active or not, Start subscribes to them and draws the first number, and from then on a
 * load, a reached goal or a claim in either list leads back to Refresh.
 */
#include "rewards/MissionandGeneralNotCounter.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/ui/Text.h"
#include "rewards/GeneralAchievementManager.h"
#include "rewards/GoalBadge.h"
#include "rewards/MissionManager.h"

REGISTER_COMPONENT(MissionandGeneralNotCounter);

void MissionandGeneralNotCounter::Configure(const engine::FieldReader& fields) {
    // An absent field leaves the reference as it was instead of clearing it.
    if (fields.Has("notificationObject")) notificationObject = fields.ReadObject("notificationObject");
    if (fields.Has("generalAndMissionNotCount"))
        generalAndMissionNotCount = fields.ReadComponent<engine::Text>("generalAndMissionNotCount");
}

void MissionandGeneralNotCounter::Awake() {
    missionManager = engine::FindObjectOfType<MissionManager>();
    generalAchievementManager = engine::FindObjectOfType<GeneralAchievementManager>();
    gameObject().SetActive(missionManager && generalAchievementManager);
}

// Both lists have loaded by now (they load when their managers wake), so counting here gives
// the first frame its number; later changes arrive through the notifications.
void MissionandGeneralNotCounter::Start() {
    if (MissionManager* missions = missionManager.Get()) Join(*missions);
    if (GeneralAchievementManager* general = generalAchievementManager.Get()) Join(*general);
    Refresh();
}

void MissionandGeneralNotCounter::Join(GoalListManager& manager) {
    manager.OnLoadNotifier += engine::Bind(this, &MissionandGeneralNotCounter::Loaded);
    manager.OnAccomplishNotifier += engine::Bind(this, &MissionandGeneralNotCounter::Reached);
    manager.OnClaimNotifier += engine::Bind(this, &MissionandGeneralNotCounter::Claimed);
}

// Counts both lists afresh rather than adjusting a stored number, so repeated notifications can't
// make the badge drift. A missing manager adds 0: 2 reached missions and 3 reached achievements
// give 5, the missions alone 2.
void MissionandGeneralNotCounter::Refresh() {
    const MissionManager* missions = missionManager.Get();
    const GeneralAchievementManager* general = generalAchievementManager.Get();
    const int count = (missions ? missions->CountAccomplished() : 0) + (general ? general->CountAccomplished() : 0);
    GoalBadge::Show(notificationObject.Get(), generalAndMissionNotCount.Get(), count);
}
