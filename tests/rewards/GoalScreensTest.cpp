// The goal screens as a player meets them: the badges on the first frame, the goals pop-up with
// its mission and achievement tabs, the map's achievement pop-up, claims, refreshes and
// countdowns, all through taps on the shipped screens.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/AchievementContainer.h"
#include "data/CommonDataManager.h"
#include "data/SaveManager.h"
#include "data/StringSerializer.h"
#include "engine/core/Runtime.h"
#include "engine/host/NetworkReachability.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/CountDownTimer.h"
#include "rewards/MissionManager.h"
#include "rewards/fixtures/GoalScreensFixture.h"
#include "rewards/screens/AchievementRowUI.h"
#include "rewards/screens/GeneralAchievementRowUI.h"
#include "rewards/screens/MissionRowUI.h"
#include "services/AdsManager.h"
#include "services/AnalyticsBroadcaster.h"
#include "support/game/ScriptedAds.h"

namespace {

using engine::DateTime;
using Status = Achievement::Status;

// Paths of scene objects. Those ending in a slash are prefixes to which the tests add a child's
// name; kGeneralRows has none because it is passed whole, as the parent whose rows are read.
constexpr const char* kMaps = "MainMenu/MenuCanvas/MapsMenu/";
constexpr const char* kGoals = "MainMenu/MenuCanvas/GeneralAndMission/";
constexpr const char* kMissionTab = "MainMenu/MenuCanvas/GeneralAndMission/Window/MissionTab/";
constexpr const char* kGeneralRows = "MainMenu/MenuCanvas/GeneralAndMission/Window/GeneralTab/Scroll/Viewport/Content";

// Reads the status back from the saved text and not from a manager, so it shows what was really
// stored. The value -1 stands for an unreadable list or a missing record, and so doesn't pass for
// a normal status.
Achievement::Status SavedStatus(const std::string& list, const std::string& id) {
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements(list));
    const Achievement* record = saved ? saved->GetAchievementByID(id) : nullptr;
    return record ? record->status : static_cast<Status>(-1);
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class GoalScreensTest : public GoalScreensFixture {
protected:
    // As a player does, once the main menu has faded in.
    void OpenGoals() {
        Settle(1.5f);
        Tap(std::string(kMaps) + "GeneralAndMissionButton");
        // A failed ASSERT leaves only this helper; the calling test carries on and will usually
        // fail again at its next step.
        ASSERT_EQ(Top(), "GeneralAndMission");
    }
    // A row holds several parts, of which the active one is in use. The first active child decides
    // the answer; a row without one gives null, which callers should check before using it.
    MissionRowUI* MissionRow(engine::GameObject* row) const {
        for (const auto& part : row->Children())
            if (part->activeSelf()) return part->GetComponent<MissionRowUI>();
        return nullptr;
    }
    // Returns the ids in the order of the rows on screen, which is what the sorting tests compare.
    std::vector<std::string> GeneralRowIds() const {
        std::vector<std::string> ids;
        for (engine::GameObject* row : Rows(kGeneralRows))
            ids.push_back(row->GetComponent<GeneralAchievementRowUI>()->Record().id.value_or("?"));
        return ids;
    }
    // Read once per test, as GoogleTest builds a new fixture object for each. Slot times are saved
    // with this value and compared with it later.
    DateTime now = DateTime::Now();
};

// ---------------------------------------------------------------------------------------------
// Badges

TEST_F(GoalScreensTest, TheGoalsButtonCountsWhatWaitsOnTheFirstFrameOfTheMainMenu) {
    // The lists are saved before the scene loads because the badge must be right on the first
    // frame; there is no Settle between Load and the checks. Two account-wide goals and one
    // mission make 3, and the empty slots add nothing.
    SaveList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED}, {"gen_level_1", 5, Status::ACCOMPLISHED}});
    SaveSlots({{"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"}, {"empty"}, {"empty"}}, now);
    Load("MainMenu");
    EXPECT_TRUE(Shown(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge/Bubble"));
    EXPECT_EQ(TextOf(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge/Bubble/Count"), "3");
}

TEST_F(GoalScreensTest, TenOrMoreWaitingGoalsShowNinePlus) {
    std::vector<Record> general;
    for (const char* id : {"gen_maps_1", "gen_level_1", "gen_login", "gen_coins_1", "gen_drinks_1", "gen_dispose",
                           "gen_burn", "gen_wheel"})
        general.push_back({id, 1, Status::ACCOMPLISHED});
    SaveList("General", general);
    // With the eight account-wide goals above these three missions make 11, which the button
    // shortens to 9+. Each tab's badge counts only its own list, so they still show 3 and 8.
    SaveSlots({{"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"},
               {"common_spin_2", 2, Status::ACCOMPLISHED, "Common_spin"},
               {"map01_m_dispose", 3, Status::ACCOMPLISHED, "Map01_dispose"}},
              now);
    Load("MainMenu");
    EXPECT_EQ(TextOf(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge/Bubble/Count"), "9+");
    OpenGoals();
    EXPECT_EQ(TextOf(std::string(kGoals) + "Window/Tabs/MissionToggle/Badge/Bubble/Count"), "3");
    EXPECT_EQ(TextOf(std::string(kGoals) + "Window/Tabs/GeneralToggle/Badge/Bubble/Count"), "8");
}

TEST_F(GoalScreensTest, NothingWaitingShowsNoBadge) {
    SaveSlots({{"empty"}, {"empty"}, {"empty"}}, now);
    Load("MainMenu");
    EXPECT_FALSE(Shown(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge/Bubble"));
    // The badge and its bubble are separate objects: with nothing to count only the bubble is
    // hidden.
    EXPECT_TRUE(Shown(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge")) << "both lists are in the scene";
}

// ---------------------------------------------------------------------------------------------
// The mission tab

TEST_F(GoalScreensTest, TheGoalsButtonOpensTheMissionTabWithTheSlotsInTheirAreas) {
    // One slot of each kind: an open mission, a reached one and an empty one waiting for its next
    // mission.
    SaveSlots({{"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"},
               {"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"},
               {"empty"}},
              now);
    Load("MainMenu");
    OpenGoals();
    EXPECT_TRUE(Shown(std::string(kMissionTab)));
    EXPECT_FALSE(Shown(std::string(kGoals) + "Window/GeneralTab"));
    ASSERT_EQ(Rows(std::string(kMissionTab) + "ClaimArea").size(), 1u);
    // The open area also takes the waiting slot, after the open mission, so only the reached
    // mission is in the claim area.
    const std::vector<engine::GameObject*> open = Rows(std::string(kMissionTab) + "OpenArea");
    ASSERT_EQ(open.size(), 2u);

    MissionRowUI* mission = MissionRow(open[0]);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->Record().id, "map01_m_dispose");
    EXPECT_EQ(mission->descriptionText->text, "Throw 3 items into the bin in Black Sea");
    EXPECT_EQ(mission->MapNameText->text, "Black Sea");
    // An open row uses the half colours for its button container and map line; the reached row
    // further down uses the full ones.
    EXPECT_EQ(mission->buttonContainer->color, mission->halfOp);
    EXPECT_EQ(mission->mapNameLine->color, mission->mapNamehalfOp);
    // The claim button carries two looks as children. An open mission shows InActive, with its
    // progress as text and as a bar filled to the same fraction, here 1 of 3.
    engine::GameObject& claim = mission->claimButton->gameObject();
    EXPECT_TRUE(claim.Find("InActive")->activeSelf());
    EXPECT_FALSE(claim.Find("Active")->activeSelf());
    EXPECT_EQ(claim.Find("InActive/Text")->GetComponent<engine::Text>()->text, "1/3");
    auto* fill = claim.Find("InActive/Bar/BarFill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(fill->color.a, 0.5f);
    // Claim and refresh exclude each other: an open mission can be refreshed but not claimed, and
    // the reached one below can be claimed but has no refresh button.
    EXPECT_FALSE(mission->claimButton->IsInteractable());
    EXPECT_TRUE(mission->refreshButton->gameObject().activeSelf());

    MissionRowUI* waiting = MissionRow(open[1]);
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->IsWaiting());
    EXPECT_EQ(waiting->waitForNewMission->text, "A new mission is on its way");
    EXPECT_TRUE(waiting->countDownTimer->gameObject().activeSelf());

    MissionRowUI* reached = MissionRow(Rows(std::string(kMissionTab) + "ClaimArea")[0]);
    // A mission tied to no map shows General where the open one shows the name of its map.
    EXPECT_EQ(reached->MapNameText->text, "General");
    EXPECT_FALSE(reached->refreshButton->gameObject().activeSelf());
    EXPECT_EQ(reached->buttonContainer->color, reached->fullOp);
    EXPECT_EQ(reached->mapNameLine->color, reached->mapNamefullOp);
    EXPECT_TRUE(reached->claimButton->IsInteractable());
}

TEST_F(GoalScreensTest, ClaimingAMissionPaysOnceAndTheSlotIsRefilledAfterItsCountdown) {
    SaveSlots({{"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"}, {"empty"}, {"empty"}}, now);
    Load("MainMenu");
    OpenGoals();
    const int coins = SaveManager::GetCoinCount();
    // Throws away what loading and opening have logged, so the lines read after the tap belong to
    // the claim.
    TakeAnalytics();
    MissionRowUI* row = MissionRow(Rows(std::string(kMissionTab) + "ClaimArea").at(0));
    ASSERT_TRUE(ui.TapObject(&row->claimButton->gameObject()));
    // Read right after the tap, before Settle lets any time pass, so it still shows the full wait.
    // After Settle the same text stands one second lower.
    EXPECT_EQ(row->countDownTimer->timerText->text, "04:00:00") << "a four-hour wait";
    Settle();

    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 100);
    const std::vector<std::string> lines = TakeAnalytics();
    EXPECT_TRUE(Has(lines, "earn Mission/common_spin_1/Coin/100"));
    EXPECT_TRUE(Has(lines, "custom Mission_Collected/common_spin_1/1"));
    auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->data[0].id, "empty") << "the claim empties the slot and saves at once";
    // The claim stamps the slot with the current time, from which the wait is counted. The
    // comparison is exact, so it relies on a clock that doesn't move while Settle runs.
    EXPECT_EQ(SaveManager::GetMissionTime(0), DateTime::Now().ToBinary());
    EXPECT_FALSE(row->claimButton->gameObject().activeSelf());
    EXPECT_TRUE(row->waitForNewMission->gameObject().activeSelf());
    EXPECT_EQ(row->countDownTimer->timerText->text, "03:59:59") << "counted down once a second";

    // Back in the game four hours later: the countdown restarts from the clock and ends.
    clock->Advance(engine::TimeSpan::FromMinutes(240).Ticks() + engine::TimeSpan::TicksPerSecond);
    // The clock now stands one second past the 240 minutes of the wait. Regaining focus makes the
    // countdown take up the new time, and the half second that follows gives it frames in which to
    // end.
    engine::Runtime::Get().SendApplicationFocus(true);
    Settle(0.5f);
    auto refilled = MissionManager::instance->GetAchievements();
    // Which mission arrives is left open; the test only asks that the slot is no longer empty.
    EXPECT_NE(refilled[0].id, "empty") << "the countdown's end fills the slot";
    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 100) << "paid once";
}

TEST_F(GoalScreensTest, AMissionClaimIsSavedWithItsPaymentAndItsEmptiedSlotInOneSave) {
    SaveSlots({{"common_spin_1", 1, Status::ACCOMPLISHED, "Common_spin"}, {"empty"}, {"empty"}}, now);
    Load("MainMenu");
    OpenGoals();
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    // The claim can't produce -1, so this value surviving would mean that the listener never ran.
    int coinsAtCommit = -1;
    std::string slotAtCommit;
    // The listener runs at the moment of a commit and notes what the store holds just then. Were
    // coins and slot saved separately, a game closed between the two saves could come back with
    // the mission paid and still claimable, or emptied and unpaid.
    store.SetCommitListener([&] {
        ++commits;
        coinsAtCommit = store.GetInt("Coin");
        auto saved = StringSerializer::DeserializeObject<AchievementContainer>(SaveManager::GetAchievements("Mission"));
        slotAtCommit = saved && !saved->data.empty() ? saved->data[0].id.value_or("") : "";
    });
    const int coins = SaveManager::GetCoinCount();
    ASSERT_TRUE(ui.TapObject(&MissionRow(Rows(std::string(kMissionTab) + "ClaimArea").at(0))->claimButton->gameObject()));
    // The store is shared by the whole program and the listener refers to locals of this test, so
    // it has to be removed before they go out of scope.
    store.SetCommitListener(nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(coinsAtCommit, coins + 100);
    EXPECT_EQ(slotAtCommit, "empty");
}

TEST_F(GoalScreensTest, AWatchedVideoReplacesAnOpenMissionAtOnce) {
    SaveSlots({{"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"}, {"empty"}, {"empty"}}, now);
    std::shared_ptr<ScriptedAdMediation> ads = ScriptedAds::Start();
    // The scripted video counts as watched to its end, which is what earns the refresh.
    ads->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    std::vector<std::string> placements;
    AnalyticsBroadcaster::DelegateLogAdEvent += [&placements](AnalyticsBroadcaster::AdCondition condition,
                                                              const AnalyticsBroadcaster::NumericParams*,
                                                              const AnalyticsBroadcaster::StringParams* texts) {
        // The other ad events are passed over, and the text parameters come as a pointer that is
        // checked before it is read.
        if (condition == AnalyticsBroadcaster::AdCondition::Rewarded_Request && texts)
            placements.push_back(texts->at("Ads_Source"));
    };
    Load("MainMenu");
    OpenGoals();
    MissionRowUI* row = MissionRow(Rows(std::string(kMissionTab) + "OpenArea").at(0));
    ASSERT_EQ(row->Record().id, "map01_m_dispose");
    Tap(&row->refreshButton->gameObject());
    EXPECT_EQ(placements, std::vector<std::string>{"RefreshMission"});
    // The refresh moves the slot's start time three days back. That is far beyond the four-hour
    // wait, so the slot counts as due at once.
    EXPECT_EQ(SaveManager::GetMissionTime(0), DateTime::Now().AddDays(-3).ToBinary());
    const auto slots = MissionManager::instance->GetAchievements();
    EXPECT_NE(slots[0].id, "empty") << "refilled at once";
    // Slot 1 keeps its own recent start time and so goes on waiting.
    EXPECT_EQ(slots[1].id, "empty") << "the other waiting slots keep their time";
    // Counts both areas together, because the test doesn't fix in which of them the new mission's
    // row stands.
    EXPECT_EQ(Rows(std::string(kMissionTab) + "OpenArea").size() + Rows(std::string(kMissionTab) + "ClaimArea").size(), 3u);
}

TEST_F(GoalScreensTest, RefreshingAWaitingRowFillsEveryWaitingSlot) {
    SaveSlots({{"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"}, {"empty"}, {"empty"}}, now);
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::Watched;
    Load("MainMenu");
    OpenGoals();
    // Index 1 is the first waiting row, as the open mission comes before it. Refreshing from here
    // fills slots 1 and 2 together and leaves the mission in slot 0 alone, unlike a refresh of an
    // open mission, which touches just its own slot.
    MissionRowUI* waiting = MissionRow(Rows(std::string(kMissionTab) + "OpenArea").at(1));
    ASSERT_TRUE(waiting->IsWaiting());
    Tap(&waiting->refreshButton->gameObject());
    const auto slots = MissionManager::instance->GetAchievements();
    EXPECT_EQ(slots[0].id, "map01_m_dispose");
    EXPECT_NE(slots[1].id, "empty");
    EXPECT_NE(slots[2].id, "empty");
}

TEST_F(GoalScreensTest, AVideoClosedEarlyChangesNothing) {
    SaveSlots({{"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"}, {"empty"}, {"empty"}}, now);
    ScriptedAds::Start()->rewardedEnding = ScriptedAdMediation::Ending::ClosedEarly;
    Load("MainMenu");
    OpenGoals();
    Tap(&MissionRow(Rows(std::string(kMissionTab) + "OpenArea").at(0))->refreshButton->gameObject());
    EXPECT_EQ(MissionManager::instance->GetAchievements()[0].id, "map01_m_dispose");
    // The slot still has the start time it was saved with, so no part of the refresh was applied;
    // the log line is the only trace.
    EXPECT_EQ(SaveManager::GetMissionTime(0), now.ToBinary());
    EXPECT_TRUE(Logs().Contains("VelmoraGames: Failed to refresh mission"));
}

// The network state of a case and what must follow from it: the pop-up on top and the reason at
// the end of the logged error.
struct NoVideoCase {
    const char* name;
    bool online;
    std::string popUp;
    std::string reason;
    friend void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }
};

// Builds on GoalScreensTest, not on its base, to reuse OpenGoals and MissionRow.
class NoVideoTest : public GoalScreensTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(NoVideoTest, WithoutAReadyVideoTheRefreshSaysWhyAndChangesNothing) {
    const NoVideoCase& c = GetParam();
    // Neither case starts the scripted ads, so there is no ready video in either; the network
    // state decides only which reason is given.
    engine::NetworkReachability::Set(std::make_shared<engine::FixedNetworkReachability>(c.online));
    SaveSlots({{"map01_m_dispose", 1, Status::UNACCOMPLISHED, "Map01_dispose"}, {"empty"}, {"empty"}}, now);
    Load("MainMenu");
    OpenGoals();
    TakeAnalytics();
    Tap(&MissionRow(Rows(std::string(kMissionTab) + "OpenArea").at(0))->refreshButton->gameObject());
    EXPECT_EQ(Top(), c.popUp);
    // Compares the complete log since the last TakeAnalytics: exactly one error line, and no
    // request or reward beside it.
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{
                                   "error 3/Video ad fails to Load! Method Call From: MissionRefresh Reason: " + c.reason}));
    EXPECT_EQ(MissionManager::instance->GetAchievements()[0].id, "map01_m_dispose");
}

INSTANTIATE_TEST_SUITE_P(Network, NoVideoTest,
                         ::testing::Values(NoVideoCase{"Online", true, "NoAdsPopup", "IsNotReady"},
                                           NoVideoCase{"Offline", false, "NoInternetPopup", "NoInternet"}),
                         [](const ::testing::TestParamInfo<NoVideoCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The account-wide tab

TEST_F(GoalScreensTest, TheAchievementTabListsReachedThenClaimedThenOpenGoalsByProgressAndWorth) {
    // The save holds progress but no required values, which come from the list. Entries written
    // without a status are the open goals, whose order is worked out from progress and worth.
    SaveList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED},
                         {"gen_login", 1, Status::CLAIMED},
                         {"gen_coins_1", 2500},
                         {"gen_spend_1", 1000},
                         {"gen_drinks_1", 25},
                         {"gen_dispose", 20}});
    Load("MainMenu");
    OpenGoals();
    Tap(std::string(kGoals) + "Window/Tabs/GeneralToggle");
    EXPECT_TRUE(Shown(std::string(kGoals) + "Window/GeneralTab"));
    EXPECT_FALSE(Shown(std::string(kMissionTab)));
    std::vector<std::string> ids = GeneralRowIds();
    // Only the first six rows matter; the goals without saved progress come after them. If there
    // were fewer than six, resize would add empty strings and the comparison would fail.
    ids.resize(6);
    // 80 %; then 50 % by worth: 200 coins and 200 coins in list order, then 1 diamond (1500).
    EXPECT_EQ(ids, (std::vector<std::string>{"gen_maps_1", "gen_login", "gen_dispose", "gen_coins_1", "gen_drinks_1",
                                             "gen_spend_1"}));
    auto* claimed = Rows(kGeneralRows)[1]->GetComponent<GeneralAchievementRowUI>();
    // A claimed goal keeps its row in this tab, with a check in place of the claim button. The
    // map's pop-up leaves claimed goals out instead.
    EXPECT_TRUE(claimed->check->gameObject().activeSelf());
    EXPECT_FALSE(claimed->claimButton->gameObject().activeSelf());
}

TEST_F(GoalScreensTest, ClaimingAnAchievementPaysItAndTheRowShowsItsCheckUntilTheTabIsRebuilt) {
    SaveList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED}, {"gen_login", 1, Status::CLAIMED}});
    Load("MainMenu");
    OpenGoals();
    Tap(std::string(kGoals) + "Window/Tabs/GeneralToggle");
    const int coins = SaveManager::GetCoinCount();
    TakeAnalytics();
    auto* row = Rows(kGeneralRows)[0]->GetComponent<GeneralAchievementRowUI>();
    ASSERT_EQ(row->Record().id, "gen_maps_1");
    Tap(&row->claimButton->gameObject());
    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 300);
    EXPECT_EQ(SavedStatus("General", "gen_maps_1"), Status::CLAIMED);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn General_Achievement/gen_maps_1/Coin/300",
                                                         "custom General_Achievement_Collected/gen_maps_1/1"}));
    EXPECT_TRUE(row->check->gameObject().activeSelf());
    // The claim changes the row in place and does not sort again, so the list doesn't jump under
    // the player's finger.
    EXPECT_EQ(GeneralRowIds().at(0), "gen_maps_1") << "the row stays where it was";
    EXPECT_FALSE(Shown(std::string(kMaps) + "GeneralAndMissionButton/GoalBadge/Bubble"));

    // Leaving the tab and coming back rebuilds its rows from the list.
    Tap(std::string(kGoals) + "Window/Tabs/MissionToggle");
    Tap(std::string(kGoals) + "Window/Tabs/GeneralToggle");
    std::vector<std::string> ids = GeneralRowIds();
    ids.resize(2);
    EXPECT_EQ(ids, (std::vector<std::string>{"gen_maps_1", "gen_login"})) << "both claimed now, in list order";
    // The row is fetched again, because the pointer taken before the rebuild may no longer belong
    // to the row on screen.
    EXPECT_TRUE(Rows(kGeneralRows)[0]->GetComponent<GeneralAchievementRowUI>()->check->gameObject().activeSelf());
}

