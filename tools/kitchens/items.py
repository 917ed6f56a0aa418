"""The templates a kitchen loads by resource path (assets/Prefabs/MapNN/...): each food at every
upgrade level ("{name} {level}"), the deck looks of its decks ("{name}Deck {level}"), the looks of
its preparing machines ("{slot name} {level}") and its interior items ("Interiors/{name} {level}")."""

import json

from .describe import PREPARING
from .pieces import FULL, piece

ORDER_SCALE = {"plate": 1.0, "pan": 1.0, "wrap": 1.0, "madePlate": 1.0}
ROLL_FRAME_RATE = 8


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def place(name, entry):
    fx, fy = entry.get("at", [0, 0])
    s = entry.get("size", 0.5)
    rect = {"anchorMin": [round(0.5 + fx - s / 2, 3), round(0.5 + fy - s / 2, 3)],
            "anchorMax": [round(0.5 + fx + s / 2, 3), round(0.5 + fy + s / 2, 3)],
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}
    if entry.get("after"):
        # A place that takes its parts only once the plate is cooked.
        holder = {"type": "LocationHolderDiffPrepared", "acceptedTypeDatas": [],
                  "afterPrepAcceptedTypeDatas": list(entry["accepts"])}
    else:
        holder = {"type": "LocationHolder", "acceptedTypeDatas": list(entry["accepts"])}
    return {"name": name, "rect": rect, "components": [holder]}


def pictures(k, food, level):
    p, name, kind = k.prefix, k.name(food), k.kind(food)
    if kind in ("plate", "madePlate"):
        ready = f"{p}_{name}_{level}"
        return {"InitialSprite": ready, "inHandSprite": ready, "readyToServeSprite": ready}
    if kind in ("cooked", "burnable", "pan", "wrap"):
        raw, done = f"{p}_{name}Raw", f"{p}_{name}_{level}"
        out = {"InitialSprite": raw, "inHandSprite": raw, "readyToServeSprite": done,
               "beforePreparedSprite": raw, "preparedSprite": done, "preparedInHandSprite": done}
        if kind in ("burnable", "pan"):
            out["burnedSprite"] = f"{p}_{name}Burned"
        return out
    ready = f"{p}_{name}_{level}"
    return {"InitialSprite": ready, "inHandSprite": ready, "readyToServeSprite": ready}


ITEM_CLASS = {
    "plate": "PlateItem", "pan": "BurnableItem", "wrap": "PreparedItem", "madePlate": "SpriteChangableItem",
    "cooked": "PreparedItem", "burnable": "BurnableItem", "ingredient": "IngredientItem", "ready": "IngredientItem",
    "choppable": "IngredientItem", "chopped": "IngredientItem", "made": "SpriteChangableItem",
    "portion": "SpriteChangableItem",
}


def burn_warning(k):
    """The warning of a burnable item on its station: a red ring that pulses while it waits to burn."""
    return {"name": "BurnWarning", "rect": {"anchorMin": [-0.08, -0.08], "anchorMax": [1.08, 1.08], "sizeDelta": [0, 0],
                                            "anchoredPosition": [0, 0]},
            "components": [{"type": "Image", "sprite": f"{k.prefix}_BurnRing", "raycastTarget": False},
                           {"type": "CookingSpriteAnimator"}]}


def made_on_the_board(k, entry):
    """A plate whose places take what the board makes of a cooked food makes sure that food's pool
    exists when it is enabled: no such item may have been made yet when an order shows it."""
    parts = sorted({part for p in entry["places"] for part in p["accepts"]
                    if k.kind(part) == "chopped" and k.kind(k.chopped_from(part)) == "cooked"})
    if not parts:
        return []
    return [{"type": "PrefabChangerForLocationHolder", "convertFrom": parts, "convertTo": parts}]


def chopping(k, entry):
    tap = {"type": "TapBehaviour", "afterTapType": entry["chopsInto"],
           "OnBoardSprites": [f"{k.prefix}_{entry['name']}Cut1", f"{k.prefix}_{entry['name']}Cut2"]}
    if k.keeps_type(entry["type"]):
        tap["KeepTheSameFoodType"] = True
    return tap


