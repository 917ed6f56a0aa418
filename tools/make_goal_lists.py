#!/usr/bin/env python3
"""Writes the goal lists of assets/Data: the account-wide achievements, each map's achievements,
the daily-mission templates (map-independent and per map) and the mission manager's own list.

The lists are committed; run this again after changing the goals below. With --check nothing is
written and the exit status says whether the committed files are what this script makes (a test
runs it so).

Map 1's goals fit its kitchen exactly (its foods, upgrades, burnable fryer and 40 levels). The
other maps' goals use only what every kitchen has (customers, stars, completed levels, the
garbage bin) plus the stations their maps are planned with (burning, rolling, the tap board);
the goal-content test checks each list against its map's tables once the map is built.

Usage: make_goal_lists.py [--check]
"""
import json
import os
import sys

from generated_files import write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "assets", "Data")
MAPS = 21
INCREMENTAL, NONINCREMENTAL = 0, 1
COIN, DIAMOND = 0, 1

# Stations some maps are planned with, beyond what every kitchen has.
BURNS = {1, 3, 6, 11, 16}
ROLLS = {5, 8}
TAPS = {5, 10, 12, 15}


def goal(goal_id, key, required, strategy, message, parameters=(), coins=0, diamonds=0):
    rewards = []
    if coins:
        rewards.append({"type": COIN, "amount": coins})
    if diamonds:
        rewards.append({"type": DIAMOND, "amount": diamonds})
    return {
        "id": goal_id,
        "key": key,
        "requiredValue": required,
        "strategy": strategy,
        "messageKey": message,
        "messageParameters": list(parameters),
        "rewards": rewards,
    }


def goal_list(name, goals):
    coins = sum(r["amount"] for g in goals for r in g["rewards"] if r["type"] == COIN)
    diamonds = sum(r["amount"] for g in goals for r in g["rewards"] if r["type"] == DIAMOND)
    return {"listName": name, "totalDiamonds": diamonds, "totalCoins": coins, "achievements": goals}


def scaled(coins, map_id):
    """Coin rewards grow with the map: later maps cost and pay more."""
    return int(round(coins * (1 + 0.25 * (map_id - 1)) / 10.0)) * 10


def map_text(map_id):
    return "Map%02d" % map_id


# ---------------------------------------------------------------------------------------------
# Achievements


def map_achievements(map_id):
    t = map_text(map_id)
    name = t + "Name"
    p = "map%02d_" % map_id
    goals = [
        goal(p + "levels_1", "completedlevels", 3, NONINCREMENTAL, "Goal_CompletedLevels", [name], coins=scaled(100, map_id)),
        goal(p + "levels_2", "completedlevels", 10, NONINCREMENTAL, "Goal_CompletedLevels", [name], coins=scaled(250, map_id)),
        goal(p + "levels_3", "completedlevels", 20, NONINCREMENTAL, "Goal_CompletedLevels", [name], diamonds=1),
        goal(p + "levels_4", "completedlevels", 40, NONINCREMENTAL, "Goal_CompletedLevels", [name], diamonds=3),
        goal(p + "3star_1", "3star", 5, NONINCREMENTAL, "Goal_ThreeStars", [name], coins=scaled(200, map_id)),
        goal(p + "3star_2", "3star", 20, NONINCREMENTAL, "Goal_ThreeStars", [name], diamonds=2),
        goal(p + "3star_3", "3star", 40, NONINCREMENTAL, "Goal_ThreeStars", [name], diamonds=5),
        goal(p + "served_1", "served", 25, INCREMENTAL, "Goal_Served", [name], coins=scaled(150, map_id)),
        goal(p + "served_2", "served", 100, INCREMENTAL, "Goal_Served", [name], coins=scaled(400, map_id)),
        goal(p + "served_3", "served", 300, INCREMENTAL, "Goal_Served", [name], diamonds=2),
        goal(p + "dispose", "dispose", 10, INCREMENTAL, "Goal_Dispose", [name], coins=scaled(100, map_id)),
    ]
    if map_id in BURNS:
        goals.append(goal(p + "burn", "itemburned", 3, INCREMENTAL, "Goal_Burn", [name], coins=scaled(50, map_id)))
    if map_id in ROLLS:
        goals.append(goal(p + "roll", "roll", 20, INCREMENTAL, "Goal_Roll", [name], coins=scaled(200, map_id)))
    if map_id in TAPS:
        goals.append(goal(p + "tap", "tap", 50, INCREMENTAL, "Goal_Tap", [name], coins=scaled(200, map_id)))
    if map_id == 1:
        goals += [
            goal(p + "pide", "serve_Food_0", 50, INCREMENTAL, "Goal_Map01_Pide", coins=200),
            goal(p + "hamsi", "serve_Food_1", 50, INCREMENTAL, "Goal_Map01_Hamsi", coins=200),
            goal(p + "cay", "serve_Drink_0", 40, INCREMENTAL, "Goal_Map01_Cay", coins=200),
            goal(p + "misir", "serve_Ingredient_3", 30, INCREMENTAL, "Goal_Map01_MisirEkmegi", coins=150),
            goal(p + "upgrade_hamsi", "upgrade_Food_1", 3, NONINCREMENTAL, "Goal_Map01_UpgradeHamsi", coins=300),
            goal(p + "upgrade_tea", "upgrade_DrinkMachine", 2, NONINCREMENTAL, "Goal_Map01_UpgradeTea", coins=300),
            goal(p + "interiors", "upgrade_all_interiors", 1, NONINCREMENTAL, "Goal_UpgradeInteriors", [name],
                 diamonds=2),
        ]
    return goal_list("map%02d" % map_id, goals)


