/*
 * Drives the static SaveManager against a preferences file and compares what it answers from
 * memory with what has reached the file. Setters write through the shared PreferenceStore; Reopen
 * opens the same file a second time to see what was flushed. The boot tests add the component and
 * the analytics recorder that UpdateVersion reports to, and call Init before UpdateVersion. The
 * last group puts a full disk or a second process in the way and collects the saving problems
 * raised.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/CommonVariables.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/game/RecordingAnalytics.h"
#include "support/ChildProcess.h"
#include "support/FaultyDisk.h"
#include "support/game/SavedStateFixture.h"

namespace {

using engine::PreferenceStore;

class SaveManagerTest : public SavedStateFixture {
protected:
    PreferenceStore& Store() { return PreferenceStore::Instance(); }
    // What another process would read: only flushed values.
    std::unique_ptr<PreferenceStore> Reopen() {
        // A new store object has none of the shared store's pending values, so a key missing here
        // was not flushed, even when SaveManager already answers with it.
        return std::make_unique<PreferenceStore>(folder + "/preferences.sqlite");
    }
};

// Runs before Init, so the volumes read 0 and not the 70 and 80 that Init stores, and the
// experience level reads 0 and not 1.
TEST_F(SaveManagerTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 0);
    EXPECT_EQ(SaveManager::GetTicketCount(), 0);
    EXPECT_EQ(SaveManager::GetSugarCount(), 0);
    EXPECT_EQ(SaveManager::GetExperiencePoints(), 0);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 0);
    EXPECT_EQ(SaveManager::GetAudioEffectVolume(), 0.0f);
    EXPECT_EQ(SaveManager::GetMusicVolume(), 0.0f);
    EXPECT_EQ(SaveManager::GetLanguageSetting(), "");
    EXPECT_EQ(SaveManager::GetToggleSetting("SoundToggles"), 0);
    EXPECT_EQ(SaveManager::GetDeviceID(), "");
    EXPECT_EQ(SaveManager::GetVersion(), "");
    EXPECT_EQ(SaveManager::GetFortuneCoinValue(), 0.0f);
    EXPECT_FALSE(SaveManager::GetTermsApprove());
    EXPECT_FALSE(SaveManager::GetAppTracking());
    EXPECT_FALSE(SaveManager::GetFirstOpen());
    EXPECT_EQ(SaveManager::GetInviteLink(), "");
    EXPECT_EQ(SaveManager::GetLastNotificationId(), "");
    // Records come back as null when their key is absent, not as default objects, so a caller has
    // to test the pointer or bring its own default.
    EXPECT_EQ(SaveManager::GetProgressInfo(), nullptr);
    EXPECT_EQ(SaveManager::GetLevelUnlockInfo("Map01"), nullptr);
    EXPECT_EQ(SaveManager::GetMapUpgradeInfo("Map01"), nullptr);
    EXPECT_EQ(SaveManager::GetMapInfo("Map01", "main"), nullptr);
    EXPECT_EQ(SaveManager::GetAchievements("General"), "");
    EXPECT_FALSE(SaveManager::HasAchievements("General"));
    EXPECT_FALSE(SaveManager::GetIsMapPurchased("Map01"));
    EXPECT_EQ(SaveManager::GetMapRewardDate("Map05"), 0);
    EXPECT_EQ(SaveManager::GetDailyBonusDate(), 0);
    EXPECT_EQ(SaveManager::GetBonusIndex(), 0);
    EXPECT_EQ(SaveManager::GetWatchVideoDate(), 0);
    EXPECT_EQ(SaveManager::GetWatchVideoIndex(), 0);
    EXPECT_EQ(SaveManager::GetLastFortuneWheelTime(), 0);
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 0);
    EXPECT_EQ(SaveManager::GetMissionTime(1), 0);
    EXPECT_EQ(SaveManager::GetLastMissionIndex("Map03"), 0);
    EXPECT_FALSE(SaveManager::HasGiftTime("friend"));
    EXPECT_EQ(SaveManager::GetGiftTime("friend"), 0);
    EXPECT_FALSE(SaveManager::GetBonusCollected("RateUs"));
    EXPECT_FALSE(SaveManager::HasSignedIn());
    EXPECT_EQ(SaveManager::GetLoginType(), "");
    EXPECT_FALSE(SaveManager::GetIsAuthenticatedUser());
    EXPECT_EQ(SaveManager::GetRemoteTimerDelta(), 0.0f);
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("MainMenu"), 0);
    EXPECT_FALSE(SaveManager::GetIsGarbageTutorialCompleted());
    EXPECT_EQ(SaveManager::GetCrossPromotionShowCount("promo"), 0);
    EXPECT_FALSE(SaveManager::GetCheaterStartedBefore());
    EXPECT_EQ(SaveManager::GetInteger("RewardedShowCallCount"), 0);
    // The result depends on the type asked for: an int comes back by value with 0 as its default,
    // a record such as ProgressInfo as a pointer that is null.
    EXPECT_EQ(SaveManager::GetTheObject<int>("donercampaign"), 0);
    EXPECT_EQ(SaveManager::GetTheObject<ProgressInfo>("nothing"), nullptr);
    // A date never written is the earliest date.
    EXPECT_EQ(engine::DateTime::FromBinary(SaveManager::GetDailyBonusDate()), engine::DateTime::MinValue());
    EXPECT_EQ(Logs().ErrorCount(), 0);
}

TEST_F(SaveManagerTest, SettersWriteTheirKeysAndFlush) {
    // The key field only labels a failure. The check lambda spells the stored key out itself and
    // reads it directly, without the SaveManager getter.
    struct Case {
        const char* key;
        std::function<void()> set;
        std::function<bool(PreferenceStore&)> check;
    };
    const engine::DateTime when(2024, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
    // Each row stores something other than the default, since an absent key reads as 0, false or
    // empty and would pass unnoticed. The rows share one store, and the two Increase rows rely on
    // their counters starting absent: 0 - 4 gives -4 for Sugar_Count, which is not held at zero,
    // and 0 + 1 gives 1 for Mission_Count. SaveTheObject stores XML text, so its row looks for an
    // int element around the 3.
    const Case cases[] = {
        {"Coin", [] { SaveManager::SetCoinCount(12); }, [](auto& s) { return s.GetInt("Coin") == 12; }},
        {"Diamond", [] { SaveManager::SetDiamondCount(3); }, [](auto& s) { return s.GetInt("Diamond") == 3; }},
        {"Ticket", [] { SaveManager::SetTicketCount(2); }, [](auto& s) { return s.GetInt("Ticket") == 2; }},
        {"Sugar_Count", [] { SaveManager::IncreaseSugarCount(-4); }, [](auto& s) { return s.GetInt("Sugar_Count") == -4; }},
        {"Experience", [] { SaveManager::SetExperiencePoints(40); }, [](auto& s) { return s.GetInt("Experience") == 40; }},
        {"ExperienceLevel", [] { SaveManager::SetExperienceLevel(4); }, [](auto& s) { return s.GetInt("ExperienceLevel") == 4; }},
        {"EffectVolume", [] { SaveManager::SetAudioEffectVolume(0.5f); }, [](auto& s) { return s.GetFloat("EffectVolume") == 0.5f; }},
        {"MusicVolume", [] { SaveManager::SetMusicVolume(0.25f); }, [](auto& s) { return s.GetFloat("MusicVolume") == 0.25f; }},
        {"CurrentLanguage", [] { SaveManager::SetLanguageSetting("Turkish"); }, [](auto& s) { return s.GetString("CurrentLanguage") == "Turkish"; }},
        {"SoundToggles", [] { SaveManager::SetToggleSetting("SoundToggles", 2); }, [](auto& s) { return s.GetInt("SoundToggles") == 2; }},
        {"AppVersion", [] { SaveManager::SetVersion("2.1"); }, [](auto& s) { return s.GetString("AppVersion") == "2.1"; }},
        {"FortuneCoinValue", [] { SaveManager::SaveFortuneCoinValue(-3000); }, [](auto& s) { return s.GetFloat("FortuneCoinValue") == -3000.0f; }},
        {"TermsApprove", [] { SaveManager::SetTermsApprove(true); }, [](auto& s) { return s.GetBool("TermsApprove"); }},
        {"AppTracking", [] { SaveManager::SetAppTracking(true); }, [](auto& s) { return s.GetBool("AppTracking"); }},
        {"FirstOpen", [] { SaveManager::SetFirstOpen(true); }, [](auto& s) { return s.GetBool("FirstOpen"); }},
        {"InviteLink", [] { SaveManager::SetInviteLink("x"); }, [](auto& s) { return s.GetString("InviteLink") == "x"; }},
        {"LastNotificationId", [] { SaveManager::SetLastNotificationId("n"); }, [](auto& s) { return s.GetString("LastNotificationId") == "n"; }},
        {"Map04_isMapPurchased", [] { SaveManager::SaveIsMapPurchased("Map04", true); }, [](auto& s) { return s.GetBool("Map04_isMapPurchased"); }},
        {"Map05_RewardDate", [] { SaveManager::SetMapRewardDate("Map05", 77); }, [](auto& s) { return s.GetLong("Map05_RewardDate") == 77; }},
        {"DateTime", [] { SaveManager::SetDailyBonusDate(88); }, [](auto& s) { return s.GetLong("DateTime") == 88; }},
        {"BonusIndex", [] { SaveManager::SetBonusIndex(5); }, [](auto& s) { return s.GetInt("BonusIndex") == 5; }},
        {"WatchVideoTime", [] { SaveManager::SetWatchVideoDate(99); }, [](auto& s) { return s.GetLong("WatchVideoTime") == 99; }},
        {"WatchVideoIndex", [] { SaveManager::SetWatchVideoIndex(3); }, [](auto& s) { return s.GetInt("WatchVideoIndex") == 3; }},
        {"Mission_Count", [] { SaveManager::IncreaseDailyMissionCount(1); }, [](auto& s) { return s.GetInt("Mission_Count") == 1; }},
        {"MissionTime_2", [when] { SaveManager::SaveMissionTime(2, when); }, [when](auto& s) { return s.GetLong("MissionTime_2") == when.ToBinary(); }},
        {"LastMissionIndex_Map03", [] { SaveManager::SetLastMissionIndex("Map03", 6); }, [](auto& s) { return s.GetInt("LastMissionIndex_Map03") == 6; }},
        {"GiftTime_f1", [when] { SaveManager::SaveGiftTime("f1", when); }, [when](auto& s) { return s.GetLong("GiftTime_f1") == when.ToBinary(); }},
        {"Bonus_RateUs", [] { SaveManager::SetBonusCollected("RateUs", true); }, [](auto& s) { return s.GetBool("Bonus_RateUs"); }},
        {"SignedIn", [] { SaveManager::SetSignedIn(true); }, [](auto& s) { return s.GetBool("SignedIn"); }},
        {"LoginType", [] { SaveManager::SetLoginType("Guest"); }, [](auto& s) { return s.GetString("LoginType") == "Guest"; }},
        {"IsAuthenticatedUser", [] { SaveManager::SetIsAuthenticatedUser(true); }, [](auto& s) { return s.GetBool("IsAuthenticatedUser"); }},
        {"Remote_Timer_Delta", [] { SaveManager::SetRemoteTimerDelta(12.5f); }, [](auto& s) { return s.GetFloat("Remote_Timer_Delta") == 12.5f; }},
        {"TutorialButtonIndex_Map", [] { SaveManager::SetTutorialButtonIndex("Map", 3); }, [](auto& s) { return s.GetInt("TutorialButtonIndex_Map") == 3; }},
        {"GarbageTutorial", [] { SaveManager::SetIsGarbageTutorialCompleted(true); }, [](auto& s) { return s.GetBool("GarbageTutorial"); }},
        {"promo_Count", [] { SaveManager::SetCrossPromotionShowCount("promo", 4); }, [](auto& s) { return s.GetInt("promo_Count") == 4; }},
        {"Cheater_FirstTime", [] { SaveManager::SetCheaterStartedBefore(true); }, [](auto& s) { return s.GetBool("Cheater_FirstTime"); }},
        {"InterstitialShowCallCount", [] { SaveManager::SetInteger("InterstitialShowCallCount", 9); }, [](auto& s) { return s.GetInt("InterstitialShowCallCount") == 9; }},
        {"Achievement_map02", [] { SaveManager::SaveAchievements("map02", "<x/>"); }, [](auto& s) { return s.GetString("Achievement_map02") == "<x/>"; }},
        {"donercampaign", [] { SaveManager::SaveTheObject("donercampaign", 3); }, [](auto& s) { return s.GetString("donercampaign").find("<int>3</int>") != std::string::npos; }},
    };
    for (const Case& c : cases) {
        c.set();
        // Reopened after every setter: with a single check at the end, a setter that does not
        // flush would be covered by the flush of a later one.
        auto reopened = Reopen();
        EXPECT_TRUE(c.check(*reopened)) << c.key;
    }
}

// Unlike the setters in the table above, SetLastFortuneWheelTime changes the value in memory and
// leaves the write to whatever flushes next.
TEST_F(SaveManagerTest, FortuneWheelTimeWaitsForTheNextFlush) {
    const engine::DateTime when(2024, 2, 2, 8, 0, 0, engine::DateTimeKind::Utc);
    SaveManager::SetLastFortuneWheelTime(when);
    EXPECT_EQ(SaveManager::GetLastFortuneWheelTime(), when.ToBinary());
    EXPECT_FALSE(Reopen()->HasKey("LastFortuneVideoTime"));
    // A flush writes the pending values of other keys too, so storing a coin count carries the
    // wheel time to the file.
    SaveManager::SetCoinCount(1);
    EXPECT_EQ(Reopen()->GetLong("LastFortuneVideoTime"), when.ToBinary());
}

TEST_F(SaveManagerTest, WalletRules) {
    SaveManager::SetCoinCount(9);
    // A price above the balance is refused whole: 9 - 10 leaves 9, neither -1 nor 0. A price equal
    // to the balance is accepted, so 10 - 10 reaches 0.
    SaveManager::DecreaseCoins(10);
    EXPECT_EQ(SaveManager::GetCoinCount(), 9);
    SaveManager::SetCoinCount(10);
    SaveManager::DecreaseCoins(10);
    EXPECT_EQ(SaveManager::GetCoinCount(), 0);
    SaveManager::AddCoins(-5);  // no bound
    EXPECT_EQ(SaveManager::GetCoinCount(), -5);

    SaveManager::AddDiamonds(4);
    SaveManager::DecreaseDiamonds(5);
    EXPECT_EQ(SaveManager::GetDiamondCount(), 4);
    SaveManager::AddTickets(2);
    SaveManager::DecreaseTicket(2);
    EXPECT_EQ(SaveManager::GetTicketCount(), 0);

    SaveManager::SetCoinCount(100);
    EXPECT_TRUE(SaveManager::HasSufficientCoins(100));
    EXPECT_FALSE(SaveManager::HasSufficientCoins(101));
    // The coins suffice in both combined checks, so the answers turn on the 4 diamonds left by the
    // refused spending above: 4 is enough, 5 is not.
    EXPECT_TRUE(SaveManager::HasSufficientCoinsAndDiamonds(100, 4));
    EXPECT_FALSE(SaveManager::HasSufficientCoinsAndDiamonds(100, 5));
}

TEST_F(SaveManagerTest, DailyMissionCountIsClamped) {
    SaveManager::IncreaseDailyMissionCount(1);
    // The count stays within 0 and 2: 1 + 5 stops at 2, then 2 - 1 = 1, and 1 - 3 stops at 0. The
    // excess is dropped; if it were remembered, the decreases would end at 6 - 4 = 2.
    SaveManager::IncreaseDailyMissionCount(5);
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 2);
    SaveManager::IncreaseDailyMissionCount(-1);
    SaveManager::IncreaseDailyMissionCount(-3);
    EXPECT_EQ(SaveManager::GetDailyMissionCount(), 0);
}

TEST_F(SaveManagerTest, KeysAreBuiltPerMapAndVersion) {
    MapInfo main(10);
    main.EarnedMoney = 1;
    MapInfo prev(10);
    prev.EarnedMoney = 2;
    // The version name follows the map name without a separator, giving Map05main_MapInfo and
    // Map05prev_MapInfo. The differing EarnedMoney shows that neither record overwrites the other.
    SaveManager::SaveMapInfo("Map05", "main", main);
    SaveManager::SaveMapInfo("Map05", "prev", prev);
    EXPECT_TRUE(Store().HasKey("Map05prev_MapInfo"));
    EXPECT_TRUE(Store().HasKey("Map05main_MapInfo"));
    EXPECT_EQ(SaveManager::GetMapInfo("Map05", "prev")->EarnedMoney, 2);
    EXPECT_EQ(SaveManager::GetMapInfo("Map05", "main")->EarnedMoney, 1);

    SaveManager::SaveLevelUnlockInfo("Map02", LevelUnlockInfo(4));
    EXPECT_TRUE(Store().HasKey("Map02_LevelUnlockInfo"));
    SaveManager::SaveMapUpgradeInfo("Map02", UpgradeInfo());
    EXPECT_TRUE(Store().HasKey("Map02_UpgradeInfo"));
    SaveManager::SaveProgressInfo(ProgressInfo());
    EXPECT_TRUE(Store().HasKey("ProgressInfo"));

    SaveManager::SetTutorialButtonIndexForAll(100000);
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("MainMenu"), 100000);
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("Map"), 100000);
    // Going from 100000 down to 2 shows a plain overwrite that does not keep the larger index.
    SaveManager::SetTutorialButtonIndexForAll(2);
    EXPECT_EQ(SaveManager::GetTutorialButtonIndex("Map"), 2);

    SaveManager::SaveAchievements("Mission", "<x/>");
    EXPECT_TRUE(SaveManager::HasAchievements("Mission"));
    // Erasing removes the key and flushes that. Storing empty text would not do, because
    // GetAchievements answers empty text for an absent key as well.
    SaveManager::EraseAchievements("Mission");
    EXPECT_FALSE(SaveManager::HasAchievements("Mission"));
    EXPECT_FALSE(Reopen()->HasKey("Achievement_Mission"));

    SaveManager::SetInteger("x", 1);
    SaveManager::DeleteKey("x");
    SaveManager::DeleteKey("never-there");
    EXPECT_FALSE(Reopen()->HasKey("x"));
}

TEST_F(SaveManagerTest, UnreadableRecordIsKeptBesideTheDefault) {
    // Cut off inside a closing tag, so it does not parse as XML. It goes in through the store
    // because SaveManager's own savers write whole records.
    const std::string corrupt = "<ProgressInfo><PlayCountForExp>3</PlayCount";
    Store().SetString("ProgressInfo", corrupt);
    Store().Flush();
    // The read itself rescues the text: it returns null as for an absent record, logs one error
    // and copies the raw string to the key with _unreadable appended. The copy is flushed at once,
    // so it is in the file before a caller can overwrite the record.
    EXPECT_EQ(SaveManager::GetProgressInfo(), nullptr);
    EXPECT_EQ(Logs().ErrorCount(), 1);
    EXPECT_TRUE(Logs().Contains("SaveManager: the saved record under ProgressInfo is unreadable"));
    EXPECT_EQ(Reopen()->GetString("ProgressInfo_unreadable"), corrupt);

    // The caller's default then replaces the record; the copy stays for recovery.
    SaveManager::SaveProgressInfo(ProgressInfo());
    ASSERT_NE(SaveManager::GetProgressInfo(), nullptr);
    EXPECT_EQ(Store().GetString("ProgressInfo_unreadable"), corrupt);

    // Well-formed XML is not enough: x is no integer, so this also counts as unreadable, gives the
    // default 0 and has its text kept.
    Store().SetString("donercampaign", "<int>x</int>");
    EXPECT_EQ(SaveManager::GetTheObject<int>("donercampaign"), 0);
    EXPECT_EQ(Store().GetString("donercampaign_unreadable"), "<int>x</int>");
}

// A stand-in list record for the promoted games.
struct PromotedGamesList {
    static constexpr const char* XmlTypeName = "PromotionList";
    std::vector<std::string> games;
    // ReadXml has to use the same element name, or the list is lost on the way back.
    void WriteXml(pugi::xml_node e) const { XmlCodec::WriteElement(e, "games", games); }
    void ReadXml(pugi::xml_node e) { XmlCodec::ReadField(e, "games", games); }
};

TEST_F(SaveManagerTest, PromotedGamesListUnderItsKey) {
    EXPECT_EQ(SaveManager::GetPromotedGames<PromotedGamesList>(), nullptr);
    SaveManager::SetPromotedGames(PromotedGamesList{{"a", "b"}});
    EXPECT_NE(Store().GetString("rewarded_games").find("<string>b</string>"), std::string::npos);
    auto back = SaveManager::GetPromotedGames<PromotedGamesList>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->games, (std::vector<std::string>{"a", "b"}));
}

// UpdateVersion sets a flag on CommonVariables and sends analytics events, so both have to exist
// before it runs; this fixture adds them to the saved state.
class SaveManagerBootTest : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        variables = engine::GameObject::Create("CommonVariables")->AddComponent<CommonVariables>();
        recorder = std::make_unique<RecordingAnalytics>();
    }
    void TearDown() override {
        recorder.reset();
        SaveManagerTest::TearDown();
    }
    CommonVariables* variables = nullptr;
    std::unique_ptr<RecordingAnalytics> recorder;
};

// Init stores defaults for what is missing and flushes them, which is why they are checked in a
// reopened store. Map01 counts as purchased from the start.
TEST_F(SaveManagerBootTest, InitOnAFreshStore) {
    SaveManager::Init();
    EXPECT_TRUE(SaveManager::HasInitialized());
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetFloat("EffectVolume"), 70.0f);
    EXPECT_EQ(reopened->GetFloat("MusicVolume"), 80.0f);
    EXPECT_EQ(reopened->GetInt("ExperienceLevel"), 1);
    EXPECT_TRUE(reopened->GetBool("Map01_isMapPurchased"));
    const std::string id = reopened->GetString("DeviceID");
    // The id has the text form of a UUID, 8-4-4-4-12: 32 digits plus 4 hyphens make 36 characters,
    // with the first hyphen at index 8.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');

    // A second Init touches nothing.
    SaveManager::SetAudioEffectVolume(0.3f);
    SaveManager::SetExperienceLevel(6);
    // False is also what an absent key reads, yet here it is a stored value, and the second Init
    // must not turn it back into true.
    SaveManager::SaveIsMapPurchased("Map01", false);
    SaveManager::Init();
    EXPECT_EQ(SaveManager::GetAudioEffectVolume(), 0.3f);
    EXPECT_EQ(SaveManager::GetMusicVolume(), 80.0f);
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 6);
    EXPECT_FALSE(SaveManager::GetIsMapPurchased("Map01"));
    EXPECT_EQ(SaveManager::GetDeviceID(), id);
}

// With no version stored, UpdateVersion treats the run as a first open: it pays 500 coins, sets
// the fortune value to -3000 and stores the current version.
TEST_F(SaveManagerBootTest, UpdateVersionOnTheFirstRun) {
    SaveManager::Init();
    SaveManager::UpdateVersion();
    EXPECT_TRUE(variables->IsFirstOpen);
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetFortuneCoinValue(), -3000.0f);
    EXPECT_EQ(SaveManager::GetVersion(), "1.0.0");
    // One event per currency, coins first, sent after the payment: the coin event carries 500, not
    // the 0 held before.
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].eventName, "Total_Money_on_Update");
    EXPECT_EQ(recorder->events[0].itemName, "Coin");
    EXPECT_EQ(recorder->events[0].value, 500.0f);
    EXPECT_EQ(recorder->events[1].itemName, "Diamond");
    EXPECT_EQ(recorder->events[1].value, 0.0f);

    // The same version again: nothing happens.
    SaveManager::SaveFortuneCoinValue(12);
    // The 12 stored above is a marker: another full pass would put -3000 back. The coin and event
    // counts would likewise show a second payment or report.
    SaveManager::UpdateVersion();
    EXPECT_EQ(SaveManager::GetCoinCount(), 500);
    EXPECT_EQ(SaveManager::GetFortuneCoinValue(), 12.0f);
    EXPECT_EQ(recorder->events.size(), 2u);
}

// With another version stored, no coins are paid and IsFirstOpen stays false. The fortune value
// still goes back to -3000, and the balances are reported as found, 40 and 6.
TEST_F(SaveManagerBootTest, UpdateVersionOnAnOlderStore) {
    SaveManager::SetVersion("0.9.0");
    SaveManager::SetCoinCount(40);
    SaveManager::SetDiamondCount(6);
    SaveManager::SaveFortuneCoinValue(250);
    // Has to be asked before UpdateVersion, which replaces the stored 0.9.0 with 1.0.0 and so
    // turns the answer to false.
    EXPECT_TRUE(SaveManager::CheckifAnotherVersionInstalled());
    SaveManager::Init();
    SaveManager::UpdateVersion();
    EXPECT_FALSE(variables->IsFirstOpen);
    EXPECT_EQ(SaveManager::GetCoinCount(), 40);
    EXPECT_EQ(SaveManager::GetFortuneCoinValue(), -3000.0f);
    EXPECT_EQ(SaveManager::GetVersion(), "1.0.0");
    EXPECT_FALSE(SaveManager::CheckifAnotherVersionInstalled());
    ASSERT_EQ(recorder->events.size(), 2u);
    EXPECT_EQ(recorder->events[0].value, 40.0f);
    EXPECT_EQ(recorder->events[1].value, 6.0f);
}

// ---------------------------------------------------------------- steps and saving problems

TEST_F(SaveManagerTest, AStepCommitsEverythingSavedInItWhenTheOutermostOneEnds) {
    {
        // The step lasts as long as this variable and ends in its destructor at the closing brace.
        // It needs a name: a temporary would be destroyed at once, and the saves below would no
        // longer be grouped.
        SaveManager::Step levelUp;
        SaveManager::SetExperiencePoints(12);
        SaveManager::SetExperienceLevel(3);
        {
            // A nested step joins the one around it, so code that saves in a step of its own can
            // run inside a larger one without splitting it.
            SaveManager::Step reward;
            SaveManager::AddCoins(200);
            SaveManager::AddDiamonds(3);
        }
        EXPECT_EQ(SaveManager::GetCoinCount(), 200) << "the game reads its own step";
        // Opened after the inner step has ended but while the outer one is open: the missing Coin
        // key shows that the inner end committed nothing.
        auto other = Reopen();
        EXPECT_FALSE(other->HasKey("ExperienceLevel"));
        EXPECT_FALSE(other->HasKey("Coin"));
    }
    auto other = Reopen();
    EXPECT_EQ(other->GetInt("Experience"), 12);
    EXPECT_EQ(other->GetInt("ExperienceLevel"), 3);
    EXPECT_EQ(other->GetInt("Coin"), 200);
    EXPECT_EQ(other->GetInt("Diamond"), 3);
}

TEST_F(SaveManagerTest, TheFirstStartPaysItsCoinsWithTheVersionThatMarksThem) {
    engine::GameObject::Create("Flags")->AddComponent<CommonVariables>();
    int commits = 0;
    // Counts commits, not setter calls: the values that Init stores should reach the file in one
    // commit, and those of UpdateVersion in another.
    Store().SetCommitListener([&] { ++commits; });
    SaveManager::Init();
    SaveManager::UpdateVersion();
    // The stored version is what marks the coins as paid. With separate commits, a stop between
    // them could leave 500 coins without a version, and the next start would pay 500 more.
    EXPECT_EQ(commits, 2) << "the defaults, then the coins, the wheel's value and the version";
    auto other = Reopen();
    EXPECT_EQ(other->GetInt("Coin"), 500);
    EXPECT_EQ(other->GetString("AppVersion"), SaveManager::ApplicationVersion());
}

class SavingProblems : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        disk = std::make_unique<engine::testing::FaultyDisk>(folder);
        // The base set-up ran before the disk existed, so the store is opened again with the disk
        // in place.
        PreferenceStore::OpenShared(folder + "/preferences.sqlite");
        SaveManager::ResetInitialization();
        SaveManager::OnSavingProblemChanged += [this](SaveManager::SavingProblem p) { raised.push_back(p); };
    }
    void TearDown() override {
        // The event is static and its handler holds this fixture's address, so it is cleared
        // before the fixture goes; a later raise would call into a destroyed object.
        SaveManager::OnSavingProblemChanged.Clear();
        SaveManagerTest::TearDown();
    }
    std::unique_ptr<engine::testing::FaultyDisk> disk;  // outlives the store
    std::vector<SaveManager::SavingProblem> raised;
};

TEST_F(SavingProblems, AreRaisedWhenSavingStopsAndWhenItWorksAgain) {
    using P = SaveManager::SavingProblem;
    SaveManager::SetCoinCount(1);
    EXPECT_TRUE(raised.empty());
    disk->SetFolder(engine::testing::FaultyDisk::Fault::Full);
    // The write fails but the value stays in memory, so the game goes on with 2 coins while the
    // file keeps 1.
    SaveManager::SetCoinCount(2);
    EXPECT_EQ(raised, std::vector<P>{P::CannotSave});
    EXPECT_EQ(SaveManager::GetSavingProblem(), P::CannotSave);
    {
        // Adds 60 to the 2 coins in memory. The commit at the closing brace fails too, but the
        // problem is unchanged, so no second event comes.
        SaveManager::Step levelEnd;
        SaveManager::AddCoins(60);
        SaveManager::SaveLevelUnlockInfo("Map01", LevelUnlockInfo(3));
    }
    EXPECT_EQ(raised.size(), 1u) << "raised once while it lasts";
    EXPECT_EQ(Reopen()->GetInt("Coin"), 1);

    disk->SetFolder(engine::testing::FaultyDisk::Fault::None);
    // This sets only the volume, yet the save also writes what is still pending: the coins, 2 + 60
    // = 62, and the unlock record. Its success is what raises None.
    SaveManager::SetMusicVolume(50.0f);
    EXPECT_EQ(raised, (std::vector<P>{P::CannotSave, P::None}));
    auto other = Reopen();
    EXPECT_EQ(other->GetInt("Coin"), 62) << "the staged step was written whole";
    EXPECT_TRUE(other->HasKey("Map01_LevelUnlockInfo"));
}

TEST_F(SavingProblems, AnotherCopyOfTheGameIsTheProblemAtBoot) {
    // This process lets go of the file first, so that the child can be the copy that holds it.
    PreferenceStore::CloseShared();
    // The child reports one character once its store is open, then stays alive so that the file
    // remains taken.
    engine::testing::ChildProcess first([&](engine::testing::ChildProcess& self) {
        PreferenceStore store(folder + "/preferences.sqlite");
        self.Report('o');
        self.Stay();
    });
    // Waits for that report; opening earlier could make this process the first copy and the child
    // the second.
    ASSERT_TRUE(first.Receive<char>());
    PreferenceStore::OpenShared(folder + "/preferences.sqlite");
    // Init still sets its defaults, but only in memory: the level reads 1 below and is missing
    // from the file at the end.
    SaveManager::Init();
    EXPECT_EQ(raised, std::vector<SaveManager::SavingProblem>{SaveManager::SavingProblem::AnotherCopy});
    EXPECT_EQ(SaveManager::GetExperienceLevel(), 1) << "the game runs on, in memory";
    // The child has to be gone before Reopen, or the reopened store could itself count as a second
    // copy.
    first.Kill();
    first.Wait();
    EXPECT_FALSE(Reopen()->HasKey("ExperienceLevel")) << "the second copy wrote nothing";
}

}  // namespace
