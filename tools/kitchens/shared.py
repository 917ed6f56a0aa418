"""The files the kitchens share with the rest of the game, which the generator only fills in:
the sprite catalogue, the translation terms and the map pages of the main menu. Entries that
belong to no described kitchen are kept as they are, where they are."""

import csv
import io
import json

from . import art
from .describe import LANGUAGES

CATALOGUE = "Sprites/Catalogue.json"
TERMS = "Localization/Terms.csv"
MAIN_MENU = "Prefabs/Menus/MainMenuCanvas.json"


def catalogue(text, kitchens):
    """The catalogue with every sprite of the kitchens, their block where it stood before (or at
    the end), and the rotisserie's pictures once when a kitchen has one. The sprites named after a
    described map ("MapNN_...", "Menu_MapNNPicture") are the generator's: those it no longer
    makes leave the catalogue."""
    data = json.loads(text)
    made = []
    for k in kitchens:
        made += art.kitchen_sprites(k)
    if any(line.get("line") == "rotisserie" for k in kitchens for line in k.counter):
        made += art.rotisserie_sprites()
    names = {entry["name"] for entry in made}
    if len(names) != len(made):
        seen, twice = set(), set()
        for entry in made:
            (twice if entry["name"] in seen else seen).add(entry["name"])
        raise ValueError("sprites made twice: " + ", ".join(sorted(twice)))
    owned = tuple(f"{k.prefix}_" for k in kitchens) + tuple(f"Menu_{k.prefix}Picture" for k in kitchens)
    kept, at = [], None
    for entry in data["sprites"]:
        if entry["name"] in names or entry["name"].startswith(owned):
            if at is None:
                at = len(kept)
            continue
        kept.append(entry)
    if at is None:
        at = len(kept)
    sprites = kept[:at] + made + kept[at:]
    return '{\n  "sprites": [\n' + ",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in sprites) + "\n  ]\n}\n"


def kitchen_terms(k):
    """Key to its translations (describe.LANGUAGES): the map's texts and the name of every food,
    machine and interior item."""
    out = {}
    for key, value in k.data["texts"].items():
        out[f"{k.prefix}{key}"] = value
    for entry in list(k.foods.values()) + list(k.named.values()):
        out[entry["name"]] = entry["text"]
    for entry in k.slots.values():
        out[entry["name"]] = entry["text"]
    for entry in k.interiors:
        out[entry["name"]] = entry["text"]
    return out


def terms(text, kitchens):
    """The term table with the kitchens' terms: a key already listed keeps its place (and any
    language the kitchens do not give); a new key is added at the end. One key named twice must
    mean the same."""
    wanted = {}
    for k in kitchens:
        for key, value in kitchen_terms(k).items():
            if key in wanted and wanted[key] != tuple(value):
                raise ValueError(f"the term {key} is {wanted[key]} and {tuple(value)}")
            wanted[key] = tuple(value)
    rows = list(csv.reader(io.StringIO(text)))
    header = rows[0]
    columns = [header.index(language) for language in LANGUAGES]
    done = set()
    for row in rows[1:]:
        if row and row[0] in wanted:
            row += [""] * (len(header) - len(row))
            for column, value in zip(columns, wanted[row[0]]):
                row[column] = value
            done.add(row[0])
    for key, values in wanted.items():
        if key in done:
            continue
        row = [""] * len(header)
        row[0] = key
        for column, value in zip(columns, values):
            row[column] = value
        rows.append(row)
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows(rows)
    return out.getvalue()


def main_menu(text, kitchens):
    """The map pages: a described kitchen's map button opens it, with the map's picture and dish."""
    data = json.loads(text)
    by_map = {k.map: k for k in kitchens}

    def visit(node):
        for component in node.get("components", []):
            if component.get("type") == "MapButton" and component.get("mapID") in by_map:
                k = by_map[component["mapID"]]
                main = k.data["mainFood"]
                component["isUnderConstruction"] = False
                component.pop("requiredExperienceLevel", None)
                component["mapSprite"] = f"Menu_{k.prefix}Picture"
                component["fullPlateSprite"] = f"{k.prefix}_{k.name(main)}_1"
        for child in node.get("children", []):
            visit(child)

    visit(data)
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"
