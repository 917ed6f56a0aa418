/*
 * Drives a daily reward panel against a local clock that the tests set themselves, and checks what
 * it shows, pays and saves. The fixture builds a wired panel, SetReward hands it a map name and an
 * amount, and a claim then goes through the button or straight through ClaimReward. The claim date
 * is kept in SaveManager under the map's name, so a test that needs an earlier claim writes it
 * there before calling SetReward.
 */
#include <gtest/gtest.h>

#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/CountDownTimer.h"
#include "rewards/DailyMapReward.h"
#include "rewards/fixtures/RewardObjects.h"

using engine::DateTime;

namespace {

class DailyMapRewardTest : public RewardObjectsFixture {
protected:
    void SetUp() override {
        RewardObjectsFixture::SetUp();
        // Ten minutes before midnight, so a claim made now has to leave a countdown of 00:10:00.
        SetLocalNow(DateTime(2024, 3, 15, 23, 50, 0));
    }

    DailyMapReward* Panel(const std::string& name = "Panel") {
        engine::GameObject* panel = engine::GameObject::Create(name);
        // The panel stays inactive while parts are added and fields assigned, so code that runs on
        // activation finds them in place.
        panel->SetActive(false);
        engine::GameObject* claim = Child(panel, "Claim");
        claim->AddComponent<engine::Image>();
        engine::GameObject* countdown = Child(panel, "Countdown");
        CountDownTimer* timer = countdown->AddComponent<CountDownTimer>();
        timer->timerText = TextChild(countdown, "Text");
        DailyMapReward* reward = panel->AddComponent<DailyMapReward>();
        reward->rewardText = TextChild(panel, "Amount");
        reward->claimButton = claim->AddComponent<engine::Button>();
        reward->countDownTimer = timer;
        panel->SetActive(true);
        Frame(kFrame);
        return reward;
    }
    static bool ClaimShown(DailyMapReward* r) { return r->claimButton->gameObject().activeSelf(); }
    static bool CountdownShown(DailyMapReward* r) { return r->countDownTimer->gameObject().activeSelf(); }
    static std::string CountdownText(DailyMapReward* r) { return r->countDownTimer->timerText->text; }
};

TEST_F(DailyMapRewardTest, BothPartsAreHiddenUntilTheMapButtonHandsOverItsAmount) {
    DailyMapReward* reward = Panel();
    EXPECT_FALSE(ClaimShown(reward));
    EXPECT_FALSE(CountdownShown(reward));
}

TEST_F(DailyMapRewardTest, AMapNeverClaimedShowsItsClaimButtonAtOnce) {
    DailyMapReward* reward = Panel();
    reward->SetReward("Map05", 21);
    EXPECT_TRUE(ClaimShown(reward));
    EXPECT_FALSE(CountdownShown(reward));
    EXPECT_EQ(reward->rewardText->text, "21");
}

TEST_F(DailyMapRewardTest, AnAmountOfZeroShowsNeitherTheButtonNorTheCountdown) {
    // A claim earlier the same day would otherwise bring up the countdown, so its absence below is
    // owed to the zero amount.
    SaveManager::SetMapRewardDate("Map05", DateTime(2024, 3, 15, 10, 0, 0).ToBinary());
    DailyMapReward* reward = Panel();
    reward->SetReward("Map05", 0);
    EXPECT_FALSE(ClaimShown(reward));
    EXPECT_FALSE(CountdownShown(reward));
}

TEST_F(DailyMapRewardTest, AClaimPaysSavesAtOnceAndCountsDownToMidnight) {
    DailyMapReward* reward = Panel();
    reward->SetReward("Map05", 120);
    // Discards what was recorded so far, because the exact comparison below expects the claim's
    // line and nothing else.
    TakeAnalytics();
    reward->claimButton->onClick.Invoke();
    EXPECT_EQ(SaveManager::GetCoinCount(), 120);
    EXPECT_EQ(DateTime::FromBinary(SaveManager::GetMapRewardDate("Map05")), DateTime(2024, 3, 15, 23, 50, 0));
    EXPECT_EQ(TakeAnalytics(), (std::vector<std::string>{"earn Daily_Map_Reward/Map_05/Coin/120"}));
    EXPECT_TRUE(Logs().Contains("DailyMapReward: Claim the reward = 120"));
    Frame(kFrame);
    EXPECT_FALSE(ClaimShown(reward));
    EXPECT_TRUE(CountdownShown(reward));
    EXPECT_EQ(CountdownText(reward), "00:10:00");
}

TEST_F(DailyMapRewardTest, ARewardClaimedAtTenToMidnightCanBeClaimedAgainAtMidnight) {
    SaveManager::SetMapRewardDate("Map05", DateTime(2024, 3, 15, 23, 50, 0).ToBinary());
    SetLocalNow(DateTime(2024, 3, 15, 23, 55, 0));
    DailyMapReward* reward = Panel();
    reward->SetReward("Map05", 30);
    Frame(kFrame);
    EXPECT_EQ(CountdownText(reward), "00:05:00");
    EXPECT_FALSE(ClaimShown(reward));
    // Just ten minutes after the claim the calendar day has changed, and that is enough: the wait
    // is not 24 hours. SetReward runs again so that the panel judges the new time.
    SetLocalNow(DateTime(2024, 3, 16, 0, 0, 0));
    reward->SetReward("Map05", 30);
    EXPECT_TRUE(ClaimShown(reward));
    EXPECT_FALSE(CountdownShown(reward));
}

TEST_F(DailyMapRewardTest, EachMapKeepsItsOwnClaimDate) {
    DailyMapReward* first = Panel("First");
    DailyMapReward* second = Panel("Second");
    first->SetReward("Map01", 10);
    second->SetReward("Map02", 20);
    first->ClaimReward();
    // Judged again after the other map's claim; a shared date would hide this button.
    second->SetReward("Map02", 20);
    EXPECT_TRUE(ClaimShown(second));
    EXPECT_EQ(SaveManager::GetMapRewardDate("Map02"), 0);
}

TEST_F(DailyMapRewardTest, APressWhileNotDueOrWithTheClockSetBackPaysNothing) {
    DailyMapReward* reward = Panel();
    reward->SetReward("Map05", 50);
    reward->ClaimReward();
    reward->ClaimReward();
    EXPECT_EQ(SaveManager::GetCoinCount(), 50);
    // Two weeks before the saved claim. A claim date in the future counts as not due, so turning
    // the clock back earns nothing.
    SetLocalNow(DateTime(2024, 3, 1, 12, 0, 0));
    reward->SetReward("Map05", 50);
    EXPECT_FALSE(ClaimShown(reward));
    reward->ClaimReward();
    EXPECT_EQ(SaveManager::GetCoinCount(), 50);
}

}  // namespace
