// The goal screens in the window with their badges, drawn by the desktop platform's offscreen
// driver and kept in the test output folder: the main menu's goals button, the two tabs of the
// goals pop-up, Map 1's level list and its achievement pop-up.
#ifdef REWARDS_SCREENSHOTS

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/DateTime.h"
#include "menus/MenuSystem.h"
#include "platform/fixtures/GameWindowFixture.h"
#include "rewards/fixtures/SavedGoals.h"
#include "support/LoadedScenes.h"
#include "support/UiTestDriver.h"

namespace {

using engine::GameObject;
using Status = Achievement::Status;

// Seeds the save with goals in different states, launches the game and walks it through the goal
// screens, keeping a picture of each stop. SetUp writes the lists before the test launches the
// platform, so the screens come up with goals already waiting to be claimed. Tap and the scene
// load move from screen to screen, Top confirms which one is open, and KeepWithBadges compares
// object positions with the pixels drawn. Taps and waits advance the same platform by kFrame
// steps.
class GoalScreenshotsTest : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        SaveManager::Init();
        // The accomplished but unclaimed goals are the ones that call for a badge. The claimed and
        // unfinished ones stand beside them so that the pop-up's lists show rows in different
        // states.
        SaveGoalList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED},
                                 {"gen_level_1", 5, Status::ACCOMPLISHED},
                                 {"gen_login", 1, Status::CLAIMED},
                                 {"gen_coins_1", 2500},
                                 {"gen_dispose", 20}});
        SaveGoalList("map01", {{"map01_levels_1", 3, Status::ACCOMPLISHED}, {"map01_served_1", 12}, {"map01_pide", 25}});
        SaveMissionSlots({{"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"},
                          {"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"},
                          {"empty"}},
                         engine::DateTime::Now());
    }

    static GameObject* Find(const std::string& path) { return engine::testing::FindLoaded(path); }
    // Advances whole frames until the summed time reaches the request, so a wait may run over by
    // part of a frame. Zero or less runs no frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) platform->Step(kFrame);
    }
    // A failed ASSERT leaves this helper but not the test that called it, which is why the test
    // checks Top after a tap that should open a screen. The second of frames at the end gives that
    // screen time to appear.
    void Tap(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(ui.TapObject(target)) << path;
        Run(1.0f);
    }
    // A missing canvas, a canvas without a MenuSystem and a menu with no current screen all give
    // "none", so the comparison fails with a readable name instead of following a null pointer.
    std::string Top(const std::string& canvas) const {
        GameObject* go = Find(canvas);
        MenuSystem* menus = go ? go->GetComponent<MenuSystem>() : nullptr;
        return menus && menus->CurrentScreen() ? menus->CurrentScreen()->name() : "none";
    }
    // Keeps the frame and checks that the badge's red disc is drawn where its bubble stands.
    void KeepWithBadges(const std::string& name, const std::vector<std::string>& bubbles) {
        SDL_Surface* shot = Screenshot(name);
        ASSERT_NE(shot, nullptr) << name;
        for (const std::string& path : bubbles) {
            GameObject* bubble = Find(path);
            ASSERT_NE(bubble, nullptr) << path;
            EXPECT_TRUE(bubble->activeInHierarchy()) << path;
            engine::Vector2 centre;
            ASSERT_TRUE(engine::UiTestDriver::ScreenCenter(bubble, centre)) << path;
            // Above the count's digits, inside the disc.
            const engine::Vector2 window = platform->letterbox().ToWindow(engine::Vector2{centre.x, 1080.0f - centre.y - 22.0f});
            EXPECT_TRUE(NearColor(PixelOf(shot, SDL_Point{int(window.x), int(window.y)}), 0xE5, 0x39, 0x35, 30)) << name << ": " << path;
        }
        SDL_FreeSurface(shot);
    }

    // The lambda reads platform at the moment of each step, so the driver can be built with the
    // fixture, before SetUp has run.
    engine::UiTestDriver ui{[this] { platform->Step(kFrame); }};
};

TEST_F(GoalScreenshotsTest, EachGoalScreenShowsItsBadges) {
    platform->Launch("MainMenu");
    Run(2.0f);
    const std::string menu = "MainMenu/MenuCanvas/";
    KeepWithBadges("rewards_main_menu.png", {menu + "MapsMenu/GeneralAndMissionButton/GoalBadge/Bubble"});

    Tap(menu + "MapsMenu/GeneralAndMissionButton");
    ASSERT_EQ(Top("MainMenu/MenuCanvas"), "GeneralAndMission");
    KeepWithBadges("rewards_goals_missions.png", {menu + "GeneralAndMission/Window/Tabs/MissionToggle/Badge/Bubble",
                                                  menu + "GeneralAndMission/Window/Tabs/GeneralToggle/Badge/Bubble"});
    // The badge has to stay on the tab while that tab is the open one, so the same bubble is
    // looked for again.
    Tap(menu + "GeneralAndMission/Window/Tabs/GeneralToggle");
    KeepWithBadges("rewards_goals_achievements.png", {menu + "GeneralAndMission/Window/Tabs/GeneralToggle/Badge/Bubble"});

    engine::SceneManager::LoadScene("Map01");
    Run(2.0f);
    const std::string levels = "Level/MenuCanvas/MainMenu(LevelMenu)/";
    ASSERT_EQ(Top("Level/MenuCanvas"), "MainMenu(LevelMenu)");
    KeepWithBadges("rewards_level_list.png", {levels + "AchievementButton/AchievementBadge/Bubble",
                                              levels + "GeneralAndMissionButton/GoalBadge/Bubble"});
    Tap(levels + "AchievementButton");
    ASSERT_EQ(Top("Level/MenuCanvas"), "AchievementMenu");
    // With no bubbles listed, this keeps the picture and checks that one was taken.
    KeepWithBadges("rewards_map_achievements.png", {});
}

}  // namespace

#endif
