"""The content tables of a kitchen (assets/Data/MapNN/...) from its description.

The coin prices of the upgrades are the description's (or the standard ones of a food or a part)
scaled so that all of them together cost four fifths of what two-star play through the map's
levels earns: a player who plays every level well can buy the whole kitchen by its end and keeps
something towards the next map."""

import json

from . import levels as level_tables
from . import vocab

# Coin prices of the upgrade steps, by what is upgraded; entry L is the step from L to L+1.
FOOD_COINS = [0, 150, 390, 780]
PART_COINS = [0, 80, 210, 420]
DIAMONDS = [0, 0, 0, 2]
PARTS = {"ingredient", "choppable"}


def dump(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def scaled(prices, factor):
    return [int(round(p * factor / 10.0)) * 10 for p in prices]


UPGRADES_PER_TWO_STAR_COIN = 0.8


def base_coins(k):
    """Every coin price list of the map before scaling: foods, slots, interior items."""
    lists = []
    for food, entry in k.foods.items():
        if k.upgradable(food):
            lists.append(PART_COINS if entry["kind"] in PARTS else FOOD_COINS)
    lists += [entry["coins"] for entry in k.slots.values()]
    lists += [entry["coins"] for entry in k.interiors]
    return lists


def coin_factor(k):
    two_star = sum(goal * 1.3 for goal, _ in level_tables.plan(k))
    total = sum(sum(prices) for prices in base_coins(k))
    return UPGRADES_PER_TWO_STAR_COIN * two_star / total if total else 1.0


def item_rows(k, price_factor):
    rows = []
    for food, entry in k.foods.items():
        kind = entry["kind"]
        prices = k.prices(food)
        upgradable = k.upgradable(food)
        if upgradable:
            coins = scaled(PART_COINS if kind in PARTS else FOOD_COINS, price_factor)
            diamonds = list(DIAMONDS)
        else:
            coins = [0] * len(prices)
            diamonds = [0] * len(prices)
        together = []
        if "chopsInto" in entry and not k.keeps_type(food):
            together.append(vocab.food(entry["chopsInto"]))
        rows.append({
            "isNonUgradable": not upgradable,
            "ItemFoodType": vocab.food(food),
            "upgradeTogetherList": together,
            "FirstDetail": prices,
            "SecondDetail": list(prices),
            "PriceInCoins": coins,
            "PriceInDiamonds": diamonds,
        })
    return {"ItemInfos": rows}


def slot_rows(k, price_factor):
    rows = []
    for name, entry in k.slots.items():
        rows.append({
            "SlotType": vocab.slot(name),
            "FirstDetail": list(entry["machines"]),
            "SecondDetail": list(entry["seconds"]),
            "PriceInCoins": scaled(entry["coins"], price_factor),
            "PriceInDiamonds": list(entry["diamonds"]),
        })
    return {"SlotInfos": rows}


def interior_rows(k, price_factor):
    rows = []
    for entry in k.interiors:
        rows.append({
            "ItemType": vocab.interior(entry["type"]),
            "FirstDetail": list(entry["bonus"]),
            "SecondDetail": list(entry["bonus"]),
            "PriceInCoins": scaled(entry["coins"], price_factor),
            "PriceInDiamonds": list(entry["diamonds"]),
        })
    return {"InteriorInfos": rows}


def slot_names(k):
    """The machines by slot type, and the bin under the name the tutorial's lesson says."""
    entries = [{"slotType": vocab.slot(s), "slotName": e["name"]} for s, e in k.slots.items()]
    if any(line["line"] == "garbage" for line in k.counter) and "Garbage" not in k.slots:
        entries.append({"slotType": vocab.slot("Garbage"), "slotName": "Garbage"})
    return entries


def tables(k):
    """Every content table of the map: resource path (below assets/) to its text."""
    folder = f"Data/{k.prefix}"
    out = {
        f"{folder}/FoodTypeMap.json": dump({"foodTypeEntries": [
            {"prefabName": e["name"], "foodData": vocab.food(f)}
            for f, e in list(k.foods.items()) + list(k.named.items())]}),
        f"{folder}/SlotTypeMap.json": dump({"slotTypeEntries": slot_names(k)}),
        f"{folder}/InteriorTypeMap.json": dump({"interiorTypeEntries": [
            {"interiorItemType": vocab.interior(e["type"]), "interiorName": e["name"]} for e in k.interiors]}),
        f"{folder}/SlotUpgradeStartMap.json": dump({"slotUpgradeEntries": [
            {"slotType": vocab.slot(s), "slotStartId": e["start"]} for s, e in k.slots.items() if "start" in e]}),
        f"{folder}/LevelBasedUpgradables.json": dump({"LevelBasedItems": [
            {"ItemType": vocab.food(f), "itemValue": k.unlock(f), "TutorialDisabled": False}
            for f in sorted(k.foods, key=lambda f: (k.unlock(f), list(k.foods).index(f)))]}),
        f"{folder}/SlotLevelBasedUpgradables.json": dump({"LevelBasedItems": [
            {"LevelBasedItemName": vocab.slot(s), "itemValue": e.get("offer", 1)} for s, e in k.slots.items()]}),
    }
    factor = coin_factor(k)
    variants = [("", factor, 1.0)]
    test = k.data.get("testVariant")
    if test:
        variants.append(("_Test", factor * test.get("priceFactor", 1.0), test.get("goalFactor", 1.0)))
    for suffix, price_factor, goal_factor in variants:
        dynamic = f"Data/{k.prefix}{suffix}"
        out[f"{dynamic}/ItemInfoList.json"] = dump(item_rows(k, price_factor))
        out[f"{dynamic}/SlotInfoList.json"] = dump(slot_rows(k, price_factor))
        out[f"{dynamic}/InteriorInfoList.json"] = dump(interior_rows(k, price_factor))
        out[f"{dynamic}/LevelInfoList.json"] = level_tables.level_table(k, goal_factor)
    return out
