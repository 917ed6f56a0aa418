"""A kitchen's description (tools/kitchens/maps/MapNN.json): what it serves, its stations and where
they stand, its upgrades and how its levels grow. This module reads one and checks it before
anything is made from it; every fault names the map and the entry."""

import json

from . import vocab

# What each kind of food is made of, and where it comes from.
KINDS = {
    "plate":     "a plate from a plate stack; parts are dropped into its places",
    "pan":       "a plate that is cooked (and can burn) on a cooker once its parts lie in it; its places marked 'after' take their parts once it is cooked",
    "wrap":      "a flat bread with places, rolled by a swipe once every place is filled",
    "cooked":    "made by a deck into a cooking station, served or plated when cooked",
    "burnable":  "as cooked, but burns when left on its station",
    "ingredient": "taken from a source and dropped on a plate",
    "ready":     "taken from a source and served as it is",
    "made":      "made by a preparing tap station into its holders (a fryer makes it when a food is dropped in)",
    "madePlate": "made by a preparing tap station, with places of its own for toppings",
    "choppable": "taken from a source and chopped on the tap board into another food",
    "chopped":   "what the tap board makes of a choppable food, or of a cooked food with 'chopsInto' once the "
                 "toppings lie in the places it carries ('places' under its 'placeSlot')",
    # A food that carries places (not a plate): a burnable one with 'openWhileCooking' takes its
    # toppings on the cooker of a delayed cook line, which starts once they lie there; a cooked or
    # made one whose 'chopsInto' is itself is tapped on the board once its toppings lie there, and
    # keeps its food type.
    "portion":   "cut from the rotisserie into its holders",
}
PLATED = {"plate", "pan", "wrap", "madePlate"}
TOPPING_SLOTS = ("Plate_1", "Plate_2")  # the places a food carries for the toppings put on it on the board
# A food topped where it cooks may also take its parts as a plate does (its places then answer
# to `Plate`, and the map's plate takes another slot type).
COOKER_TOPPING_SLOTS = ("Plate",) + TOPPING_SLOTS
LINES = {"plates", "stack", "cook", "oven", "prepare", "fryer", "source", "board", "rotisserie", "garbage", "holders"}
PREPARING = {"prepare", "fryer"}  # lines whose machine counts down and then fills its holders
LEVELS = 4  # upgrade levels of an upgradable food
LANGUAGES = ["English", "Turkish", "Arabic"]  # the columns of the term table, in the order of a "text"


class DescriptionError(Exception):
    pass


