"""The sprites of a kitchen for the catalogue (assets/Sprites/Catalogue.json): the map's palette
(wall, counter, accent), its backdrop, the one station frame, and every food, machine and
interior at each upgrade level, drawn from Noto Color Emoji on simple shapes."""

from .describe import PREPARING, line_foods

# The four looks of an upgrade level: wood, steel, gold, blue (as on Map 1).
LEVEL_TINTS = ["#C9B79C", "#B8C4CC", "#E3B341", "#7FB3E6"]
SIZE = [128, 128]


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def hexa(colour, alpha=None):
    text = "#" + "".join(f"{max(0, min(255, int(round(c)))):02X}" for c in colour)
    return text + (f"{alpha:02X}" if alpha is not None else "")


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return hexa(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def darker(colour, t=0.3):
    return mix(colour, "#000000", t)


def lighter(colour, t=0.3):
    return mix(colour, "#FFFFFF", t)


def sprite(name, **fields):
    entry = {"name": name}
    for key in ("shape", "color", "emoji", "emojiScale", "radius", "thickness", "border"):
        if key in fields:
            entry[key] = fields[key]
    entry["size"] = fields.get("size", SIZE)
    return entry


def disc(name, colour, emoji=None, scale=0.72):
    fields = {"shape": "circle", "color": colour}
    if emoji:
        fields.update(emoji=emoji, emojiScale=scale)
    return sprite(name, **fields)


def kitchen_sprites(k):
    p = k.prefix
    palette = k.data["palette"]
    wall, counter, accent = palette["wall"], palette["counter"], palette["accent"]
    out = [
        sprite(f"{p}_Wall", shape="rect", color=wall, size=[64, 64]),
        sprite(f"{p}_WorkTop", shape="rect", color=mix(counter, wall, 0.25), size=[64, 64]),
        sprite(f"{p}_CounterFront", shape="roundedRect", color=darker(counter, 0.35), radius=12, size=[128, 64], border=14),
        sprite(f"{p}_Frame", shape="roundedRect", color=darker(counter, 0.3), radius=26),
        sprite(f"{p}_FrameFill", shape="roundedRect", color=lighter(counter, 0.15), radius=20),
        sprite(f"{p}_Spot", shape="circle", color=lighter(counter, 0.35)),
        sprite(f"{p}_BurnRing", shape="ring", color="#D8392B", thickness=12),
        sprite(f"{p}_OrderBubble", shape="roundedRect", color="#FFFDF7", radius=24, border=28),
        sprite(f"{p}_TipSaucer", shape="circle", color=lighter(accent, 0.7)),
        sprite(f"{p}_GarbageOpen", shape="circle", color=darker(accent, 0.35), emoji="🗑️", emojiScale=0.7),
        disc(f"Menu_{p}Picture", k.data["page"]["color"], k.data["page"]["emoji"], 0.7),
    ]
    for i, shape in enumerate(k.data.get("backdrop", [])):
        name = f"{p}_Backdrop{i}"
        if "emoji" in shape:
            out.append(sprite(name, emoji=shape["emoji"]))
        else:
            fields = {"shape": shape.get("shape", "rect"), "color": shape["color"]}
            if "radius" in shape:
                fields["radius"] = shape["radius"]
            out.append(sprite(name, size=[64, 64], **fields))
    for food, entry in k.foods.items():
        out += food_sprites(k, food, entry)
    for slot, entry in k.slots.items():
        out.append(sprite(f"{p}_{entry['name']}", emoji=entry["emoji"]))
        if any(line.get("line") in PREPARING and line.get("slot") == slot for line in k.counter):
            for level in range(1, len(entry["machines"]) + 1):
                out.append(disc(f"{p}_{entry['name']}_{level}", LEVEL_TINTS[min(level, 4) - 1], entry["emoji"], 0.75))
    for entry in k.interiors:
        for level in range(1, len(entry["bonus"]) + 1):
            tint = LEVEL_TINTS[min(level, 4) - 1]
            out.append(sprite(f"{p}_{entry['name']}_{level}", shape="roundedRect", color=tint,
                              emoji=entry["emoji"], emojiScale=0.75, radius=18))
    return out


def food_sprites(k, food, entry):
    p = k.prefix
    name = entry["name"]
    kind = entry["kind"]
    colour = entry.get("color", "#E8D5B0")
    emoji = entry.get("emoji")
    out = []
    levels = range(1, k.levels_of(food) + 1)
    if kind in ("plate", "madePlate"):
        for level in levels:
            out.append(disc(f"{p}_{name}_{level}", colour, emoji, entry.get("emojiScale", 0.6)))
    elif kind in ("cooked", "burnable", "pan", "wrap"):
        out.append(disc(f"{p}_{name}Raw", lighter(colour, 0.55), entry.get("rawEmoji", emoji), 0.7))
        for level in levels:
            out.append(disc(f"{p}_{name}_{level}", mix(colour, LEVEL_TINTS[level - 1], 0.15 * (level - 1)),
                            entry.get("doneEmoji", emoji), 0.75))
        if kind in ("burnable", "pan"):
            out.append(disc(f"{p}_{name}Burned", "#2B2522", entry.get("doneEmoji", emoji), 0.6))
        if "chopsInto" in entry:
            out += cut_sprites(p, name, entry.get("doneEmoji", emoji))
        if kind == "wrap":
            out.append(disc(f"{p}_{name}Roll1", lighter(colour, 0.4), entry.get("rawEmoji", emoji), 0.6))
            out.append(disc(f"{p}_{name}Roll2", lighter(colour, 0.2), entry.get("doneEmoji", emoji), 0.6))
    else:
        for level in levels:
            out.append(disc(f"{p}_{name}_{level}", mix(colour, LEVEL_TINTS[level - 1], 0.15 * (level - 1)), emoji, 0.78))
        if kind == "choppable" or "chopsInto" in entry:
            out += cut_sprites(p, name, emoji)
    if needs_deck(k, food):
        for level in range(1, k.levels_of(food) + 1):
            out.append(disc(f"{p}_{name}Deck_{level}", LEVEL_TINTS[level - 1], entry.get("doneEmoji", emoji), 0.75))
    if any(line["line"] in ("plates", "stack") and food in line_foods(line) for line in k.counter):
        out.append(sprite(f"{p}_{name}Stack", emoji=entry.get("stackEmoji") or emoji or entry.get("rawEmoji") or "🍽️"))
    return out


def cut_sprites(p, name, emoji):
    """The two stages of a food being chopped on the board."""
    return [sprite(f"{p}_{name}Cut1", shape="roundedRect", color="#E7CFA5", emoji=emoji, emojiScale=0.62, radius=20),
            sprite(f"{p}_{name}Cut2", shape="roundedRect", color="#E7CFA5", emoji=emoji, emojiScale=0.45, radius=20)]


def rotisserie_sprites():
    """The spit's pictures, named by the rotisserie's animation (Animations/DonerMachine)."""
    return [
        disc("doner_cooking_1", "#8E3B2A", "🍖", 0.8),
        disc("doner_cooking_2", "#A5482F", "🍖", 0.82),
        disc("doner_ready", "#D9913A", "🍖", 0.85),
        disc("doner_sliceable", "#E3A84A", "🍖", 0.85),
        disc("doner_cut_1", "#E3A84A", "🔪", 0.7),
        disc("doner_cut_2", "#D9913A", "🔪", 0.6),
    ]


def needs_deck(k, food):
    line = k.line_of(food)
    return bool(line) and line["line"] == "cook"