def general_achievements():
    g = "gen_"
    goals = [
        goal(g + "maps_1", "unlockedMap", 2, NONINCREMENTAL, "Goal_UnlockedMaps", coins=300),
        goal(g + "maps_2", "unlockedMap", 5, NONINCREMENTAL, "Goal_UnlockedMaps", diamonds=2),
        goal(g + "maps_3", "unlockedMap", 10, NONINCREMENTAL, "Goal_UnlockedMaps", diamonds=5),
        goal(g + "maps_4", "unlockedMap", 21, NONINCREMENTAL, "Goal_UnlockedMaps", diamonds=10),
        goal(g + "compmap_1", "compMap", 1, NONINCREMENTAL, "Goal_CompletedOneMap", diamonds=3),
        goal(g + "compmap_2", "compMap", 5, NONINCREMENTAL, "Goal_CompletedMaps", diamonds=10),
        goal(g + "3starmap_1", "comp3StarMap", 1, NONINCREMENTAL, "Goal_ThreeStarOneMap", diamonds=5),
        goal(g + "3starmap_2", "comp3StarMap", 5, NONINCREMENTAL, "Goal_ThreeStarMaps", diamonds=10),
        goal(g + "diff3star_1", "diff3Star", 10, NONINCREMENTAL, "Goal_Diff3Star", coins=300),
        goal(g + "diff3star_2", "diff3Star", 50, NONINCREMENTAL, "Goal_Diff3Star", diamonds=2),
        goal(g + "diff3star_3", "diff3Star", 200, NONINCREMENTAL, "Goal_Diff3Star", diamonds=5),
        goal(g + "level_1", "reachedLevel", 5, NONINCREMENTAL, "Goal_ReachedLevel", coins=300),
        goal(g + "level_2", "reachedLevel", 10, NONINCREMENTAL, "Goal_ReachedLevel", diamonds=1),
        goal(g + "level_3", "reachedLevel", 20, NONINCREMENTAL, "Goal_ReachedLevel", diamonds=3),
        goal(g + "level_4", "reachedLevel", 30, NONINCREMENTAL, "Goal_ReachedLevel", diamonds=5),
        goal(g + "coins_1", "earnedCoin", 5000, INCREMENTAL, "Goal_EarnedCoin", coins=200),
        goal(g + "coins_2", "earnedCoin", 50000, INCREMENTAL, "Goal_EarnedCoin", diamonds=2),
        goal(g + "coins_3", "earnedCoin", 250000, INCREMENTAL, "Goal_EarnedCoin", diamonds=5),
        goal(g + "spend_1", "spendKitchenOrInterior", 2000, INCREMENTAL, "Goal_SpendUpgrades", diamonds=1),
        goal(g + "spend_2", "spendKitchenOrInterior", 20000, INCREMENTAL, "Goal_SpendUpgrades", diamonds=3),
        goal(g + "drinks_1", "servedDrink", 50, INCREMENTAL, "Goal_ServedDrink", coins=200),
        goal(g + "drinks_2", "servedDrink", 500, INCREMENTAL, "Goal_ServedDrink", diamonds=2),
        goal(g + "dispose", "generalDispose", 25, INCREMENTAL, "Goal_GeneralDispose", coins=150),
        goal(g + "burn", "generalBurn", 10, INCREMENTAL, "Goal_GeneralBurn", coins=100),
        goal(g + "login", "loginfacebook", 1, NONINCREMENTAL, "Goal_Login", diamonds=5),
        goal(g + "wheel", "fortuneWheel", 10, INCREMENTAL, "Goal_FortuneWheel", coins=300),
        goal(g + "bonus_days", "dayStreak", 7, INCREMENTAL, "Goal_DayStreak", diamonds=2),
        goal(g + "bonus_coins", "dailyEarn", 2000, INCREMENTAL, "Goal_DailyEarn", coins=300),
        goal(g + "map_rewards", "mapReward", 1000, INCREMENTAL, "Goal_MapReward", coins=300),
        goal(g + "gift_send", "sendGift", 5, INCREMENTAL, "Goal_SendGift", coins=200),
        goal(g + "gift_receive", "receiveGift", 5, INCREMENTAL, "Goal_ReceiveGift", coins=200),
    ]
    return goal_list("General", goals)