TEST_F(GoalScreensTest, AnAchievementClaimIsSavedWithItsPaymentInOneSave) {
    SaveList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED}});
    Load("MainMenu");
    OpenGoals();
    Tap(std::string(kGoals) + "Window/Tabs/GeneralToggle");
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    // Counting is enough here: with a single commit and both the coins and the claimed status
    // found afterwards, the two were saved together.
    store.SetCommitListener([&] { ++commits; });
    const int coins = SaveManager::GetCoinCount();
    auto* row = Rows(kGeneralRows).at(0)->GetComponent<GeneralAchievementRowUI>();
    ASSERT_EQ(row->Record().id, "gen_maps_1");
    Tap(&row->claimButton->gameObject());
    store.SetCommitListener(nullptr);
    EXPECT_EQ(commits, 1) << "the claimed goal and its coins together";
    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 300);
    EXPECT_EQ(SavedStatus("General", "gen_maps_1"), Status::CLAIMED);
}

// ---------------------------------------------------------------------------------------------
// The map's achievement pop-up

class MapAchievementScreenTest : public GoalScreensFixture {
protected:
    static constexpr const char* kLevels = "Level/MenuCanvas/MainMenu(LevelMenu)/";
    static constexpr const char* kRows = "Level/MenuCanvas/AchievementMenu/Window/Scroll/Viewport/Content";