class Kitchen:
    """One map's description, checked; the raw entries keep their keys."""

    def __init__(self, data, source):
        self.source = source
        self.data = data
        self.map = data.get("map")
        if not isinstance(self.map, int) or not 1 <= self.map <= 21:
            self.fail("'map' must be a map number from 1 to 21")
        self.prefix = f"Map{self.map:02d}"
        self.foods = {}
        for entry in data.get("foods", []):
            self.foods[self.need(entry, "type", "a food")] = entry
        self.slots = {}
        for entry in data.get("slots", []):
            self.slots[self.need(entry, "slot", "a slot")] = entry
        # Food types that only the tutor's sentences name (a dish by its name): a name and its
        # texts, no station and no template.
        self.named = {}
        for entry in data.get("names", []):
            self.named[self.need(entry, "type", "a name")] = entry
        self.interiors = data.get("interiors", [])
        self.counter = data.get("counter", [])
        self.levels = data.get("levels", {})
        self.check()

    def fail(self, why):
        raise DescriptionError(f"{self.source}: {why}")

    def need(self, entry, key, what):
        if not isinstance(entry, dict) or key not in entry:
            self.fail(f"{what} needs '{key}': {json.dumps(entry, ensure_ascii=False)[:120]}")
        return entry[key]

    # -- reading -------------------------------------------------------------------------------

    def name(self, food):
        return self.foods[food]["name"]

    def kind(self, food):
        return self.foods[food]["kind"]

    def unlock(self, food):
        return self.foods[food].get("unlock", 1)

    def upgradable(self, food):
        """Foods with a price of their own have four upgrade levels; plates and the like one."""
        return "price" in self.foods[food] and self.kind(food) != "chopped"

    def levels_of(self, food):
        entry = self.foods[food]
        if self.kind(food) == "chopped":
            return LEVELS if "price" in self.foods[self.chopped_from(food)] else 1
        return LEVELS if "price" in entry else 1

    def chopped_from(self, food):
        for other, entry in self.foods.items():
            if entry.get("chopsInto") == food:
                return other
        self.fail(f"the chopped food {food} is made from no choppable food")

    def prices(self, food):
        """Sale price at each upgrade level: entry L-1 is the price at level L."""
        entry = self.foods[food]
        if self.kind(food) == "chopped":
            return self.prices(self.chopped_from(food))
        if "price" not in entry:
            return [0]
        base = entry["price"] * self.price_scale()
        return [round(base), round(base * 1.2), round(base * 1.4), round(base * 1.65)]

    def price_scale(self):
        """Later maps pay more for a dish, as they cost more to open: 30 % more a map after the first."""
        return self.data.get("priceScale", 1.0 + 0.3 * (self.map - 1))

    def line_of(self, food):
        for line in self.counter:
            if food in line_foods(line):
                return line
        return None

    # -- checking ------------------------------------------------------------------------------

    def check(self):
        for key in ("Name", "MainFood", "MainFoodInfo", "Slogan"):
            self.text(self.data.get("texts", {}).get(key), f"texts.{key}")
        for food, entry in self.foods.items():
            try:
                vocab.food(food)
            except vocab.VocabError as e:
                self.fail(str(e))
            if entry.get("kind") not in KINDS:
                self.fail(f"{food}: 'kind' must be one of {', '.join(KINDS)}")
        names = set()
        for food, entry in self.foods.items():
            name = self.need(entry, "name", food)
            if name in names or not name.isidentifier():
                self.fail(f"{food}: the name '{name}' is taken or is not one word")
            names.add(name)
            self.text(entry.get("text"), f"{food}.text")
            if entry["kind"] in PLATED:
                if "plateSlot" in entry:  # the slot type of the plate's own drop station
                    try:
                        vocab.slot(entry["plateSlot"])
                    except vocab.VocabError as e:
                        self.fail(f"{food}: {e}")
                for place in self.need(entry, "places", food):
                    if place.get("after") and entry["kind"] != "pan":
                        self.fail(f"a place of {food} waits for cooking, but only a pan is cooked with its places")
                    for part in self.need(place, "accepts", f"a place of {food}"):
                        if part not in self.foods:
                            self.fail(f"a place of {food} takes {part}, which the map does not serve")
            if "places" in entry and entry["kind"] not in PLATED:
                topped = (entry["kind"] == "cooked" and "chopsInto" in entry) or (
                    entry["kind"] == "burnable" and entry.get("openWhileCooking"))
                kept = entry["kind"] in ("cooked", "made") and entry.get("chopsInto") == food
                if not (topped or kept) or (entry.get("openWhileCooking") and "chopsInto" in entry):
                    self.fail(f"{food}: only a plate or a cooked food chopped on the board or topped while it cooks, "
                              f"or a food the board keeps as it is, has 'places'")
                slots = COOKER_TOPPING_SLOTS if entry.get("openWhileCooking") else TOPPING_SLOTS
                if entry.get("placeSlot") not in slots:
                    self.fail(f"{food}: the places of a food take a 'placeSlot' of {', '.join(slots)}")
                for place in entry["places"]:
                    for part in self.need(place, "accepts", f"a place of {food}"):
                        if part not in self.foods:
                            self.fail(f"a place of {food} takes {part}, which the map does not serve")
            choppable = entry["kind"] == "choppable" or (entry["kind"] == "cooked" and "chopsInto" in entry)
            if choppable and not self.keeps_type(food) and self.foods.get(entry.get("chopsInto"), {}).get("kind") != "chopped":
                self.fail(f"{food} chops into '{entry.get('chopsInto')}', which is no chopped food of the map")
            if entry["kind"] != "chopped" and entry["kind"] not in PLATED and "price" not in entry:
                self.fail(f"{food} needs a 'price'")
        for food, entry in self.named.items():
            try:
                vocab.food(food)
            except vocab.VocabError as e:
                self.fail(str(e))
            name = self.need(entry, "name", food)
            if food in self.foods or name in names or not name.isidentifier():
                self.fail(f"{food}: a named food is no food of the map, and its name '{name}' one word of its own")
            names.add(name)
            self.text(entry.get("text"), f"{food}.text")
        if self.data.get("mainFood") not in self.foods:
            self.fail("'mainFood' names no food of the map")
        for name, entry in self.slots.items():
            vocab.slot(name)
            self.need(entry, "name", name)
            self.text(entry.get("text"), f"{name}.text")
            lists = [entry.get(k) for k in ("machines", "seconds", "coins", "diamonds")]
            if any(not isinstance(v, list) for v in lists) or len({len(v) for v in lists}) != 1:
                self.fail(f"slot {name}: machines, seconds, coins and diamonds must be lists of one length")
        for entry in self.interiors:
            vocab.interior(self.need(entry, "type", "an interior"))
            self.text(entry.get("text"), f"{entry['type']}.text")
        served = set()
        for line in self.counter:
            kind = self.need(line, "line", "a counter line")
            if kind not in LINES:
                self.fail(f"a counter line is '{kind}'; lines are {', '.join(sorted(LINES))}")
            self.need(line, "at", f"the {kind} line")
            for food in line_foods(line):
                if food not in self.foods:
                    self.fail(f"the {kind} line serves {food}, which the map does not list")
                served.add(food)
            if kind == "fryer":
                drops = line.get("drops")
                if not drops or any(food not in self.foods for food in drops):
                    self.fail("the fryer line needs 'drops', foods of the map that are dropped into it")
            if kind == "holders":
                accepts = line.get("accepts")
                if not accepts or any(self.foods.get(food, {}).get("kind") not in PLATED for food in accepts):
                    self.fail("the holders line needs 'accepts', plates of the map that are set down on it")
            if "slot" in line and line["slot"] not in self.slots:
                self.fail(f"the {kind} line uses the slot {line['slot']}, which the map does not list")
        for food, entry in self.foods.items():
            if food not in served and entry["kind"] not in ("chopped",):
                self.fail(f"no station of the counter makes or holds {food}")
            line = self.line_of(food) or {}
            if entry.get("openWhileCooking") and not (line.get("line") == "cook" and line.get("delayed") and "burn" in line):
                self.fail(f"{food} takes its toppings while it cooks: a cook line with 'delayed' and 'burn' makes it")
        for dish in self.levels.get("dishes", []):
            self.check_toppings(self.need(dish, "items", "a dish"))
            for food in dish_foods(dish["items"]):
                if food not in self.foods:
                    self.fail(f"a dish holds {food}, which the map does not serve")
                if self.unlock(food) > dish.get("from", 1):
                    self.fail(f"a dish from level {dish.get('from', 1)} holds {food}, open from level {self.unlock(food)}")
        for level, orders in self.levels.get("taught", {}).items():
            for entry in orders:
                if isinstance(entry, dict) and not (isinstance(entry.get("dishes"), list) and entry["dishes"]):
                    self.fail(f"taught level {level}: a customer's order of several dishes is {{\"dishes\": [dish, ...]}}")
                for dish in taught_order(entry):
                    self.check_toppings(dish)
                    for food in dish_foods(dish):
                        if food not in self.foods or self.unlock(food) > int(level):
                            self.fail(f"taught level {level} orders {food} before the map serves it")

    def keeps_type(self, food):
        """The board taps the food and leaves it what it was (its toppings now in it)."""
        return self.foods[food].get("chopsInto") == food

    def check_toppings(self, items):
        """A part given as a list, [food, topping...], is a food of the dish with toppings in its own places."""
        if items and isinstance(items[0], list):
            self.fail(f"a dish begins with its plate or food, not a list: {items}")
        for part in items[1:]:
            if not isinstance(part, list):
                continue
            food, toppings = part[0], part[1:]
            takes = [t for place in self.foods.get(food, {}).get("places", []) for t in place["accepts"]]
            if self.foods.get(food, {}).get("kind") in PLATED or not toppings or any(t not in takes for t in toppings):
                self.fail(f"a dish puts {toppings} on {food}, whose own places do not take them")

    def text(self, value, where):
        if not (isinstance(value, list) and len(value) == len(LANGUAGES) and all(isinstance(v, str) and v for v in value)):
            self.fail(f"{where} must be [{', '.join(LANGUAGES)}]")


def taught_order(entry):
    """The dishes one customer of a taught level orders: a dish, or {"dishes": [dish, ...]} for a
    customer who orders several at once."""
    return list(entry["dishes"]) if isinstance(entry, dict) else [entry]


def dish_foods(items):
    """Every food of a dish, its parts' toppings too."""
    out = []
    for part in items:
        out += part if isinstance(part, list) else [part]
    return out


def line_foods(line):
    if "foods" in line:
        return list(line["foods"])
    if "food" in line:
        return [line["food"]]
    return []


def load(path):
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise DescriptionError(f"{path}: {e}")
    return Kitchen(data, path)
