#!/usr/bin/env python3
"""Turns the tutorial step lists (tools/tutorial/step_lists.txt) into the step table of the game
(tutorial/TutorialStateListTable.cpp).

    python3 tools/tutorial/make_step_table.py           # writes the table
    python3 tools/tutorial/make_step_table.py --check   # fails when the committed table is stale

The list file holds one line of taught levels per map ("Lists by map ..."), one line per list
(- "01_04" (8): Continue(Food/1) > OneTap(Plate/0) > ...) and one line of figures ("Counts by
kind: ..."). The script refuses a file whose lists disagree with their own step counts, with the
line of taught levels or with the figures, so a slip in the list never reaches the game.
"""
import argparse
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LISTS = ROOT / "tools" / "tutorial" / "step_lists.txt"
OUTPUT = ROOT / "tutorial" / "TutorialStateListTable.cpp"

KINDS = ["Plate", "Drink", "Food", "Ingredient", "Garbage", "SideFood", "ReadyToServe", "BurnablePlate", "Tap"]
SLOTS = ["None", "DrinkMachine", "Cooker_0", "PlateSlot", "IngredientSlot", "FoodDeck", "Fryer", "Cooker_1", "Heater",
         "PlateSlot_1", "TapBoard_0", "Garbage", "Customer", "Plate", "OneTapCell", "PlateSlot_2", "PlateSlot_0",
         "Fryer_1", "Plate_1", "Plate_2", "Fryer_0", "Fryer_2"]
DIRECTIONS = ["UP", "DOWN", "LEFT", "RIGHT"]

STEP_CLASSES = {
    "Continue": "TapContinueState", "OneTap": "OneTapCellState", "Wait": "WaitPrepareState",
    "WaitProduct": "WaitPrepareState", "Drag": "DragItemState", "Swipe": "SwipeState", "Roll": "RollState",
    "TapBoard": "TapBoardState", "TakeTip": "TipState", "NewCustomer": "WaitNewCustomer", "Dispose": "DisposeState",
}


class ListError(Exception):
    pass


Step = collections.namedtuple("Step", "kind args")


def food(text):
    match = re.fullmatch(r"(\w+)/(\d)", text.strip())
    if not match or match.group(1) not in KINDS:
        raise ListError(f"not a food type: {text!r}")
    return (match.group(1), int(match.group(2)))


def slot(text):
    name = text.strip()
    if name not in SLOTS:
        raise ListError(f"not a slot type: {text!r}")
    return name


def parse_step(text):
    text = text.strip()
    if text in ("TapBoard", "TakeTip", "NewCustomer", "Dispose"):
        return Step(text, ())
    match = re.fullmatch(r"(\w+)\((.*)\)", text)
    if not match:
        raise ListError(f"not a step: {text!r}")
    name, inner = match.group(1), match.group(2)
    if name == "Continue":
        if inner == "end":
            return Step("Continue", ())
        main, _, sides = inner.partition(";")
        return Step("Continue", (food(main), tuple(food(s) for s in sides.split(",")) if sides else ()))
    if name in ("OneTap", "Wait", "Roll"):
        return Step(name, (food(inner),))
    if name == "WaitProduct":
        what, at, where = inner.partition(" at ")
        if not at:
            raise ListError(f"WaitProduct without a slot: {text!r}")
        return Step(name, (food(what), slot(where)))
    if name == "Drag":
        what, to, where = inner.partition(" to ")
        if not to:
            raise ListError(f"Drag without a target: {text!r}")
        return Step(name, (food(what), slot(where)))
    if name == "Swipe":
        direction, _, rest = inner.partition(",")
        what, at, where = rest.partition(" at ")
        if direction.strip() not in DIRECTIONS or not at:
            raise ListError(f"not a swipe: {text!r}")
        return Step(name, (direction.strip(), food(what), slot(where)))
    raise ListError(f"unknown step kind: {text!r}")


def parse(text):
    """The lists in order as (key, steps), the taught levels by map and the figures line."""
    lists = []
    taught = None
    figures = None
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip():
            continue
        try:
            if line.startswith("Lists by map"):
                taught = {}
                body = line.split(":", 1)[1].split(". Every other level")[0]
                for entry in body.split(";"):
                    map_id, _, levels = entry.partition(":")
                    try:
                        taught[int(map_id)] = [int(level) for level in levels.split(",")]
                    except ValueError:
                        raise ListError(f"not a map's taught levels: {entry.strip()!r}") from None
                continue
            if line.startswith("Counts by kind"):
                figures = line
                continue
            match = re.fullmatch(r'- "(\w+)" \((\d+)\): (.*)', line)
            if not match:
                raise ListError("not a list line")
            key, count, body = match.group(1), int(match.group(2)), match.group(3)
            steps = [parse_step(part) for part in body.split(" > ")]
            if len(steps) != count:
                raise ListError(f'"{key}" says {count} steps and lists {len(steps)}')
            if any(key == other for other, _ in lists):
                raise ListError(f'"{key}" is listed twice')
            lists.append((key, steps))
        except ListError as error:
            raise ListError(f"line {number}: {error}") from None
    if taught is None:
        raise ListError("no line of taught levels")
    if figures is None:
        raise ListError("no line of figures")
    level_keys = [key for key, _ in lists if key != "GARBAGE"]
    expected = [f"{map_id:02d}_{level:02d}" for map_id in sorted(taught) for level in taught[map_id]]
    if level_keys != expected:
        raise ListError("the lists do not follow the line of taught levels")
    check_figures(lists, figures)
    return lists


