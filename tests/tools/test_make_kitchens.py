"""The kitchen generator: its pieces, the checks of a description, the rules the levels grow by,
the shared files it fills in, and the check that fails when its output is out of date."""

import copy
import csv
import glob
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import make_kitchens  # noqa: E402
from kitchens import describe, items, levels, pieces, scene, shared, tables, vocab  # noqa: E402

# A small kitchen: plates with a food and a sauce, a drink, a source and a bin.
SMALL = {
    "map": 9,
    "texts": {key: [key, key + " tr", key + " ar"] for key in ("Name", "MainFood", "MainFoodInfo", "Slogan")},
    "mainFood": "Food_0",
    "page": {"color": "#FFFFFF", "emoji": "🍽️"},
    "palette": {"wall": "#EEEEEE", "counter": "#886644", "accent": "#224488"},
    "seats": 3,
    "interiors": [{"type": "CustomerTime_0", "name": "TestChair", "text": ["Chair", "Sandalye", "كرسي"], "emoji": "🪑",
                   "bonus": [0, 2], "coins": [0, 100], "diamonds": [0, 0], "use": "stool"}],
    "foods": [
        {"type": "Plate_0", "name": "TestPlate", "text": ["Plate", "Tabak", "طبق"], "kind": "plate",
         "places": [{"accepts": ["Food_0"], "at": [0, 0], "size": 0.6}, {"accepts": ["Ingredient_0"], "at": [0.2, 0.2], "size": 0.3}]},
        {"type": "Food_0", "name": "TestFood", "text": ["Food", "Yemek", "طعام"], "kind": "cooked", "emoji": "🍖", "price": 10},
        {"type": "Drink_0", "name": "TestDrink", "text": ["Drink", "İçecek", "مشروب"], "kind": "cooked", "emoji": "☕", "price": 5},
        {"type": "Ingredient_0", "name": "TestSauce", "text": ["Sauce", "Sos", "صلصة"], "kind": "ingredient", "emoji": "🍅",
         "price": 2, "unlock": 3},
    ],
    "slots": [
        {"slot": "PlateSlot", "name": "TestRack", "text": ["Rack", "Raf", "رف"], "emoji": "🍽️", "machines": [2, 3],
         "seconds": [0, 0], "coins": [0, 300], "diamonds": [0, 0]},
        {"slot": "Cooker_0", "name": "TestGrill", "text": ["Grill", "Izgara", "شواية"], "emoji": "🔥", "machines": [1, 2],
         "seconds": [5, 4], "coins": [0, 300], "diamonds": [0, 0]},
        {"slot": "DrinkMachine", "name": "TestPot", "text": ["Pot", "Kazan", "قدر"], "emoji": "🫖", "machines": [1, 2],
         "seconds": [3, 2], "coins": [0, 300], "diamonds": [0, 0]},
    ],
    "counter": [
        {"line": "plates", "foods": ["Plate_0"], "slot": "PlateSlot", "at": [0, 0], "places": 2},
        {"line": "source", "food": "Ingredient_0", "at": [0, 4]},
        {"line": "garbage", "at": [0, 11]},
        {"line": "cook", "food": "Food_0", "slot": "Cooker_0", "at": [1, 0], "places": 2},
        {"line": "cook", "food": "Drink_0", "slot": "DrinkMachine", "at": [2, 0], "places": 2},
    ],
    "levels": {
        "seed": 9,
        "dishes": [{"items": ["Plate_0", "Food_0"], "from": 1}, {"items": ["Drink_0"], "from": 1},
                   {"items": ["Plate_0", "Food_0", "Ingredient_0"], "from": 3}],
        "taught": {"1": [["Plate_0", "Food_0"], ["Drink_0"]], "3": [["Plate_0", "Food_0", "Ingredient_0"]]},
        "pairsFrom": 5,
    },
}


def kitchen(data=None):
    return describe.Kitchen(copy.deepcopy(data or SMALL), "test")


# A tap board the variants below add to SMALL.
TEST_BOARD = {"slot": "TapBoard_0", "name": "TestBoard", "text": ["Board", "Tahta", "لوح"], "emoji": "🔪",
              "machines": [3, 2], "seconds": [0, 0], "coins": [0, 300], "diamonds": [0, 0]}


def extended(data, foods, slot, counter):
    """data with more foods, one more slot and more counter lines."""
    data["foods"] += foods
    data["slots"].append(copy.deepcopy(slot))
    data["counter"] += counter
    return data


def with_fryer(data):
    """SMALL with a fryer: a raw food dropped into it comes out fried into its holders."""
    return extended(data, foods=[
        {"type": "Ingredient_2", "name": "TestDough", "text": ["Dough", "Hamur", "عجين"], "kind": "ingredient", "emoji": "🥚", "price": 2},
        {"type": "SideFood_0", "name": "TestFried", "text": ["Fried", "Kızartma", "مقلي"], "kind": "made", "emoji": "🧆", "price": 6},
    ], slot={"slot": "Fryer", "name": "TestFryer", "text": ["Fryer", "Fritöz", "مقلاة"], "emoji": "🍟",
             "machines": [1, 2], "seconds": [4, 3], "coins": [0, 300], "diamonds": [0, 0]},
       counter=[{"line": "source", "food": "Ingredient_2", "at": [2, 5]},
                {"line": "fryer", "food": "SideFood_0", "drops": ["Ingredient_2"], "slot": "Fryer", "at": [2, 6], "places": 2}])


