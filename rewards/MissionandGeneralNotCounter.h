#pragma once
// The badge on the goals button: reached daily missions and reached account-wide achievements
// together ("9+" from 10 on). Its object stays active only when the scene has both lists; it
// counts at its start, so the first frame of the scene shows the right number.
#include <vector>

#include "data/Achievement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class GeneralAchievementManager;
class GoalListManager;
class MissionManager;

class MissionandGeneralNotCounter : public engine::Component {
public:
    engine::Ref<engine::GameObject> notificationObject;
    engine::Ref<engine::Text> generalAndMissionNotCount;
    engine::Ref<MissionManager> missionManager;
    engine::Ref<GeneralAchievementManager> generalAchievementManager;

    void Configure(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void Refresh();

private:
    void Join(GoalListManager& manager);
    void Loaded() { Refresh(); }
    void Reached(const std::vector<Achievement>&) { Refresh(); }
    void Claimed(const Achievement&) { Refresh(); }
};
