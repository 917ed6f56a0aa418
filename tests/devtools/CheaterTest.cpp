// The tester panel: its start-up hook, the one-time grant, the level unlock, the upgrade raise,
// the banner's cycle and its buttons.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/AccountLink.h"
#include "data/LevelUnlockInfo.h"
#include "data/MapInfo.h"
#include "data/ProgressInfo.h"
#include "data/SaveManager.h"
#include "data/UpgradeInfo.h"
#include "devtools/Cheater.h"
#include "devtools/FPSCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Handler.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "support/game/FakeAuthentication.h"
#include "support/game/FakeStorageService.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::GameObject;
using Values = Cheater::CheaterValues;

class CheaterTest : public SavedStateFixture {
protected:
    void SetUp() override {
        SavedStateFixture::SetUp();
        // IsActive and Instance are static, so a panel left by another test would still count
        // here. Both are cleared before a test and again after it.
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
    }
    void TearDown() override {
        // The statics are cleared after the base teardown, so that nothing a panel writes to them
        // while the fixture comes down reaches the next test.
        SavedStateFixture::TearDown();
        Cheater::IsActive = false;
        Cheater::Instance.Reset();
    }

    // A panel whose values are set before it wakes.
    static Cheater* Panel(const std::function<void(Cheater&)>& setup = {}) {
        // The component goes onto an inactive object so that setup runs before the panel wakes:
        // the grant is paid on waking and reads the amounts set here. Switching the object on
        // wakes the panel inside this call, while work such as the level unlock waits for the next
        // Frame().
        GameObject* object = GameObject::Create("Cheater");
        object->SetActive(false);
        Cheater* panel = object->AddComponent<Cheater>();
        if (setup) setup(*panel);
        object->SetActive(true);
        return panel;
    }
    void AddTemplate(bool selfInstantiate) {
        // EnableLessCustomer is on in either form of the template. A test can therefore tell a
        // template that merely exists from one whose values reached a running panel.
        Assets().Add(Cheater::TemplatePath, std::string(R"({"name": "Cheater", "components": [{"type": "Cheater",
            "EnableSelfInstantiate": )") + (selfInstantiate ? "true" : "false") + R"(, "EnableLessCustomer": true}]})");
    }
};

// ---------------------------------------------------------------------------------------------
// Start-up

struct HookCase {
    std::string name;
    bool hasTemplate;
    bool selfInstantiate;
    bool panelMade;
    friend void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }
};

class CheaterHookTest : public CheaterTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(CheaterHookTest, TheStartUpHookMakesAPanelOnlyFromATemplateThatAsksForIt) {
    const HookCase& c = GetParam();
    if (c.hasTemplate) AddTemplate(c.selfInstantiate);
    Cheater::OnRuntimeLoad();
    Frame();
    EXPECT_EQ(bool(Cheater::Instance), c.panelMade);
    EXPECT_EQ(Cheater::IsActive, c.panelMade);
    // IsOn takes a pointer to the switch's member and answers false without a panel. In the
    // SelfInstantiateOff case the template has the switch on, yet the answer stays false.
    EXPECT_EQ(Cheater::IsOn(&Values::EnableLessCustomer), c.panelMade) << "the template's switch counts only with a panel";
    EXPECT_FALSE(Cheater::IsOn(&Values::EnableAds));
}