    void LoadMap() {
        // Created before the scene is loaded, so that it is already there when the map's own
        // objects start.
        engine::GameObject::Create("CommonData")->AddComponent<CommonDataManager>();
        Load("Map01");
        Settle(1.5f);
    }
    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        for (engine::GameObject* row : Rows(kRows)) ids.push_back(row->GetComponent<AchievementRowUI>()->Record().id.value_or("?"));
        return ids;
    }
};

TEST_F(MapAchievementScreenTest, ReachedGoalsComeFirstAndOpenOnesFollowByProgressThenWorth) {
    // The saved values are progress only; 12 customers are 48 % and so fall just behind the four
    // goals at 50 %. Worth then orders those four, the lowest first.
    SaveList("map01", {{"map01_levels_1", 3, Status::ACCOMPLISHED},
                       {"map01_served_1", 12},
                       {"map01_3star_2", 10},
                       {"map01_levels_2", 5},
                       {"map01_hamsi", 25},
                       {"map01_pide", 25},
                       {"map01_cay", 40, Status::CLAIMED}});
    LoadMap();
    // Only the reached goal counts: the claimed map01_cay and the open goals add nothing to the
    // badge.
    EXPECT_EQ(TextOf(std::string(kLevels) + "AchievementButton/AchievementBadge/Bubble/Count"), "1");
    Tap(std::string(kLevels) + "AchievementButton");
    ASSERT_EQ(Top(), "AchievementMenu");
    std::vector<std::string> ids = RowIds();
    // Looks through all the rows, so it has to come before the list is cut to its first six.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "map01_cay"), 0) << "claimed goals are not listed";
    ids.resize(6);
    // At 50 %: hamsi and pide (200 coins each, in the order of the player's list), the levels
    // (250 coins), the stars (2 diamonds, worth 3000); at 48 % the customers.
    EXPECT_EQ(ids, (std::vector<std::string>{"map01_levels_1", "map01_hamsi", "map01_pide", "map01_levels_2",
                                             "map01_3star_2", "map01_served_1"}));
}