def with_topped_food(data):
    """SMALL with a food shaped and then grilled, which the board rolls in a bread into a wrap."""
    data["foods"][1].update(chopsInto="Food_1", placeSlot="Plate_1",
                            places=[{"accepts": ["Ingredient_2"], "at": [0.2, -0.2], "size": 0.6}])
    data["counter"][3] = {"line": "prepare", "food": "Food_0", "slot": "Cooker_0", "cooks": True, "at": [1, 0], "places": 2}
    return extended(data, foods=[
        {"type": "Food_1", "name": "TestWrap", "text": ["Wrap", "Dürüm", "لفافة"], "kind": "chopped", "emoji": "🌯"},
        {"type": "Ingredient_2", "name": "TestBread", "text": ["Bread", "Yufka", "خبز"], "kind": "ingredient", "emoji": "🫓", "price": 2},
    ], slot=TEST_BOARD, counter=[{"line": "source", "food": "Ingredient_2", "at": [0, 5]},
                                 {"line": "board", "foods": ["Food_0"], "slot": "TapBoard_0", "at": [0, 6]}])


def with_toppings_where_they_lie(data):
    """SMALL with a food that takes its topping while it cooks, and a drink the board whips with
    a herb and leaves a drink; some dishes want them topped."""
    data["foods"][1].update(kind="burnable", placeSlot="Plate_1", openWhileCooking=True,
                            places=[{"accepts": ["Ingredient_2"], "at": [0, 0], "size": 0.6}])
    data["counter"][3].update(delayed=True, burn=12)
    data["foods"][2].update(placeSlot="Plate_2", chopsInto="Drink_0",
                            places=[{"accepts": ["Ingredient_4"], "at": [0.2, 0.2], "size": 0.4}])
    extended(data, foods=[
        {"type": "Ingredient_2", "name": "TestMeat", "text": ["Meat", "Et", "لحم"], "kind": "ingredient", "emoji": "🍢", "price": 8},
        {"type": "Ingredient_4", "name": "TestHerb", "text": ["Herb", "Ot", "عشب"], "kind": "ingredient", "emoji": "🌿", "price": 1},
    ], slot=TEST_BOARD, counter=[{"line": "source", "food": "Ingredient_2", "at": [0, 5]},
                                 {"line": "source", "food": "Ingredient_4", "at": [0, 6]},
                                 {"line": "board", "foods": ["Drink_0"], "slot": "TapBoard_0", "at": [0, 7]}])
    data["levels"]["dishes"] = [{"items": ["Plate_0", ["Food_0", "Ingredient_2"]], "from": 1},
                                {"items": ["Drink_0"], "from": 1}]
    data["levels"]["taught"] = {"1": [["Plate_0", ["Food_0", "Ingredient_2"]], ["Drink_0"]]}
    return data


def with_pan(data):
    """SMALL with a pan cooked on a cooker, then set down on holders to take a topping."""
    data["foods"] += [
        {"type": "BurnablePlate_0", "name": "TestPan", "text": ["Pan", "Tava", "مقلاة"], "kind": "pan", "plateSlot": "Plate_1",
         "places": [{"accepts": ["Food_0"], "at": [0, 0], "size": 0.6},
                    {"accepts": ["Ingredient_0"], "at": [0.2, 0.2], "size": 0.3, "after": True}]},
    ]
    data["slots"].append({"slot": "PlateSlot_0", "name": "TestShelf", "text": ["Shelf", "Raf", "رف"], "emoji": "🍽️",
                          "machines": [1, 2], "seconds": [0, 0], "coins": [0, 300], "diamonds": [0, 0]})
    data["counter"][0]["foods"].append("BurnablePlate_0")
    data["counter"] += [{"line": "holders", "accepts": ["BurnablePlate_0"], "slot": "PlateSlot_0", "at": [2, 5], "places": 2}]
    return data


def with_made_plate(data):
    """SMALL with a plate that a preparing station makes into its holders, then topped where it lies."""
    data["foods"].append(
        {"type": "Plate_2", "name": "TestSweet", "text": ["Sweet", "Tatlı", "حلوى"], "kind": "madePlate", "plateSlot": "Plate_2",
         "emoji": "🥧", "price": 8, "places": [{"accepts": ["Ingredient_0"], "at": [0, 0], "size": 0.5}]})
    data["slots"].append({"slot": "Heater", "name": "TestStove", "text": ["Stove", "Ocak", "موقد"], "emoji": "🔥",
                          "machines": [1, 2], "seconds": [5, 4], "coins": [0, 300], "diamonds": [0, 0]})
    data["counter"].append({"line": "prepare", "food": "Plate_2", "slot": "Heater", "at": [2, 5], "places": 2})
    return data


def preparing_station(k, name, cell_type):
    """What the tap of a preparing station makes, and the cells of one type in the places it fills."""
    built = json.loads(scene.scene(k)["Scenes/Map09.json"])
    [tap] = [c for c in find(built, f"{name}Tap")["children"][0]["components"] if c["type"] == "SlotPreparedOneTapCell"]
    cells = [c for place in find(built, name)["children"] for c in find(place, "Cell")["components"] if c["type"] == cell_type]
    return tap["foodTypeID"], cells


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", tree.get("objects", [])):
        found = find(child, name)
        if found:
            return found
    return None


