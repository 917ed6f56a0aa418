"""The kitchen vocabulary as the content tables store it: food kinds, slot types and interior
types by number, and food types written as text ("Food_0")."""

KINDS = ["Plate", "Drink", "Food", "Ingredient", "Garbage", "SideFood", "ReadyToServe", "BurnablePlate", "Tap"]

SLOTS = {
    "None": 0, "DrinkMachine": 1, "Cooker_0": 2, "PlateSlot": 3, "IngredientSlot": 4, "FoodDeck": 5,
    "Fryer": 6, "Cooker_1": 7, "Heater": 8, "PlateSlot_1": 9, "TapBoard_0": 10, "Garbage": 11,
    "Customer": 12, "Plate": 13, "OneTapCell": 14, "PlateSlot_2": 15, "PlateSlot_0": 16, "Fryer_1": 17,
    "Plate_1": 18, "Plate_2": 19, "Fryer_0": 20, "Fryer_2": 21,
}

INTERIORS = {"None": 0}
for _i, _family in enumerate(["CustomerTime", "LevelTime", "TipAmount"]):
    for _v in range(5):
        INTERIORS[f"{_family}_{_v}"] = 1 + _i * 5 + _v


class VocabError(Exception):
    pass


def food(text):
    """{"foodTypePart1": kind, "foodTypePart2": variant} of a text such as "Food_0"."""
    kind, _, variant = text.partition("_")
    if kind not in KINDS or not variant.isdigit() or not 0 <= int(variant) <= 9:
        raise VocabError(f"'{text}' is no food type (a kind of {', '.join(KINDS)}, '_' and a digit)")
    return {"foodTypePart1": KINDS.index(kind), "foodTypePart2": int(variant)}


def kind_of(text):
    return text.partition("_")[0]


def slot(name):
    if name not in SLOTS:
        raise VocabError(f"'{name}' is no slot type")
    return SLOTS[name]


def interior(name):
    if name not in INTERIORS or name == "None":
        raise VocabError(f"'{name}' is no interior type")
    return INTERIORS[name]