TEST_F(MapAchievementScreenTest, AClaimPaysIntoTheWalletRemovesTheRowAndSavesTheList) {
    SaveList("map01", {{"map01_levels_1", 3, Status::ACCOMPLISHED}});
    LoadMap();
    Tap(std::string(kLevels) + "AchievementButton");
    const int coins = SaveManager::GetCoinCount();
    TakeAnalytics();
    engine::GameObject* row = Rows(kRows).at(0);
    ASSERT_EQ(row->GetComponent<AchievementRowUI>()->Record().id, "map01_levels_1");
    Tap(row->Find("ClaimButton"));
    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 100);
    EXPECT_EQ(SavedStatus("map01", "map01_levels_1"), Status::CLAIMED);
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn Achievement/map01_levels_1/Coin/100",
                                                         "custom Achievement_Collected/map01_levels_1/1"}));
    // Here the claimed row disappears at once, where the account-wide tab would keep it with a
    // check.
    const std::vector<std::string> left = RowIds();
    EXPECT_EQ(std::count(left.begin(), left.end(), "map01_levels_1"), 0);
    EXPECT_FALSE(Shown(std::string(kLevels) + "AchievementButton/AchievementBadge/Bubble"));

    Tap("Level/MenuCanvas/AchievementMenu/Window/CloseButton");
    EXPECT_EQ(Top(), "MainMenu(LevelMenu)");
    // Opening the pop-up again fills it anew from the list, which shows that the goal was left out
    // as claimed and that its row was not merely hidden.
    Tap(std::string(kLevels) + "AchievementButton");
    const std::vector<std::string> again = RowIds();
    EXPECT_EQ(std::count(again.begin(), again.end(), "map01_levels_1"), 0);
}

