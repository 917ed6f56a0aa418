"""A kitchen's level scene (assets/Scenes/MapNN.json) from its description and the shared pieces:
the dining room (backdrop, decor, seats with their order bubbles, tip spots, the customers' ways
in), the counter with the stations of each line on the grid of 130 px cells, and the shared
head-up display and menus.

The grid: columns 146 px apart from x = -803 (twelve across), rows 150 px apart from y = -95
(three down), below the counter strip and above the 24 px safe margin of the screen."""

import json

from . import vocab
from .describe import line_foods
from .pieces import FULL, piece

COUNTER = "Kitchen/KitchenCanvas/Counter"
SEAT_Y = 200


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def cell_at(row, col):
    return [-803 + col * 146, -95 - row * 150]


def rect(at, size):
    return {"anchoredPosition": list(at), "sizeDelta": list(size)}


def image(name, sprite, at, size, alpha=None):
    component = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    if alpha is not None:
        component["color"] = [1, 1, 1, alpha]
    return {"name": name, "rect": rect(at, size), "components": [component]}


def place_cell(kind, slot, foods):
    """The cell of a place a food is dragged onto and off again."""
    return {"type": kind, "slotType": slot, "cellType": "DragAndDrop", "acceptedFoodTypeDatas": foods}


def cooker_cell(line, slot, foods, requirement):
    """The cell of a cooking place: it burns what stays too long when the line gives a burn time."""
    cell = place_cell("BurnableItemCell" if "burn" in line else "PreparedItemCell", slot, foods)
    cell["requirementForPreparations"] = requirement
    if "burn" in line:
        cell["itemBurnTime"] = line["burn"]
    return cell