class PiecesTest(unittest.TestCase):
    def test_a_whole_placeholder_keeps_its_type_a_splice_fills_a_list_and_text_is_written_in(self):
        filled = pieces._fill({"about": "gone", "at": "${at}", "list": [1, "${*more}", 4], "name": "Cell_${n}"},
                              {"at": [3, 4], "more": [2, 3], "n": 7}, "test")
        self.assertEqual(filled, {"at": [3, 4], "list": [1, 2, 3, 4], "name": "Cell_7"})

    def test_a_missing_parameter_names_the_piece(self):
        with self.assertRaisesRegex(pieces.PieceError, "piece seat needs the parameter tip"):
            pieces.piece("seat", name="Seat_0", at=[0, 0], prefix="Map09", stool="White")

    def test_the_full_rect_is_always_there_and_shared_values_are_not_aliased(self):
        a = pieces._fill({"rect": "${full}"}, {}, "test")
        a["rect"]["sizeDelta"][0] = 99
        self.assertEqual(pieces._fill({"rect": "${full}"}, {}, "test")["rect"]["sizeDelta"], [0, 0])


class DescriptionTest(unittest.TestCase):
    def fails(self, change, why):
        data = copy.deepcopy(SMALL)
        change(data)
        with self.assertRaisesRegex(describe.DescriptionError, why):
            describe.Kitchen(data, "test")

    def test_a_sound_description_loads(self):
        k = kitchen()
        self.assertEqual(k.prefix, "Map09")
        self.assertEqual(k.prices("Food_0"), [34, 41, 48, 56])  # 10 on map 9, 3.4 times the first map's
        self.assertEqual(k.levels_of("Plate_0"), 1)

    def test_faults_name_what_is_wrong(self):
        self.fails(lambda d: d["foods"][1].update(kind="fried"), "'kind' must be one of")
        self.fails(lambda d: d["foods"][1].update(type="Soup_0"), "no food type")
        self.fails(lambda d: d["foods"][1].update(text=["Food", "Yemek"]), r"Food_0.text must be \[English, Turkish, Arabic\]")
        self.fails(lambda d: d["counter"].pop(1), "no station of the counter makes or holds Ingredient_0")
        self.fails(lambda d: d["levels"]["dishes"].append({"items": ["Plate_0", "Ingredient_0"], "from": 2}),
                   "a dish from level 2 holds Ingredient_0, open from level 3")
        self.fails(lambda d: d["levels"]["taught"].update({"2": [["Plate_0", "Food_0", "Ingredient_0"]]}),
                   "taught level 2 orders Ingredient_0 before the map serves it")
        self.fails(lambda d: d["counter"][3].update(slot="Fryer"), "uses the slot Fryer, which the map does not list")
        self.fails(lambda d: d["levels"]["taught"].update({"1": [{"dishes": []}]}), "a customer's order of several dishes is")
        self.fails(lambda d: d["levels"]["taught"].update({"2": [{"dishes": [["Drink_0"], ["Plate_0", "Food_0", "Ingredient_0"]]}]}),
                   "taught level 2 orders Ingredient_0 before the map serves it")
        self.fails(lambda d: d["foods"][0]["places"][0]["accepts"].append("Food_5"), "takes Food_5, which the map does not serve")
        self.fails(lambda d: with_fryer(d)["counter"][-1].pop("drops"), "the fryer line needs 'drops'")
        self.fails(lambda d: with_fryer(d)["counter"][-1].update(drops=["Food_5"]), "the fryer line needs 'drops'")
        self.fails(lambda d: with_topped_food(d)["foods"][1].pop("chopsInto"), "only a plate or a cooked food chopped on the board")
        self.fails(lambda d: with_topped_food(d)["foods"][1].update(placeSlot="Plate"), "take a 'placeSlot' of Plate_1, Plate_2")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][1].update(placeSlot="Cooker_0"),
                   "take a 'placeSlot' of Plate, Plate_1, Plate_2")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][2].update(placeSlot="Plate"),
                   "Drink_0: the places of a food take a 'placeSlot' of Plate_1, Plate_2")
        self.fails(lambda d: with_topped_food(d)["foods"][1]["places"][0]["accepts"].append("Food_5"),
                   "a place of Food_0 takes Food_5")
        self.fails(lambda d: with_topped_food(d)["foods"][4].update(kind="ingredient"), "Food_0 chops into 'Food_1', which is no chopped")
        self.fails(lambda d: with_pan(d)["counter"][-1].pop("accepts"), "the holders line needs 'accepts'")
        self.fails(lambda d: with_pan(d)["counter"][-1].update(accepts=["Ingredient_0"]), "the holders line needs 'accepts'")
        self.fails(lambda d: with_pan(d)["foods"][-1].update(plateSlot="Shelf_0"), "BurnablePlate_0: 'Shelf_0' is no slot type")
        self.fails(lambda d: d["foods"][0]["places"][1].update(after=True), "only a pan is cooked with its places")
        self.fails(lambda d: d["foods"][0].update(plateSlot="Tray_1"), "Plate_0: 'Tray_1' is no slot type")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][1].update(chopsInto="Food_0"),
                   "only a plate or a cooked food chopped on the board")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][1].update(kind="cooked"),
                   "only a plate or a cooked food chopped on the board")
        self.fails(lambda d: with_toppings_where_they_lie(d)["counter"][3].pop("delayed"),
                   "Food_0 takes its toppings while it cooks: a cook line with 'delayed' and 'burn' makes it")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][2].update(chopsInto="Food_0"),
                   "Drink_0 chops into 'Food_0', which is no chopped food")
        self.fails(lambda d: with_toppings_where_they_lie(d)["levels"]["dishes"].append({"items": [["Drink_0", "Ingredient_4"]]}),
                   "a dish begins with its plate or food")
        self.fails(lambda d: with_toppings_where_they_lie(d)["levels"]["dishes"].append(
            {"items": ["Plate_0", ["Food_0", "Ingredient_4"]]}), r"puts \['Ingredient_4'\] on Food_0, whose own places")
        self.fails(lambda d: with_toppings_where_they_lie(d)["levels"]["taught"]["1"].append(["Plate_0", ["Plate_0", "Food_0"]]),
                   "on Plate_0, whose own places do not take them")
        self.fails(lambda d: with_toppings_where_they_lie(d)["foods"][-2].update(unlock=3),
                   "a dish from level 1 holds Ingredient_2, open from level 3")