TEST_F(MapAchievementScreenTest, AGoalPastItsLoweredValueShowsItsRequiredValueTwice) {
    // Saved as an open goal at 12, well above the 3 that the list asks for.
    SaveList("map01", {{"map01_levels_1", 12}});
    LoadMap();
    Tap(std::string(kLevels) + "AchievementButton");
    auto* row = Rows(kRows).at(0)->GetComponent<AchievementRowUI>();
    ASSERT_EQ(row->Record().id, "map01_levels_1");
    EXPECT_EQ(row->Record().status, Status::ACCOMPLISHED) << "the level list's report reached it";
    // The progress label caps the value at the required one, so it reads 3/3 and not 12/3. It is
    // filled for a reached goal as well.
    EXPECT_EQ(row->claimButton->gameObject().Find("InActive/Text")->GetComponent<engine::Text>()->text, "3/3");
}

TEST_F(MapAchievementScreenTest, TheAccountWideBadgeShowsOnlyInTheMainMenu) {
    SaveList("General", {{"gen_maps_1", 2, Status::ACCOMPLISHED}});
    LoadMap();
    // The goals pop-up is not opened here, so nothing in it is on screen; activeSelf gives each
    // badge's own switch whatever the state of its parents.
    EXPECT_FALSE(Find("Level/MenuCanvas/GeneralAndMission/Window/Tabs/GeneralToggle/Badge")->activeSelf());
    EXPECT_TRUE(Find("Level/MenuCanvas/GeneralAndMission/Window/Tabs/MissionToggle/Badge")->activeSelf());
    // The button outside the pop-up still shows 1, with gen_maps_1 the only reached goal saved by
    // this test.
    EXPECT_EQ(TextOf(std::string(kLevels) + "GeneralAndMissionButton/GoalBadge/Bubble/Count"), "1");
}

}  // namespace