def check_figures(lists, figures):
    steps = [step for _, body in lists for step in body]
    kinds = collections.Counter(step.kind for step in steps)
    kinds["Wait and WaitProduct"] = kinds["Wait"] + kinds["WaitProduct"]
    for name, count in re.findall(r"(\w+(?: and \w+)?) (\d+)", figures.split("Drag targets:")[0]):
        if kinds[name] != int(count):
            raise ListError(f"the figures count {count} {name} steps, the lists {kinds[name]}")
    ends = sum(1 for step in steps if step.kind == "Continue" and not step.args)
    if f"({ends} of them Continue(end))" not in figures:
        raise ListError(f"the figures disagree with the {ends} Continue(end) steps")
    targets = collections.Counter(step.args[1] for step in steps if step.kind == "Drag")
    targets["Garbage"] += kinds["Dispose"]
    for name, count in re.findall(r"`(\w+)` (\d+)", figures.split("Drag targets:")[1]):
        if targets[name] != int(count):
            raise ListError(f"the figures count {count} drags to {name}, the lists {targets[name]}")


def cpp_food(value):
    kind, variant = value
    return f"F(K::{kind}, V::_{variant})"


def cpp_step(step):
    cls = STEP_CLASSES[step.kind]
    args = step.args
    if step.kind == "Continue":
        if not args:
            values = ""
        elif not args[1]:
            values = cpp_food(args[0])
        else:
            values = cpp_food(args[0]) + ", Sides{" + ", ".join(cpp_food(side) for side in args[1]) + "}"
    elif step.kind in ("OneTap", "Roll"):
        values = cpp_food(args[0])
    elif step.kind == "Wait":
        values = cpp_food(args[0]) + ", WaitPrepareState::Message::DEFAULT"
    elif step.kind == "WaitProduct":
        values = f"{cpp_food(args[0])}, SlotType::{args[1]}, WaitPrepareState::Message::PRODUCT"
    elif step.kind == "Drag":
        values = f"{cpp_food(args[0])}, SlotType::{args[1]}"
    elif step.kind == "Swipe":
        values = f"SwipeState::Direction::{args[0]}, {cpp_food(args[1])}, SlotType::{args[2]}"
    else:
        values = ""
    return f"Make<{cls}>({values})"


def render(lists):
    out = [
        "// Generated by tools/tutorial/make_step_table.py from tools/tutorial/step_lists.txt: change the",
        "// list file and run the script; a test fails when this file is stale.",
        '#include "tutorial/TutorialStateList.h"',
        "",
    ]
    for header in sorted(set(STEP_CLASSES.values())):
        out.append(f'#include "tutorial/{header}.h"')
    out += [
        "",
        "namespace {",
        "",
        "using K = FoodType_Part1;",
        "using V = FoodType_Part2;",
        "using Sides = std::vector<FoodTypeData>;",
        "",
        "FoodTypeData F(K kind, V variant) { return FoodTypeData::Create(kind, variant); }",
        "",
        "template <class T, class... Args>",
        "std::shared_ptr<TutorialState> Make(Args&&... args) {",
        "    return std::make_shared<T>(std::forward<Args>(args)...);",
        "}",
        "",
        "}  // namespace",
        "",
        "void TutorialStateList::AddAllLists() {",
    ]
    for key, steps in lists:
        out.append(f'    Add("{key}", {{')
        for step in steps:
            out.append(f"        {cpp_step(step)},")
        out.append("    });")
    out += ["}", ""]
    return "\n".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the committed table is stale")
    parser.add_argument("--lists", type=pathlib.Path, default=LISTS)
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT)
    options = parser.parse_args(argv)
    try:
        table = render(parse(options.lists.read_text(encoding="utf-8")))
    except ListError as error:
        print(f"make_step_table: {options.lists}: {error}", file=sys.stderr)
        return 2
    if options.check:
        current = options.output.read_text(encoding="utf-8") if options.output.exists() else ""
        if current != table:
            print(f"make_step_table: {options.output} is stale; run tools/tutorial/make_step_table.py",
                  file=sys.stderr)
            return 1
        return 0
    options.output.write_text(table, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