class PlateStationTest(unittest.TestCase):
    def station_of(self, data):
        k = describe.Kitchen(data, "test")
        template = json.loads(items.templates(k)["Prefabs/Map09/TestPlate 1.json"])
        return [c for c in find(template, "PlateCell")["components"] if c["type"] == "PlateCell"][0]

    def test_a_plate_is_a_station_of_the_slot_its_description_names_and_of_plate_otherwise(self):
        self.assertEqual(self.station_of(copy.deepcopy(SMALL))["slotType"], "Plate")
        data = copy.deepcopy(SMALL)
        data["foods"][0]["plateSlot"] = "Plate_1"
        self.assertEqual(self.station_of(data)["slotType"], "Plate_1")


class FryerSceneTest(unittest.TestCase):
    def test_a_drop_into_the_fryer_places_nothing_and_starts_its_countdown_which_fills_its_holders(self):
        k = describe.Kitchen(with_fryer(copy.deepcopy(SMALL)), "test")
        built = json.loads(scene.scene(k)["Scenes/Map09.json"])
        drop = find(built, "TestFryerDrop")
        self.assertIsNotNone(drop)
        rim = drop["children"][0]
        cell = [c for c in rim["components"] if c["type"] == "ItemHolderCell"][0]
        self.assertEqual((cell["slotType"], cell["cellType"], cell["PlaceItemEnabled"]), ("Fryer", "DropOnly", False))
        self.assertEqual(cell["acceptedFoodTypeDatas"], ["Ingredient_2"])
        [call] = cell["OnItemDropped"]
        self.assertEqual((call["component"], call["method"]), ("SlotPreparedOneTapCell", "OnTap"))
        self.assertTrue(call["target"].endswith("/TestFryerDrop/Cell/Picture"), call["target"])
        picture = find(rim, "Picture")
        images = [c for c in picture["components"] if c["type"] == "Image"]
        self.assertFalse(images[0]["raycastTarget"], "the pointer reaches the drop station, not the tap cell")
        [tap] = [c for c in picture["components"] if c["type"] == "SlotPreparedOneTapCell"]
        self.assertEqual(tap["foodTypeID"], "SideFood_0")
        group = find(built, "TestFryer")
        self.assertTrue(tap["targetSlotParent"].endswith("/TestFryer"), tap["targetSlotParent"])
        holders = [c for place in group["children"] for c in find(place, "Cell")["components"] if c["type"] == "ItemHolderCell"]
        self.assertEqual([h["acceptedFoodTypeDatas"] for h in holders], [["SideFood_0"], ["SideFood_0"]])

    def test_a_piece_chopped_on_the_board_is_used_up_by_the_machine_a_piece_from_a_source_is_not(self):
        def method(data):
            built = json.loads(scene.scene(describe.Kitchen(data, "test"))["Scenes/Map09.json"])
            cell = [c for c in find(built, "TestFryerDrop")["children"][0]["components"] if c["type"] == "ItemHolderCell"][0]
            return [call["method"] for call in cell["OnItemDropped"]]

        self.assertEqual(method(with_fryer(copy.deepcopy(SMALL))), ["OnTap"])
        data = with_fryer(copy.deepcopy(SMALL))
        data["foods"][-2].update(kind="choppable", chopsInto="Ingredient_3")
        data["foods"].append({"type": "Ingredient_3", "name": "TestCut", "text": ["Cut", "Kesik", "مقطع"], "kind": "chopped", "emoji": "🥚"})
        data["counter"][-1]["drops"] = ["Ingredient_3"]
        self.assertEqual(method(data), ["UseTheDrop"])