INSTANTIATE_TEST_SUITE_P(Templates, CheaterHookTest,
                         ::testing::Values(HookCase{"NoTemplate", false, false, false},
                                           HookCase{"SelfInstantiateOff", true, false, false},
                                           HookCase{"SelfInstantiateOn", true, true, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CheaterTest, TheDeveloperOptionMakesThePanelAfterTheFirstSceneAndOnlyOnce) {
    AddTemplate(true);
    engine::SceneManager::RegisterScene("First", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Second", [](engine::Scene&) {});
    // This call only arms the hook; the panel is made once a scene has loaded, so the check before
    // LoadScene must find none.
    Cheater::RunOnLoad();
    EXPECT_FALSE(Cheater::Instance) << "nothing before a scene has loaded";
    engine::SceneManager::LoadScene("First");
    Frame();
    ASSERT_TRUE(Cheater::Instance);
    EXPECT_EQ(Cheater::Instance->gameObject().scene(), &engine::Runtime::Get().PersistentScene()) << "it survives loads";

    // The panel survives scene loads, so it has to be destroyed before the second one. Otherwise
    // the surviving instance would hide whether the hook had made another.
    engine::DestroyImmediate(&Cheater::Instance->gameObject());
    engine::SceneManager::LoadScene("Second");
    Frame();
    EXPECT_FALSE(Cheater::Instance) << "the hook ran once";
}

TEST_F(CheaterTest, ASecondPanelTakesItselfDownAndLeavesTheFirstInCharge) {
    Cheater* first = Panel();
    Frame();
    Cheater* second = Panel();
    // A Ref reads as false once its object is destroyed, so it can still be tested after the frame
    // that removes the second panel, when the raw pointer would dangle.
    engine::Ref<GameObject> secondObject(&second->gameObject());
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Cheater::Instance.Get(), first);
    EXPECT_TRUE(Cheater::IsActive);
}

TEST_F(CheaterTest, APanelWhoseObjectIsSwitchedOffReadsAsAbsent) {
    Cheater* panel = Panel([](Cheater& p) { p.CheaterOptions.EnableLessCustomer = true; });
    Frame();
    ASSERT_TRUE(Cheater::IsOn(&Values::EnableLessCustomer));
    // The effect is immediate, with no frame in between. The option inside the panel is still
    // true; IsOn reads false because the panel no longer counts as present.
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(Cheater::IsActive);
    EXPECT_FALSE(Cheater::Instance);
    EXPECT_FALSE(Cheater::IsOn(&Values::EnableLessCustomer));
}

// ---------------------------------------------------------------------------------------------
// The one-time grant

TEST_F(CheaterTest, TheFirstPanelGrantsTheCurrenciesOnceAndRecordsIt) {
    int refreshes = 0;
    // The handler refers to a local counter while the event is static, so it has to be
    // unsubscribed before the test returns.
    engine::Handler<> counted([&] { ++refreshes; });
    Cheater::OnTopMenuDataChanged += counted;
    SaveManager::SetCoinCount(50);
    ASSERT_FALSE(SaveManager::GetCheaterStartedBefore());

    // No frame is run here: waking alone pays the grant. Coins are added to the balance, 50 +
    // 100000 = 100050.
    Cheater* panel = Panel();
    EXPECT_EQ(SaveManager::GetCoinCount(), 100050);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 100);
    EXPECT_EQ(SaveManager::GetTicketCount(), 100);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 10);
    EXPECT_TRUE(engine::PreferenceStore::Instance().GetBool(Cheater::FirstTimeKey));
    EXPECT_EQ(refreshes, 1) << "a wallet header in the scene shows the grant";
    EXPECT_TRUE(Logs().Contains("Cheater: first start grant of 100000 coins, 100 diamonds, 100 tickets"));

    engine::DestroyImmediate(&panel->gameObject());
    // A balance of 7 makes a second grant easy to see. The mark is kept in the preference store,
    // so it outlives the destroyed panel and the new one pays nothing.
    SaveManager::SetCoinCount(7);
    Panel();
    Frame();
    EXPECT_EQ(SaveManager::GetCoinCount(), 7) << "once per installation";
    EXPECT_EQ(refreshes, 1);
    Cheater::OnTopMenuDataChanged -= counted;
}

TEST_F(CheaterTest, TheGrantTakesTheAmountsOfTheTemplate) {
    Panel([](Cheater& p) {
        p.InitialCoin = 10;
        p.InitialDiamond = 2;
        p.InitialTicket = 3;
        p.InitialExp = 4;
    });
    // No coins were saved before the panel woke, so the balances equal the amounts set above.
    EXPECT_EQ(SaveManager::GetCoinCount(), 10);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 2);
    EXPECT_EQ(SaveManager::GetTicketCount(), 3);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 4);
}

// ---------------------------------------------------------------------------------------------
// Levels and upgrades

