/*
 * Gives game events named entry points that wrap a key and a number into a one-entry progress map.
 * They all pass through Report to UpdateAchivements, so each call looks up the manager, updates
 * the goals and saves. Key texts must match what the goals expect, as nothing here checks them.
 */
#pragma once
// Reports one progress key to the scene's account-wide achievements and saves them; a scene
// without the list drops the report with a logged error.
#include <map>
#include <string>

class GeneralAchievementUpdateHelper {
public:
    using Progress = std::map<std::string, int>;

    // Calls without a parameter report a single occurrence as 1.
    static void UpdateLoginWithFacebook() { Report("loginfacebook", 1); }
    // GeneralDataCollecter passes a full recount here, not the change since the last report.
    static void UpdateCompletedMaps(int completedMapsCount) { Report("compMap", completedMapsCount); }
    static void UpdateCompleted3StarMaps(int completed3StarMapsCount) { Report("comp3StarMap", completed3StarMapsCount); }
    static void UpdateCountOfDiff3Stars(int countOfDiff3Star) { Report("diff3Star", countOfDiff3Star); }
    // DailyMapReward passes the coins of one claim here, not a running total.
    static void UpdateEarnedCoin(int earnedCoin) { Report("earnedCoin", earnedCoin); }
    static void UpdateMapReward(int mapReward) { Report("mapReward", mapReward); }
    static void UpdateSpendKitchenOrInterior(int spendValue) { Report("spendKitchenOrInterior", spendValue); }
    static void UpdateUnlockedMaps(int unlockedMapsCount) { Report("unlockedMap", unlockedMapsCount); }
    static void UpdateReachedLevels(int level) { Report("reachedLevel", level); }
    static void UpdateSendGifts() { Report("sendGift", 1); }
    static void UpdateReceiveGifts() { Report("receiveGift", 1); }
    static void UpdateFortuneWheel() { Report("fortuneWheel", 1); }
    static void UpdateDispose() { Report("generalDispose", 1); }
    static void UpdateBurn() { Report("generalBurn", 1); }
    static void UpdateLoseCustomers(int loseCustomers) { Report("lostCustomers", loseCustomers); }
    static void UpdateServedDrink() { Report("servedDrink", 1); }
    static void UpdateDailyBonusStreak() { Report("dayStreak", 1); }
    static void UpdateDailyBonusEarning(int value) { Report("dailyEarn", value); }

    static void UpdateAchivements(const Progress& upgradeDictionary);

private:
    // Several values that belong together can go to UpdateAchivements in one map, which costs one
    // update and one save instead of several.
    static void Report(const std::string& key, int value) { UpdateAchivements({{key, value}}); }
};