class NamedFoodTest(unittest.TestCase):
    NAMES = [{"type": "BurnablePlate_8", "name": "TestDish", "text": ["Dish", "Yemek", "طبق"]}]

    def test_a_named_food_is_in_the_type_map_and_the_terms_but_has_no_template(self):
        data = copy.deepcopy(SMALL)
        data["names"] = copy.deepcopy(self.NAMES)
        k = describe.Kitchen(data, "test")
        entries = json.loads(tables.tables(k)["Data/Map09/FoodTypeMap.json"])["foodTypeEntries"]
        self.assertIn({"prefabName": "TestDish", "foodData": vocab.food("BurnablePlate_8")}, entries)
        self.assertEqual(len(entries), len(k.foods) + 1)
        self.assertEqual(shared.kitchen_terms(k)["TestDish"], ["Dish", "Yemek", "طبق"])
        self.assertFalse([path for path in items.templates(k) if "TestDish" in path])

    def test_a_named_food_is_no_food_of_the_map_and_has_a_name_and_texts_of_its_own(self):
        for change, why in [
            (lambda n: n.update(type="BurnablePlate_99"), "no food type"),
            (lambda n: n.update(type="Food_0"), "a named food is no food of the map"),
            (lambda n: n.update(name="TestFood"), "its name 'TestFood' one word of its own"),
            (lambda n: n.update(text=["Dish"]), r"BurnablePlate_8.text must be"),
        ]:
            with self.subTest(why=why):
                data = copy.deepcopy(SMALL)
                data["names"] = copy.deepcopy(self.NAMES)
                change(data["names"][0])
                with self.assertRaisesRegex(describe.DescriptionError, why):
                    describe.Kitchen(data, "test")