TEST_F(CheaterTest, UnlockLevelsCompletesEveryMapAndStarsOnlyTheUnstarredLevels) {
    // Map01 starts with two starred levels out of 40, with 3 and 1 stars; the other 38 have none
    // and should receive initialLevelStar.
    LevelUnlockInfo played(40);
    played.LevelStars[0] = 3;
    played.LevelStars[1] = 1;
    SaveManager::SaveLevelUnlockInfo("Map01", played);
    Panel([](Cheater& p) {
        p.CheaterOptions.EnableUnlockLevels = true;
        p.initialLevelStar = 2;
    });
    Frame();

    auto progress = SaveManager::GetProgressInfo();
    ASSERT_TRUE(progress);
    ASSERT_EQ(progress->CompletedLevelCounts.size(), 21u);
    for (int count : progress->CompletedLevelCounts) EXPECT_EQ(count, 40);
    // 3 + 1 + 76 = 80, the same total as the 40 x 2 of an unplayed map. The total alone cannot
    // show that earned stars were kept, which is why single levels are checked further down.
    EXPECT_EQ(progress->TotalStarCounts[0], 3 + 1 + 38 * 2);
    EXPECT_EQ(progress->TotalStarCounts[20], 80);

    auto stars = SaveManager::GetLevelUnlockInfo("Map01");
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->LevelStars[0], 3) << "stars already earned stay";
    EXPECT_EQ(stars->LevelStars[1], 1);
    EXPECT_EQ(stars->LevelStars[2], 2);
    EXPECT_EQ(stars->LevelStars[39], 2);
    // The first and the last map stand for the whole range of 21: one had saved stars, the other
    // none.
    for (const char* map : {"Map01", "Map21"}) {
        auto statistics = SaveManager::GetMapInfo(map, "main");
        ASSERT_TRUE(statistics) << map;
        EXPECT_EQ(statistics->CompletedLevelCount, 40) << map;
    }
    EXPECT_EQ(SaveManager::GetMapInfo("Map01", "main")->TotalStarCount, 3 + 1 + 38 * 2);
    EXPECT_EQ(SaveManager::GetLevelUnlockInfo("Map13")->LevelStars[17], 2) << "a fresh map gets the initial star";
}

TEST_F(CheaterTest, WithoutItsSwitchTheLevelsStayLocked) {
    Panel([](Cheater& p) { p.initialLevelStar = 2; });
    Frame();
    EXPECT_FALSE(SaveManager::GetLevelUnlockInfo("Map01"));
    // Either outcome means locked: no progress record at all, or one whose first map has no
    // completed level.
    auto progress = SaveManager::GetProgressInfo();
    EXPECT_TRUE(!progress || progress->CompletedLevelCounts[0] == 0);
}

TEST_F(CheaterTest, SetItemUpgradesRaisesEveryUpgradeAndCountsItOnce) {
    AddFixtureMap(1);
    // The record starts low, and Food_1 is then lifted to 4, above the level the raise aims for,
    // to show that the raise never lowers an upgrade.
    UpgradeInfo saved(1, 1);
    *saved.UpgradeValues->Find("Food_1") = 4;
    SaveManager::SaveMapUpgradeInfo("Map01", saved);
    Cheater* panel = Panel([](Cheater& p) { p.MinItemUpgradeStars = 2; });
    Frame();

    auto upgrades = SaveManager::GetMapUpgradeInfo("Map01");
    ASSERT_TRUE(upgrades && upgrades->UpgradeValues);
    ASSERT_EQ(upgrades->UpgradeValues->Count(), 9);
    // Stars count from zero and levels from one, so a minimum of 2 stars means level 3.
    for (const auto& [key, level] : *upgrades->UpgradeValues) EXPECT_GE(level, 3) << key;
    EXPECT_EQ(upgrades->GetLevel("Food_1"), 4) << "a higher upgrade stays";
    EXPECT_EQ(upgrades->GetLevel("Food_0"), 3);
    const int counted = SaveManager::GetMapInfo("Map01", "main")->UpgradedItemCount;
    // A raised upgrade adds its whole new level to the count, not the number of steps climbed: 8 x
    // 3 = 24. Food_1, already at 4, adds nothing.
    EXPECT_EQ(counted, 8 * 3) << "the eight raised upgrades count at their new level";

    // After the first run no level is below 3, so there is nothing to raise and nothing to count.
    panel->SetItemUpgrades();
    EXPECT_EQ(SaveManager::GetMapInfo("Map01", "main")->UpgradedItemCount, counted) << "a second run counts nothing";
    EXPECT_TRUE(SaveManager::GetMapUpgradeInfo("Map02")) << "every map gets its record";
}