def food_template(k, food, level):
    entry = k.foods[food]
    kind = entry["kind"]
    name = f"{entry['name']} {level}"
    pics = pictures(k, food, level)
    item = {"type": ITEM_CLASS[kind], "initialFoodTypeID": food, "inOrderScale": ORDER_SCALE.get(kind, 1.1)}
    if kind != "plate":
        item.update(pics)
    if kind in ("plate", "pan", "wrap", "madePlate"):
        station = {"type": "RollablePlateCell" if kind == "wrap" else "PlateCell", "slotType": entry.get("plateSlot", "Plate"),
                   "cellType": "DropOnly"}
        if kind == "wrap":
            station.update(frameRate=ROLL_FRAME_RATE,
                           rollFrames=[f"{k.prefix}_{entry['name']}Roll1", f"{k.prefix}_{entry['name']}Roll2"])
        places = [place(f"Place{i}", p) for i, p in enumerate(entry["places"])]
        overlays = [burn_warning(k)] if kind == "pan" else []
        return piece("plate", name=name, sprite=pics["InitialSprite"], station=station, item=item, places=places,
                     overlays=overlays, extra=made_on_the_board(k, entry))
    if "places" in entry:
        # A food that carries places for toppings: they stay shut until the food lies on the tap
        # board, which opens them and chops the food once they are filled; a food topped while it
        # lies on its cooker has them open from the start (the cooker starts once they are filled)
        # and is not chopped.
        item.update(pics)
        opened = bool(entry.get("openWhileCooking"))
        station = {"type": "PlateCell", "slotType": entry["placeSlot"], "cellType": "DropOnly",
                   "isCellDeactiveOnEnable": not opened}
        places = [place(f"Place{i}", p) for i, p in enumerate(entry["places"])]
        return piece("plate", name=name, sprite=pics["InitialSprite"], station=station, item=item, places=places,
                     overlays=[burn_warning(k)] if kind == "burnable" else [], extra=[] if opened else [chopping(k, entry)])
    extra = []
    if kind == "choppable":
        extra.append(chopping(k, entry))
    overlays = [burn_warning(k)] if kind == "burnable" else []
    return piece("item", name=name, sprite=pics["InitialSprite"], item=item, extra=extra, overlays=overlays)


def look(name, sprite, size):
    return piece("look", name=name, size=size,
                 components=[{"type": "Image", "sprite": sprite, "raycastTarget": False}], children=[])


def templates(k):
    """Every template of the map: resource path (below assets/) to its text."""
    folder = f"Prefabs/{k.prefix}"
    out = {}
    for food, entry in k.foods.items():
        for level in range(1, k.levels_of(food) + 1):
            out[f"{folder}/{entry['name']} {level}.json"] = dump(food_template(k, food, level))
            line = k.line_of(food)
            if line and line["line"] == "cook":
                deck = f"{entry['name']}Deck {level}"
                out[f"{folder}/{deck}.json"] = dump(look(deck, f"{k.prefix}_{entry['name']}Deck_{level}", [130, 130]))
    for slot, entry in k.slots.items():
        if any(line.get("line") in PREPARING and line.get("slot") == slot for line in k.counter):
            for level in range(1, len(entry["machines"]) + 1):
                name = f"{entry['name']} {level}"
                out[f"{folder}/{name}.json"] = dump(look(name, f"{k.prefix}_{entry['name']}_{level}", [130, 130]))
    for entry in k.interiors:
        for level in range(1, len(entry["bonus"]) + 1):
            name = f"{entry['name']} {level}"
            interior = piece("look", name=name, size=[160, 160], components=[], children=[
                {"name": "Look", "rect": FULL,
                 "components": [{"type": "Image", "sprite": f"{k.prefix}_{entry['name']}_{level}", "raycastTarget": False}]}])
            out[f"{folder}/Interiors/{name}.json"] = dump(interior)
    return out
