#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectSearch.h"
#include "engine/scene/SceneManager.h"
#include "rewards/GeneralAchievementUpdateHelper.h"
#include "rewards/MissionUpdateHelper.h"
#include "support/game/RecordingManagers.h"
#include "support/game/SavedStateFixture.h"

namespace {

using Progress = std::map<std::string, int>;

class FeederReportsTest : public SavedStateFixture {};

TEST_F(FeederReportsTest, GeneralFeederReportsToTheScenesManager) {
    GeneralAchievementUpdateHelper::UpdateBurn();
    EXPECT_TRUE(Logs().Contains(
        "AchievementUpdateHelper: AchievementUpdateHelper did NOT find a general achievement manager"));
    auto* manager = engine::GameObject::Create("General")->AddComponent<RecordingGeneralAchievementManager>();
    GeneralAchievementUpdateHelper::UpdateServedDrink();
    GeneralAchievementUpdateHelper::UpdateDispose();
    GeneralAchievementUpdateHelper::UpdateBurn();
    EXPECT_EQ(manager->reports, (std::vector<Progress>{{{"servedDrink", 1}}, {{"generalDispose", 1}}, {{"generalBurn", 1}}}));
    EXPECT_EQ(manager->saves, 3);
}

TEST_F(FeederReportsTest, MissionFeederKeysCarryTheRunningMap) {
    engine::SceneManager::RegisterScene("Map03", [](engine::Scene&) {
        engine::GameObject::Create("Missions")->AddComponent<RecordingMissionManager>();
    });
    engine::SceneManager::LoadScene("Map03");
    auto* manager = engine::FindObjectOfType<RecordingMissionManager>();
    ASSERT_TRUE(manager);
    MissionUpdateHelper::UpdateServeFood({FoodType_Part1::Food, FoodType_Part2::_1});
    MissionUpdateHelper::UpdateMissionDispose();
    EXPECT_EQ(manager->reports, (std::vector<Progress>{{{"Map03_serve_Food_1", 1}}, {{"Map03_dispose", 1}}}));
    EXPECT_EQ(manager->saves, 2);
}

}  // namespace