TEST_F(CheaterTest, TheGrantTheLevelUnlockAndTheUpgradeRaiseAreEachOneSave) {
    AddFixtureMap(1);
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    int commits = 0;
    bool grantMarkedWhenPaid = false;
    store.SetCommitListener([&] {
        ++commits;
        // The first commit must hold both the coins and the mark. With two separate saves, a stop
        // between them would leave the grant paid but unmarked, and the next start would pay it
        // again.
        if (commits == 1) grantMarkedWhenPaid = store.GetInt("Coin") == 100000 && SaveManager::GetCheaterStartedBefore();
    });
    Cheater* panel = Panel([](Cheater& p) {
        p.CheaterOptions.EnableUnlockLevels = true;
        p.MinItemUpgradeStars = 2;
    });
    EXPECT_EQ(commits, 1) << "the grant";
    EXPECT_TRUE(grantMarkedWhenPaid);
    Frame();
    // One commit for the grant plus one each for the unlock and the raise makes 3. Saving map by
    // map would push the number far higher.
    EXPECT_EQ(commits, 3) << "then the unlock of 21 maps and the raise of their upgrades";
    panel->UnlockLevels();
    EXPECT_EQ(commits, 4);
    // The listener refers to locals of this test and the store outlives them, so it is taken off
    // before they go out of scope.
    store.SetCommitListener(nullptr);
}

TEST_F(CheaterTest, ThePanelAddsOneMagentaFrameRateLabelOnlyWithItsSwitch) {
    Cheater* plain = Panel();
    Frame();
    EXPECT_FALSE(plain->GetComponent<FPSCounter>());
    // The first panel has to go before the next is made, since a second panel takes itself down
    // while another is in charge.
    engine::DestroyImmediate(&plain->gameObject());

    Cheater* panel = Panel([](Cheater& p) { p.CheaterOptions.EnableFPSCounter = true; });
    Frame();
    FPSCounter* label = panel->GetComponent<FPSCounter>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frameCountThreshold, 100);
    EXPECT_EQ(label->fontSize, 42);
    EXPECT_FLOAT_EQ(label->textColor.r, 1.0f);
    EXPECT_FLOAT_EQ(label->textColor.g, 0.0f);
    EXPECT_FLOAT_EQ(label->textColor.b, 185.0f / 255.0f);
    EXPECT_FLOAT_EQ(label->textColor.a, 1.0f);
    // A repeated call must find the label already on the object and add no second one.
    panel->SetupFPS();
    EXPECT_EQ(panel->gameObject().GetComponents<FPSCounter>().size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The banner

struct BannerCase {
    int frames;  // 0.1 s each after the panel's first frame
    bool on;
    friend void PrintTo(const BannerCase& c, std::ostream* os) {
        *os << "after " << c.frames << " frames " << (c.on ? "on" : "off");
    }
};

class CheaterBannerTest : public CheaterTest, public ::testing::WithParamInterface<BannerCase> {};

// The samples fit half-second phases: on at 0.2 s, off at 0.7 s, on at 1.2 s, off at 1.7 s, on at
// 2.2 s, then off from 2.7 s. At 33 s the cycle restarts, so 33.2 s reads like 0.2 s and 33.7 s
// like 0.7 s.
TEST_P(CheaterBannerTest, TheBannerBlinksThreeTimesThenRestsUntilThirtyThreeSeconds) {
    Cheater* panel = Panel();
    // This frame starts the panel and is not counted in the case's frames, so zero frames means
    // the very start of the cycle.
    Frame();
    Frames(GetParam().frames);
    EXPECT_EQ(panel->onGUIEnabled, GetParam().on) << GetParam().frames * 0.1 << " s into the cycle";
}

// The samples keep clear of the switching moments, so small rounding in the summed frame times
// cannot flip a result.
INSTANTIATE_TEST_SUITE_P(Cycle, CheaterBannerTest,
                         ::testing::Values(BannerCase{0, true}, BannerCase{2, true}, BannerCase{7, false},
                                           BannerCase{12, true}, BannerCase{17, false}, BannerCase{22, true},
                                           BannerCase{27, false}, BannerCase{32, false}, BannerCase{200, false},
                                           BannerCase{327, false}, BannerCase{332, true}, BannerCase{337, false},
                                           BannerCase{342, true}),
                         [](const auto& info) { return "After" + std::to_string(info.param.frames) + "Frames"; });

// ---------------------------------------------------------------------------------------------
// Buttons

TEST_F(CheaterTest, TheCurrencyButtonsAddTheirAmountsAndRefreshThatCurrency) {
    Cheater* panel = Panel();
    std::vector<MoneyType> refreshed;
    engine::Handler<MoneyType> counted([&](MoneyType type) { refreshed.push_back(type); });
    Cheater::OnMoneyChanged += counted;
    // Read after the panel has woken, because the grant has already changed both balances by then.
    const int coins = SaveManager::GetCoinCount(), diamonds = SaveManager::GetDiamondCount();
    panel->AddCoin();
    panel->diamond = 7;
    panel->AddDiamond();
    EXPECT_EQ(SaveManager::GetCoinCount(), coins + 1000);
    EXPECT_EQ(SaveManager::GetDiamondCount(), diamonds + 7);
    EXPECT_EQ(refreshed, (std::vector<MoneyType>{MoneyType::Coin, MoneyType::Diamond}));
    EXPECT_TRUE(Logs().Contains("Cheater: 1000 coins added"));
    Cheater::OnMoneyChanged -= counted;

    panel->AddExp();
    // The button sets the level instead of adding to it: the grant left it at 10, and it reads 5
    // afterwards.
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 5);
}