class Scene:
    def __init__(self, k):
        self.k = k
        self.p = k.prefix
        self.groups = {}  # slot -> path of the group of that slot, once built

    # -- the dining room -----------------------------------------------------------------------

    def seat_positions(self):
        n = self.k.data.get("seats", 3)
        pitch = 1000 / (n - 1) if n > 1 else 0
        if n == 4:
            pitch = 440
        start = -pitch * (n - 1) / 2
        return [round(start + i * pitch) for i in range(n)]

    def stool(self):
        for entry in self.k.interiors:
            if entry.get("use") == "stool":
                return f"{self.p}_{entry['name']}_1"
        return "White"

    def seats_and_tips(self):
        seats, tips = [], []
        for i, x in enumerate(self.seat_positions()):
            tip = f"Kitchen/KitchenCanvas/Tips/Tip_{i}"
            seats.append(piece("seat", name=f"Seat_{i}", at=[x, SEAT_Y], tip=tip, prefix=self.p, stool=self.stool()))
            tips.append(piece("tip", name=f"Tip_{i}", at=[x - 180, 60], prefix=self.p))
        return seats, tips

    def backdrop(self):
        out = []
        for i, shape in enumerate(self.k.data.get("backdrop", [])):
            size = shape["size"] if isinstance(shape["size"], list) else [shape["size"], shape["size"]]
            out.append(image(f"Backdrop{i}", f"{self.p}_Backdrop{i}", shape["at"], size, shape.get("alpha")))
        return out

    def decor(self):
        out = []
        for entry in self.k.interiors:
            use = entry.get("use")
            if isinstance(use, dict):
                out.append(image(entry["name"], f"{self.p}_{entry['name']}_1", use["at"], use["size"]))
        for i, extra in enumerate(self.k.data.get("decor", [])):
            out.append(image(extra.get("name", f"Decor{i}"), extra["sprite"], extra["at"], extra["size"]))
        return out

    # -- the counter ---------------------------------------------------------------------------

    def station(self, picture, cell, marker=False, extra=()):
        return piece("station", prefix=self.p, picture=picture, cell=([cell] if cell else []) + list(extra),
                     marker=[{"type": "UpgradableImage"}] if marker else [])

    def lock(self, picture):
        return piece("lock", prefix=self.p, picture=picture)

    def single(self, name, at, picture, cell, marker=False):
        return piece("single", name=name, at=at, station=self.station(picture, cell, marker))

    def group(self, name, slot, at, count, picture, cell, extra=None):
        entry = self.k.slots[slot]
        places = []
        for i in range(count):
            position = [at[0] + i * 146, at[1]]
            places.append(piece("place", name=f"{name}_{i}", at=position, lock=self.lock(picture),
                                station=self.station(picture, dict(cell), extra=extra or ())))
        component = {"type": "SlotUpgrader", "slotType": vocab.slot(slot), "slotSprite": f"{self.p}_{entry['name']}"}
        group = {"name": name, "rect": FULL, "components": [component], "children": places}
        return group, [(p["rect"]["anchoredPosition"], picture) for p in places]

    def line(self, line, base):
        """The objects of one counter line and the cells they take (position, picture)."""
        k, p = self.k, self.p
        kind = line["line"]
        row, col = line["at"]
        at = cell_at(row, col)
        foods = line_foods(line)
        objects, cells = [], []

        def next_at(i):
            return [at[0] + i * 146, at[1]]

        if kind == "garbage":
            return [piece("garbage", at=at, prefix=p)], []
        if kind == "source":
            food = foods[0]
            # A source of pans shows them raw, as they are taken.
            picture = f"{p}_{k.name(food)}{'Raw' if k.kind(food) == 'pan' else '_1'}"
            cell = {"type": "IngredientCell", "foodTypeID": food, "cellType": "UnlimitedSource", "slotType": "IngredientSlot"}
            return [self.single(f"{k.name(food)}Source", at, picture, cell)], [(at, picture)]
        if kind == "board":
            slot = line["slot"]
            picture = f"{p}_{k.slots[slot]['name']}"
            for i in range(line.get("places", 1)):
                cell = {"type": "TapBoardCell", "slotType": slot, "cellType": "DragAndDrop",
                        "acceptedFoodTypeDatas": foods, "upgradeImage": picture}
                objects.append(self.single(f"{k.slots[slot]['name']}_{i}", next_at(i), picture, cell))
                cells.append((next_at(i), picture))
            return objects, cells

        slot = line["slot"]
        group_name = k.slots[slot]["name"]
        if kind == "stack":
            # A tap station that fills the holders of a group built by an earlier line.
            food = foods[0]
            picture = f"{p}_{k.name(food)}Stack"
            if slot not in self.groups:
                raise ValueError(f"{k.source}: the stack of {food} fills {slot}, whose group no earlier line builds")
            cell = {"type": "OneTapCell", "foodTypeID": food, "targetSlotParent": self.groups[slot]}
            return [self.single(f"{k.name(food)}Stack", at, picture, cell)], [(at, picture)]
        group_path = f"{base}/{group_name}"
        self.groups[slot] = group_path
        machine = f"{p}_{group_name}"
        count = line.get("places", 3)

        def one_tap(name, picture, cell_type, food):
            # The station's one tap place, first on the line, that fills the group's places.
            cell = {"type": cell_type, "foodTypeID": food, "targetSlotParent": group_path}
            objects.append(self.single(name, at, picture, cell, marker=True))
            cells.append((at, picture))

        if kind == "plates":
            taps = 0
            for food in foods:
                picture = f"{p}_{k.name(food)}Stack"
                cell = {"type": "OneTapCell", "foodTypeID": food, "targetSlotParent": group_path}
                objects.append(self.single(f"{k.name(food)}Stack", next_at(taps), picture, cell))
                cells.append((next_at(taps), picture))
                taps += 1
            holder = place_cell(line.get("holder", "ItemHolderCell"), line.get("cellSlot", slot), line.get("accepts", foods))
            group, places = self.group(group_name, slot, next_at(taps), count, f"{p}_Spot", holder)
        elif kind == "holders":
            # Places to set a plate down on, which no stack fills: a cooked plate is carried
            # here from its cooker to take the parts that go on after cooking.
            holder = place_cell("ItemHolderCell", slot, line["accepts"])
            group, places = self.group(group_name, slot, at, count, f"{p}_Spot", holder)
        elif kind == "cook":
            food = foods[0]
            one_tap(f"{k.name(food)}Deck", f"{p}_{k.name(food)}Deck_1", "DeckUpgradableOneTapCell", food)
            cooker = cooker_cell(line, slot, [food], "RequireNone")
            # A delayed cooker starts once the places the food carries are filled.
            delayed = [{"type": "DelayedPreparationCell"}] if line.get("delayed") else None
            group, places = self.group(group_name, slot, next_at(1), count, machine, cooker, extra=delayed)
        elif kind == "oven":
            # A delayed oven takes its plate empty (from a stack that fills it) and starts once
            # every place of the plate is filled.
            delayed = [{"type": "DelayedPreparationCell"}] if line.get("delayed") else None
            cooker = cooker_cell(line, slot, foods, line.get("requirement", "RequireNone" if delayed else "RequireAllLocations"))
            group, places = self.group(group_name, slot, at, count, machine, cooker, extra=delayed)
        elif kind == "prepare":
            food = foods[0]
            one_tap(f"{group_name}Tap", f"{p}_{group_name}_1", "SlotPreparedOneTapCell", food)
            if line.get("cooks"):
                # What the machine makes is then cooked in its places.
                holder = cooker_cell(line, line.get("cellSlot", slot), [food], "RequireNone")
            else:
                holder = place_cell("ItemHolderCell", line.get("cellSlot", slot), [food])
            group, places = self.group(group_name, slot, next_at(1), count, f"{p}_Spot", holder)
        elif kind == "fryer":
            # A drop station that keeps nothing: what is dropped in starts the machine's
            # countdown (its tap cell lies under the picture, out of the pointer's reach), which
            # then fills the holders with the fried food.
            food = foods[0]
            name = f"{group_name}Drop"
            tap = {"type": "SlotPreparedOneTapCell", "foodTypeID": food, "targetSlotParent": group_path}
            # A piece that comes from a source goes back there; one made at another station (a
            # chopped piece from the board) is used up by the machine.
            fed = any(self.k.kind(f) == "chopped" for f in line["drops"])
            drop = {"type": "ItemHolderCell", "slotType": slot, "cellType": "DropOnly", "PlaceItemEnabled": False,
                    "acceptedFoodTypeDatas": line["drops"],
                    "OnItemDropped": [{"target": f"{base}/{name}/Cell/Picture", "component": "SlotPreparedOneTapCell",
                                       "method": "UseTheDrop" if fed else "OnTap"}]}
            station = self.station(f"{p}_{group_name}_1", drop, marker=True)
            station["children"][1]["components"].append(tap)
            objects.append(piece("single", name=name, at=at, station=station))
            cells.append((at, f"{p}_{group_name}_1"))
            holder = place_cell("ItemHolderCell", line.get("cellSlot", slot), [food])
            group, places = self.group(group_name, slot, next_at(1), count, f"{p}_Spot", holder)
        elif kind == "rotisserie":
            food = foods[0]
            objects.append(self.rotisserie(food, at, base, group_path))
            cells.append((at, "doner_cooking_1"))
            holder = place_cell("ItemHolderCell", line.get("cellSlot", "PlateSlot_0"), [food])
            group, places = self.group(group_name, slot, next_at(1), count, f"{p}_Spot", holder)
        else:
            raise ValueError(kind)
        objects.append(group)
        cells += places
        return objects, cells

    def rotisserie(self, food, at, base, group_path):
        root = f"{base}/{self.k.name(food)}Spit/Cell"
        cell = self.station("doner_cooking_1", None)
        cell["components"] += [
            {"type": "DonerMachine", "foodTypeID": food, "targetSlotParent": group_path,
             "DonerAnimator": root + "/Spit", "FireAnimator": root + "/Fire",
             "FireUpgradeSlots": [{"UpgradeIndex": 2, "Slot": root + "/Flames"}]},
            {"type": "SwipeListener",
             "OnSwipeLeft": [{"target": root, "component": "DonerMachine", "method": "OnSwipeTurn"}],
             "OnSwipeDown": [{"target": root, "component": "DonerMachine", "method": "OnSwipeCut"}]},
        ]
        spit = cell["children"][1]
        spit["name"] = "Spit"
        spit["components"].append({"type": "Animator", "controller": "Animations/DonerMachine"})
        cell["children"].append({"name": "Fire", "rect": rect([0, -44], [60, 40]), "components": [
            {"type": "Image", "sprite": "Fire", "raycastTarget": False}, {"type": "Animator", "controller": "Animations/DonerFire"}]})
        cell["children"].append({"name": "Flames", "active": False, "rect": rect([-44, -44], [36, 36]), "components": [
            {"type": "Image", "sprite": "Fire", "raycastTarget": False}]})
        return {"name": f"{self.k.name(food)}Spit", "rect": rect(at, [130, 130]), "children": [cell]}

    def counter(self):
        k = self.k
        out = [image("WorkTop", f"{self.p}_WorkTop", [0, -280], [1920, 520])]
        for line in k.counter:
            foods = line_foods(line)
            opens = max([k.unlock(f) for f in foods] + [line.get("unlock", 1)])
            if opens <= 1:
                objects, _ = self.line(line, COUNTER)
                out += objects
                continue
            opener = line.get("openedBy", foods[0] if foods else None)
            corner = f"{k.name(opener)}Corner"
            objects, cells = self.line(line, f"{COUNTER}/{corner}/Stations")
            locks = []
            for i, (at, picture) in enumerate(cells):
                locks.append({"name": f"Lock_{i}", "rect": rect(at, [130, 130]), "children": [self.lock(picture)]})
            out.append(piece("unlock", name=corner, food=opener, locks=locks, stations=objects))
        return out

    def build(self):
        seats, tips = self.seats_and_tips()
        areas = [piece("customerArea", name="CustomerAreaWest", at=[-1180, SEAT_Y]),
                 piece("customerArea", name="CustomerAreaEast", at=[1180, SEAT_Y])]
        return piece("kitchen", map=self.k.map, prefix=self.p, backdrop=self.backdrop(), decor=self.decor(),
                     areas=areas, seats=seats, tips=tips, counter=self.counter())


def scene(k):
    return {f"Scenes/{k.prefix}.json": dump(Scene(k).build())}