class ToppedFoodTest(unittest.TestCase):
    def test_a_food_with_places_keeps_them_shut_until_the_board_opens_them_and_chops_it_into_its_wrap(self):
        k = describe.Kitchen(with_topped_food(copy.deepcopy(SMALL)), "test")
        template = json.loads(items.templates(k)["Prefabs/Map09/TestFood 1.json"])
        [station] = [c for c in find(template, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual((station["slotType"], station["isCellDeactiveOnEnable"]), ("Plate_1", True))
        item = {c["type"]: c for c in find(template, "Item")["components"]}
        self.assertEqual(item["PreparedItem"]["initialFoodTypeID"], "Food_0")
        self.assertEqual(item["TapBehaviour"]["afterTapType"], "Food_1")
        [place] = find(template, "Places")["children"]
        self.assertEqual(place["components"][0]["acceptedTypeDatas"], ["Ingredient_2"])
        self.assertEqual(k.levels_of("Food_1"), 4, "the wrap follows the upgrade levels of its food")
        food = vocab.food("Food_0")
        [row] = [r for r in tables.item_rows(k, 1.0)["ItemInfos"] if r["ItemFoodType"] == food]
        self.assertEqual(row["upgradeTogetherList"], [vocab.food("Food_1")])

    def test_a_plate_for_what_the_board_makes_of_a_cooked_food_makes_sure_its_pool_exists(self):
        k = describe.Kitchen(with_topped_food(copy.deepcopy(SMALL)), "test")
        wrap_paper = {"places": [{"accepts": ["Food_1"]}, {"accepts": ["Ingredient_0"]}]}
        self.assertEqual(items.made_on_the_board(k, wrap_paper),
                         [{"type": "PrefabChangerForLocationHolder", "convertFrom": ["Food_1"], "convertTo": ["Food_1"]}])
        self.assertEqual(items.made_on_the_board(k, k.foods["Plate_0"]), [], "a plate of sources' parts needs none")

    def test_a_preparing_station_that_cooks_makes_its_food_into_cooking_places(self):
        k = describe.Kitchen(with_topped_food(copy.deepcopy(SMALL)), "test")
        food, cells = preparing_station(k, "TestGrill", "PreparedItemCell")
        self.assertEqual(food, "Food_0")
        self.assertEqual([(c["slotType"], c["acceptedFoodTypeDatas"], c["requirementForPreparations"]) for c in cells],
                         [("Cooker_0", ["Food_0"], "RequireNone")] * 2)
        plain = describe.Kitchen(with_fryer(copy.deepcopy(SMALL)), "test")
        fryer = find(json.loads(scene.scene(plain)["Scenes/Map09.json"]), "TestFryer")
        self.assertFalse([c for place in fryer["children"] for c in find(place, "Cell")["components"]
                          if c["type"] == "PreparedItemCell"], "a preparing station without 'cooks' only holds")


class MadePlateTest(unittest.TestCase):
    def test_a_preparing_station_makes_a_plate_into_its_holders_whose_own_places_take_the_slot_it_names(self):
        k = describe.Kitchen(with_made_plate(copy.deepcopy(SMALL)), "test")
        food, holders = preparing_station(k, "TestStove", "ItemHolderCell")
        self.assertEqual(food, "Plate_2")
        self.assertEqual([(c["slotType"], c["acceptedFoodTypeDatas"]) for c in holders], [("Heater", ["Plate_2"])] * 2)
        made = items.templates(k)
        self.assertEqual(sorted(p for p in made if "TestSweet" in p), [f"Prefabs/Map09/TestSweet {n}.json" for n in range(1, 5)])
        template = json.loads(made["Prefabs/Map09/TestSweet 1.json"])
        cell = find(template, "PlateCell")
        [station] = [c for c in cell["components"] if c["type"] == "PlateCell"]
        self.assertEqual((station["slotType"], station["cellType"]), ("Plate_2", "DropOnly"))
        self.assertNotIn("isCellDeactiveOnEnable", station, "the made plate's places are open where it lies")
        [item] = [c for c in find(template, "Item")["components"] if c.get("initialFoodTypeID") == "Plate_2"]
        self.assertEqual(item["type"], "SpriteChangableItem")
        self.assertEqual([c["acceptedTypeDatas"] for c in find(template, "Place0")["components"]], [["Ingredient_0"]])
class ToppingsWhereTheyLieTest(unittest.TestCase):
    def test_a_food_topped_while_it_cooks_has_its_places_open_and_is_not_chopped(self):
        k = describe.Kitchen(with_toppings_where_they_lie(copy.deepcopy(SMALL)), "test")
        template = json.loads(items.templates(k)["Prefabs/Map09/TestFood 1.json"])
        [station] = [c for c in find(template, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual((station["slotType"], station["isCellDeactiveOnEnable"]), ("Plate_1", False))
        self.assertEqual([c["type"] for c in find(template, "Item")["components"]], ["Image", "BurnableItem"])
        self.assertIsNotNone(find(template, "BurnWarning"))
        [place] = find(template, "Places")["children"]
        self.assertEqual(place["components"][0]["acceptedTypeDatas"], ["Ingredient_2"])
        grill = find(json.loads(scene.scene(k)["Scenes/Map09.json"]), "TestGrill")
        for cooking in grill["children"]:
            components = [c["type"] for c in find(cooking, "Cell")["components"]]
            self.assertIn("BurnableItemCell", components)
            self.assertEqual(components.count("DelayedPreparationCell"), 1, "the cooker waits for the topping")

    def test_a_food_topped_while_it_cooks_may_take_its_parts_as_a_plate_does(self):
        data = with_toppings_where_they_lie(copy.deepcopy(SMALL))
        data["foods"][1].update(placeSlot="Plate")
        data["foods"][0].update(plateSlot="PlateSlot_1")
        k = describe.Kitchen(data, "test")
        out = items.templates(k)
        food = json.loads(out["Prefabs/Map09/TestFood 1.json"])
        [station] = [c for c in find(food, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual((station["slotType"], station["isCellDeactiveOnEnable"]), ("Plate", False))
        plate = json.loads(out["Prefabs/Map09/TestPlate 1.json"])
        [station] = [c for c in find(plate, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual(station["slotType"], "PlateSlot_1", "only the food answers to Plate")

    def test_a_food_the_board_keeps_as_it_is_opens_its_places_there_and_is_upgraded_alone(self):
        k = describe.Kitchen(with_toppings_where_they_lie(copy.deepcopy(SMALL)), "test")
        template = json.loads(items.templates(k)["Prefabs/Map09/TestDrink 1.json"])
        [station] = [c for c in find(template, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual((station["slotType"], station["isCellDeactiveOnEnable"]), ("Plate_2", True))
        [tap] = [c for c in find(template, "Item")["components"] if c["type"] == "TapBehaviour"]
        self.assertEqual((tap["afterTapType"], tap["KeepTheSameFoodType"]), ("Drink_0", True))
        self.assertEqual(tap["OnBoardSprites"], ["Map09_TestDrinkCut1", "Map09_TestDrinkCut2"])
        [row] = [r for r in tables.item_rows(k, 1.0)["ItemInfos"] if r["ItemFoodType"] == vocab.food("Drink_0")]
        self.assertEqual(row["upgradeTogetherList"], [])
        plain = json.loads(items.templates(kitchen())["Prefabs/Map09/TestFood 1.json"])
        self.assertNotIn("KeepTheSameFoodType", json.dumps(plain), "a chop without places changes nothing")

    def test_an_ordered_part_with_toppings_is_a_group_that_fills_its_places(self):
        k = describe.Kitchen(with_toppings_where_they_lie(copy.deepcopy(SMALL)), "test")
        table = json.loads(tables.tables(k)["Data/Map09/LevelInfoList.json"])
        first, second = [c["AcceptedItems"][0] for c in table["LevelList"][0]["CustomerDatas"][:2]]
        food = vocab.food
        self.assertEqual(first["NewItemTypesEnum"], [food("Plate_0"), food("Food_0")])
        self.assertEqual(first["ExtraItemTypeGroups"], [{"ItemTypesList": [food("Food_0"), food("Ingredient_2")]}])
        self.assertEqual((second["NewItemTypesEnum"], second["ExtraItemTypeGroups"]), ([food("Drink_0")], []))
        self.assertEqual(levels.order_value(k, ["Plate_0", ["Food_0", "Ingredient_2"]]),
                         k.prices("Food_0")[0] + k.prices("Ingredient_2")[0], "a topping is paid for")


class PanTest(unittest.TestCase):
    def test_a_pans_after_place_waits_for_cooking_and_its_holders_take_it_off_the_cooker(self):
        k = describe.Kitchen(with_pan(copy.deepcopy(SMALL)), "test")
        pan = json.loads(items.templates(k)["Prefabs/Map09/TestPan 1.json"])
        [station] = [c for c in find(pan, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual(station["slotType"], "Plate_1")
        first, after = [place["components"][0] for place in find(pan, "Places")["children"]]
        self.assertEqual(first, {"type": "LocationHolder", "acceptedTypeDatas": ["Food_0"]})
        self.assertEqual(after, {"type": "LocationHolderDiffPrepared", "acceptedTypeDatas": [],
                                 "afterPrepAcceptedTypeDatas": ["Ingredient_0"]})
        plate = json.loads(items.templates(k)["Prefabs/Map09/TestPlate 1.json"])
        [station] = [c for c in find(plate, "PlateCell")["components"] if c["type"] == "PlateCell"]
        self.assertEqual(station["slotType"], "Plate")
        group = find(json.loads(scene.scene(k)["Scenes/Map09.json"]), "TestShelf")
        holders = [c for place in group["children"] for c in find(place, "Cell")["components"] if c["type"] == "ItemHolderCell"]
        self.assertEqual([(h["slotType"], h["acceptedFoodTypeDatas"]) for h in holders],
                         [("PlateSlot_0", ["BurnablePlate_0"])] * 2)
class DelayedOvenSceneTest(unittest.TestCase):
    def test_a_delayed_oven_takes_its_plate_empty_and_carries_the_marker_that_waits_for_the_full_plate(self):
        data = copy.deepcopy(SMALL)
        data["foods"].append({"type": "BurnablePlate_0", "name": "TestTray", "text": ["Tray", "Tepsi", "صينية"], "kind": "pan",
                              "emoji": "🍖", "places": [{"accepts": ["Ingredient_0"], "at": [0, 0], "size": 0.5}]})
        data["slots"].append({"slot": "Cooker_1", "name": "TestOven", "text": ["Oven", "Fırın", "فرن"], "emoji": "🔥",
                              "machines": [1, 2], "seconds": [5, 4], "coins": [0, 300], "diamonds": [0, 0]})
        data["counter"] += [{"line": "oven", "foods": ["BurnablePlate_0"], "slot": "Cooker_1", "burn": 9, "delayed": True,
                             "at": [2, 4], "places": 2},
                            {"line": "stack", "food": "BurnablePlate_0", "slot": "Cooker_1", "at": [2, 7]}]
        built = json.loads(scene.scene(describe.Kitchen(data, "test"))["Scenes/Map09.json"])
        oven = find(built, "TestOven")
        cells = [find(place, "Cell")["components"] for place in oven["children"]]
        self.assertEqual(len(cells), 2)
        for components in cells:
            [cooker] = [c for c in components if c["type"] == "BurnableItemCell"]
            self.assertEqual((cooker["requirementForPreparations"], cooker["itemBurnTime"]), ("RequireNone", 9))
            self.assertEqual([c["type"] for c in components].count("DelayedPreparationCell"), 1)
        [tap] = [c for c in find(find(built, "TestTrayStack"), "Cell")["components"] if c["type"] == "OneTapCell"]
        self.assertTrue(tap["targetSlotParent"].endswith("/TestOven"), tap["targetSlotParent"])
        grill = find(built, "TestGrill")
        for place in grill["children"]:
            self.assertNotIn("DelayedPreparationCell", [c["type"] for c in find(place, "Cell")["components"]])


class LevelsTest(unittest.TestCase):
    """The rules hold for the small kitchen and for every shipped description."""

    def kitchens(self):
        found = [kitchen()]
        for path in sorted(glob.glob(os.path.join(ROOT, "tools", "kitchens", "maps", "Map*.json"))):
            found.append(describe.load(path))
        return found

    def test_a_taught_customer_may_order_several_dishes_at_once(self):
        data = copy.deepcopy(SMALL)
        data["levels"]["taught"]["1"] = [{"dishes": [["Plate_0", "Food_0"], ["Drink_0"]]}]
        k = describe.Kitchen(data, "test")
        _, rows = levels.plan(k)[0]
        self.assertEqual(rows[0][1], [["Plate_0", "Food_0"], ["Drink_0"]])
        table = json.loads(tables.tables(k)["Data/Map09/LevelInfoList.json"])
        food = vocab.food
        self.assertEqual([i["NewItemTypesEnum"] for i in table["LevelList"][0]["CustomerDatas"][0]["AcceptedItems"]],
                         [[food("Plate_0"), food("Food_0")], [food("Drink_0")]])

    def test_the_levels_grow_and_order_only_what_is_open(self):
        for k in self.kitchens():
            with self.subTest(map=k.map):
                plan = levels.plan(k)
                self.assertEqual(len(plan), 40)
                taught = {int(level): dishes for level, dishes in k.levels.get("taught", {}).items()}
                previous_goal, previous_count = 0, 0
                for number, (goal, rows) in enumerate(plan, start=1):
                    self.assertGreaterEqual(goal, previous_goal, f"level {number}")
                    if previous_count:
                        self.assertIn(len(rows) - previous_count, (0, 1), f"level {number}")
                    previous_goal, previous_count = goal, len(rows)
                    times = [time for time, _ in rows]
                    self.assertEqual(times, sorted(set(times)), f"level {number}")
                    value = 0
                    for _, order in rows:
                        self.assertIn(len(order), (1, 2))
                        if len(order) == 2:
                            self.assertNotEqual(order[0], order[1])
                        for dish in order:
                            value += levels.order_value(k, dish)
                            for food in describe.dish_foods(dish):
                                self.assertLessEqual(k.unlock(food), number, f"level {number} orders {food}")
                    self.assertGreater(goal, 0)
                    self.assertLessEqual(goal, value, f"level {number}: the goal needs less than every order")
                    for index, dish in enumerate(taught.get(number, [])):
                        self.assertEqual(rows[index][1], describe.taught_order(dish), f"taught level {number}, customer {index + 1}")
                    firsts = [order[0] for _, order in rows]
                    for i in range(2, len(firsts)):
                        self.assertFalse(firsts[i] == firsts[i - 1] == firsts[i - 2] and
                                         len({json.dumps(d["items"]) for d in k.levels["dishes"] if d.get("from", 1) <= number}) > 1,
                                         f"level {number}: a dish three times in a row")
                self.assertLess(plan[0][0] * 5, plan[-1][0])

    def test_the_same_description_makes_the_same_levels(self):
        self.assertEqual(levels.level_table(kitchen()), levels.level_table(kitchen()))


class SharedFilesTest(unittest.TestCase):
    def test_terms_keep_other_rows_and_languages_and_add_new_keys_at_the_end(self):
        table = "Key,English,Turkish,Arabic\nHello,Hello,Merhaba,مرحبا\nTestFood,Old,Eski,قديم\n"
        rows = list(csv.reader(io.StringIO(shared.terms(table, [kitchen()]))))
        self.assertEqual(rows[1], ["Hello", "Hello", "Merhaba", "مرحبا"])
        self.assertEqual(rows[2], ["TestFood", "Food", "Yemek", "طعام"])
        self.assertIn(["Map09Name", "Name", "Name tr", "Name ar"], rows)

    def test_one_term_with_two_meanings_is_refused(self):
        other = copy.deepcopy(SMALL)
        other["map"] = 10
        other["foods"][1]["text"] = ["Other food", "Başka", "آخر"]
        with self.assertRaisesRegex(ValueError, "the term TestFood is"):
            shared.terms("Key,English,Turkish,Arabic\n", [kitchen(), describe.Kitchen(other, "other")])

    def test_the_catalogue_keeps_other_sprites_in_place_and_drops_old_ones_of_the_map(self):
        text = json.dumps({"sprites": [{"name": "White", "size": [16, 16], "shape": "rect"},
                                       {"name": "Map09_Gone", "size": [8, 8], "shape": "rect"},
                                       {"name": "Zebra", "size": [16, 16], "shape": "rect"}]})
        names = [entry["name"] for entry in json.loads(shared.catalogue(text, [kitchen()]))["sprites"]]
        self.assertEqual(names[0], "White")
        self.assertEqual(names[-1], "Zebra")
        self.assertNotIn("Map09_Gone", names)
        self.assertIn("Map09_TestFood_4", names)
        self.assertIn("Menu_Map09Picture", names)

    def test_the_map_page_of_a_described_map_opens_its_kitchen(self):
        page = {"children": [{"components": [{"type": "MapButton", "mapID": 9, "isUnderConstruction": True,
                                              "requiredExperienceLevel": 3, "mapSprite": "Menu_MapScroll"}]},
                             {"components": [{"type": "MapButton", "mapID": 12, "isUnderConstruction": True}]}]}
        out = json.loads(shared.main_menu(json.dumps(page), [kitchen()]))
        opened, other = out["children"][0]["components"][0], out["children"][1]["components"][0]
        self.assertEqual(opened, {"type": "MapButton", "mapID": 9, "isUnderConstruction": False,
                                  "mapSprite": "Menu_Map09Picture", "fullPlateSprite": "Map09_TestFood_1"})
        self.assertTrue(other["isUnderConstruction"])


class CheckTest(unittest.TestCase):
    """The generator on a small repository of its own: write, check, and what the check reports."""

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        os.makedirs(os.path.join(root, "tools", "kitchens", "maps"))
        with open(os.path.join(root, "tools", "kitchens", "maps", "Map09.json"), "w", encoding="utf-8") as f:
            json.dump(SMALL, f, ensure_ascii=False)
        for path, text in ((shared.CATALOGUE, '{"sprites": []}'), (shared.TERMS, "Key,English,Turkish,Arabic\n"),
                           (shared.MAIN_MENU, '{"name": "MainMenuCanvas"}')):
            full = os.path.join(root, "assets", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        self.root = root
        self.assets = os.path.join(root, "assets")

    def tearDown(self):
        self.dir.cleanup()

    def run_it(self, *args):
        out, err = io.StringIO(), io.StringIO()
        old = sys.stdout, sys.stderr
        sys.stdout, sys.stderr = out, err
        try:
            code = make_kitchens.main(list(args) + ["--root", self.root])
        finally:
            sys.stdout, sys.stderr = old
        return code, err.getvalue()

    def test_written_output_checks_fresh_and_a_change_or_a_stray_file_is_reported(self):
        code, err = self.run_it("--check")
        self.assertEqual(code, 1)
        self.assertIn("out of date: assets/Scenes/Map09.json", err)
        self.assertEqual(self.run_it()[0], 0)
        self.assertEqual(self.run_it("--check"), (0, ""))
        self.assertTrue(os.path.exists(os.path.join(self.assets, "Prefabs", "Map09", "TestFood 4.json")))

        with open(os.path.join(self.assets, "Data", "Map09", "LevelInfoList.json"), "a", encoding="utf-8") as f:
            f.write(" ")
        stray = os.path.join(self.assets, "Prefabs", "Map09", "Old 1.json")
        with open(stray, "w", encoding="utf-8") as f:
            f.write("{}")
        code, err = self.run_it("--check")
        self.assertEqual(code, 1)
        self.assertIn("out of date: assets/Data/Map09/LevelInfoList.json", err)
        self.assertIn("made by no description: assets/Prefabs/Map09/Old 1.json", err)
        self.run_it()
        self.assertFalse(os.path.exists(stray))
        self.assertEqual(self.run_it("--check")[0], 0)

    def test_a_broken_description_stops_the_generator_with_its_fault(self):
        with open(os.path.join(self.root, "tools", "kitchens", "maps", "Map09.json"), "w", encoding="utf-8") as f:
            f.write("{")
        code, err = self.run_it()
        self.assertEqual(code, 2)
        self.assertIn("Map09.json", err)


if __name__ == "__main__":
    unittest.main()