TEST_F(CheaterTest, TheLevelStarsAreThoseOfTheRunningLevelsMap) {
    LevelUnlockInfo stars(40);
    stars.LevelStars[4] = 2;
    SaveManager::SaveLevelUnlockInfo("Map03", stars);
    Cheater* panel = Panel();
    // With no handler on RunningMapID there is no map to ask for, so levelInfo stays empty even
    // though Map03 has saved stars.
    panel->GetLevelInfo();
    EXPECT_FALSE(panel->levelInfo) << "no level runs";

    // The event's return value supplies the map number; 3 selects the record saved under "Map03".
    engine::Handler<int()> running([] { return 3; });
    Cheater::RunningMapID += running;
    panel->GetLevelInfo();
    ASSERT_TRUE(panel->levelInfo);
    EXPECT_EQ(panel->levelInfo->LevelStars[4], 2);
    // The edit is made in the panel's own levelInfo; SaveLevelInfo then writes it back under the
    // running map.
    panel->levelInfo->LevelStars[5] = 3;
    panel->SaveLevelInfo();
    EXPECT_EQ(SaveManager::GetLevelUnlockInfo("Map03")->LevelStars[5], 3);
    Cheater::RunningMapID -= running;
}

TEST_F(CheaterTest, TheCloudButtonsReachTheRecordOnlyForASignedInPlayer) {
    Cheater* panel = Panel();
    Frame();
    EXPECT_TRUE(panel->HasNotAuthenticated);
    panel->OnRemoveClick();  // nobody signed in: nothing to reach

    // Sign-in is faked by placing a user behind the static authentication instance.
    auto* auth = GameObject::Create("Authentication")->AddComponent<FakeAuthentication>();
    auth->user = std::make_shared<FirebaseUser>("player-1");
    VelmoraFirebaseAuthentication::instance = auth;
    auto store = std::make_shared<FakeStorageService>("player-1");
    // The maker returns this same store each time it is asked, so an upload and a removal can both
    // be counted on one object.
    AccountLink::SetStorageMaker([store](std::shared_ptr<FirebaseUser>) { return store; });
    // HasNotAuthenticated is refreshed by the panel's frame, so the sign-in shows only after this.
    Frame();
    EXPECT_FALSE(panel->HasNotAuthenticated);
    panel->OnUploadClick();
    panel->OnRemoveClick();
    EXPECT_EQ(store->uploads.size(), 1u);
    EXPECT_EQ(store->removals, 1);
}

}  // namespace