# ---------------------------------------------------------------------------------------------
# Daily missions


def random_missions():
    goals = [
        goal("common_spin_1", "Common_spin", 2, INCREMENTAL, "Goal_FortuneWheel", coins=100),
        goal("common_spin_2", "Common_spin", 3, INCREMENTAL, "Goal_FortuneWheel", coins=200),
        goal("common_spin_3", "Common_spin", 5, INCREMENTAL, "Goal_FortuneWheel", diamonds=1),
    ]
    return goal_list("RandomDailyMissions", goals)


def map_missions(map_id):
    t = map_text(map_id)
    name = t + "Name"
    p = "map%02d_m_" % map_id
    earn = lambda coins: scaled(coins, map_id)  # noqa: E731
    goals = [goal(p + "earn_1", t + "_earnCoin", earn(300), INCREMENTAL, "Mission_EarnCoin", [name], coins=scaled(100, map_id))]
    if map_id == 1:
        goals.append(goal(p + "pide", t + "_serve_Food_0", 10, INCREMENTAL, "Goal_Map01_Pide", coins=100))
    goals.append(goal(p + "dispose", t + "_dispose", 3, INCREMENTAL, "Goal_Dispose", [name], coins=scaled(50, map_id)))
    if map_id == 1:
        goals.append(goal(p + "hamsi", t + "_serve_Food_1", 10, INCREMENTAL, "Goal_Map01_Hamsi", coins=100))
    goals.append(goal(p + "upgrade", t + "_upgrade", 2, INCREMENTAL, "Mission_Upgrade", [name], coins=scaled(150, map_id)))
    if map_id == 1:
        goals.append(goal(p + "cay", t + "_serve_Drink_0", 8, INCREMENTAL, "Goal_Map01_Cay", coins=100))
    goals.append(goal(p + "earn_2", t + "_earnCoin", earn(1000), INCREMENTAL, "Mission_EarnCoin", [name], diamonds=1))
    return goal_list(t + "_Missions", goals)


def mission_manager_list():
    # The manager's entries are its three slots at run time; the asset holds none.
    return {"listName": "Mission", "totalDiamonds": 0, "totalCoins": 0}


# ---------------------------------------------------------------------------------------------


def outputs():
    files = {
        "Common/GeneralAchievementList.json": general_achievements(),
        "Common/RandomDailyMissions.json": random_missions(),
        "Common/MissionList.json": mission_manager_list(),
    }
    for map_id in range(1, MAPS + 1):
        files["%s/AchievementList.json" % map_text(map_id)] = map_achievements(map_id)
        files["%s/MissionList.json" % map_text(map_id)] = map_missions(map_id)
    return {path: json.dumps(content, indent=2, ensure_ascii=False) + "\n" for path, content in files.items()}


def main():
    return write_or_check(DATA, "assets/Data", outputs(), "--check" in sys.argv[1:], "tools/make_goal_lists.py")


if __name__ == "__main__":
    sys.exit(main())
