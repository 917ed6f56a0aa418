#!/usr/bin/env python3
"""Writes the developer scenes (assets/Scenes/DataChecker.json, EconomyCalculator.json and
FacebookTest.json): the level-data checker, the upgrade-economy screen and the social-login test
screen, laid out on the 1920 x 1080 reference area with the widgets their screens read.

    python3 tools/devtools/make_developer_scenes.py           # writes the scenes
    python3 tools/devtools/make_developer_scenes.py --check   # fails when a committed scene is stale
"""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENES = ROOT / "assets" / "Scenes"

BACKGROUND = "#1E2A38"
PANEL = "#2C3E50"
FIELD = "#FFFFFF"
BUTTON = "ButtonGreen"
TEXT_LIGHT = "#FFFFFF"
TEXT_DARK = "#323232"
WARNING = "#FF5A4E"
FONT_SIZE = 32


# ---------------------------------------------------------------------------------------------
# Building blocks

def rect(x, y, w, h):
    """A rectangle placed from its parent's bottom-left corner (y up)."""
    return {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def inset(dx):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [-dx, 0]}


def node(name, place, components=(), children=()):
    out = {"name": name, "rect": place, "components": list(components)}
    if children:
        out["children"] = list(children)
    return out


def text_component(value, size=FONT_SIZE, color=TEXT_LIGHT, alignment="MiddleLeft", bold=False):
    component = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment,
                 "raycastTarget": False}
    if bold:
        component["font"] = "CarterOne"
    return component


def label(name, value, x, y, w, h=60, **style):
    return node(name, rect(x, y, w, h), [text_component(value, **style)])


def call(target, component, method, arg=None):
    out = {"target": target, "component": component, "method": method}
    if arg is not None:
        out["arg"] = arg
    return out


def button(name, caption, x, y, w, target, component, method, h=64):
    return node(name, rect(x, y, w, h),
                [{"type": "Image", "sprite": BUTTON, "imageType": "Sliced"},
                 {"type": "Button", "onClick": [call(target, component, method)]}],
                [node("Label", inset(16), [text_component(caption, color=TEXT_LIGHT, alignment="MiddleCenter", bold=True)])])


def dropdown(name, x, y, w, root, extra=(), options=None, listeners=None, item_height=40, item_font=28):
    component = {"type": "Dropdown", "captionText": f"{root}/{name}/Caption", "itemHeight": item_height,
                 "itemFontSize": item_font}
    if options is not None:
        component["options"] = options
    if listeners:
        component["onValueChanged"] = listeners
    return node(name, rect(x, y, w, 60),
                [{"type": "Image", "sprite": "White", "color": FIELD}, component, *extra],
                [node("Caption", inset(24), [text_component("", color=TEXT_DARK)])])


def input_field(name, x, y, w, root, extra=(), content="DecimalNumber", listeners=None):
    component = {"type": "InputField", "contentType": content, "textComponent": f"{root}/{name}/Text"}
    if listeners:
        component["onEndEdit"] = listeners
    return node(name, rect(x, y, w, 60),
                [{"type": "Image", "sprite": "White", "color": FIELD}, component, *extra],
                [node("Text", inset(24), [text_component("", color=TEXT_DARK)])])


def price(name, x, y, w, money="Coin"):
    return node(name, rect(x, y, w, 60),
                [text_component("0", alignment="MiddleRight"), {"type": "GamePriceText", "moneyType": money}])


def canvas(name, children, components=()):
    return {"name": name,
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
            "children": [node("Screen", fill(), [{"type": "Image", "sprite": "White", "color": BACKGROUND,
                                                  "raycastTarget": False}, *components], children)]}


def scene(root):
    camera = {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": BACKGROUND}]}
    return {"objects": [camera, root]}


def title(value):
    return label("Title", value, 60, 980, 1800, 80, size=56, bold=True)


# ---------------------------------------------------------------------------------------------
# The level-data checker

def data_checker():
    screen = "Screen"
    me = lambda method, arg=None: call(screen, "DataChecker", method, arg)
    controls = [
        # The three numbered lists, in the order the checker reads them: map, level, upgrade level.
        dropdown("MapList", 60, 880, 280, screen, [{"type": "DropdownType", "dropdownCount": 21, "dropdownName": "Map"}]),
        dropdown("LevelList", 360, 880, 280, screen,
                 [{"type": "DropdownType", "dropdownCount": 40, "dropdownName": "Level"}], item_height=21, item_font=20),
        dropdown("UpgradeList", 660, 880, 280, screen,
                 [{"type": "DropdownType", "dropdownCount": 4, "dropdownName": "Upgrade"}]),
        button("PrevButton", "Previous", 960, 878, 200, screen, "DataChecker", "PrevLevel"),
        button("NextButton", "Next", 1180, 878, 200, screen, "DataChecker", "NextLevel"),
        dropdown("DifficultyList", 1400, 880, 460, screen,
                 options=[f"Difficulty {d}" for d in range(5)], listeners=[me("ChangeDifficulty")]),
        # The three fields, in the order the checker reads them: tip share, missed share, goal.
        label("TipLabel", "Tip share", 60, 780, 200),
        input_field("TipField", 260, 780, 180, screen, [{"type": "InputFieldType"}]),
        label("MissLabel", "Missed share", 480, 780, 240),
        input_field("MissField", 720, 780, 180, screen, [{"type": "InputFieldType"}]),
        label("GoalLabel", "Goal", 940, 780, 120),
        input_field("GoalField", 1060, 780, 200, screen, [{"type": "InputFieldType"}], content="IntegerNumber"),
        button("ChangeGoalButton", "Change goal", 1290, 778, 270, screen, "DataChecker", "ChangeGoal"),
        label("RatioLabel", "Star ratio step", 60, 680, 260),
        input_field("RatioField", 320, 680, 180, screen, listeners=[me("ChangeRatiosInData")]),
        node("WriteDataToggle", rect(540, 680, 60, 60),
             [{"type": "Image", "sprite": "White", "color": FIELD},
              {"type": "Toggle", "isOn": False, "graphic": f"{screen}/WriteDataToggle/Checkmark",
               "onValueChanged": [me("ChangeWriteData")]}],
             [node("Checkmark", rect(12, 12, 36, 36), [{"type": "Image", "sprite": "White", "color": "#2E9E4F",
                                                        "raycastTarget": False}])]),
        label("WriteDataLabel", "Write proposed goals", 620, 680, 400),
        button("AllGoalsButton", "Goals for the map", 60, 578, 400, screen, "DataChecker", "ChangeAllOfTheGoals"),
        button("ScanButton", "Scan all levels", 480, 578, 360, screen, "DataChecker", "CheckTheData"),
        button("RecalculateButton", "Recalculate", 860, 578, 300, screen, "DataChecker", "ReCalculatePriceInfos"),
        label("LevelLabel", "Level", 60, 480, 140),
        label("LevelText", "", 200, 480, 120),
        label("CustomerLabel", "Customers", 360, 480, 200),
        label("CustomerText", "", 560, 480, 120),
    ]
    rows = [("Worst", 340), ("Average", 260), ("Best", 180)]
    stars = [("First", 340), ("Second", 260), ("Third", 180)]
    table = [label("OrdersHeader", "All orders", 300, 410, 260, alignment="MiddleRight", bold=True),
             label("MissedHeader", "Less missed", 600, 410, 260, alignment="MiddleRight", bold=True),
             label("GoalHeader", "Money goal", 1240, 410, 300, alignment="MiddleRight", bold=True)]
    table += [label(f"{name}Label", name, 60, y, 220) for name, y in rows]
    table += [label(f"{name}StarLabel", f"{name} star", 960, y, 260) for name, y in stars]
    # The nine text holders, in the order the checker writes them.
    prices = [price(f"{name}Price", 300, y, 260) for name, y in rows]
    prices += [price(f"{name}MissedPrice", 600, y, 260) for name, y in rows]
    prices += [price(f"{name}GoalPrice", 1240, y, 300) for name, y in stars]
    warning = label("WarningText", "Three stars are out of reach even in the best case.", 60, 80, 1800,
                    color=WARNING, bold=True)
    checker = {"type": "DataChecker", "warningText": f"{screen}/WarningText", "levelText": f"{screen}/LevelText",
               "customerText": f"{screen}/CustomerText"}
    root = canvas("DataCheckerCanvas", [title("Level-data checker"), *controls, *table,
                                        node("Prices", fill(), [], prices), warning], [checker])
    return scene(root)


# ---------------------------------------------------------------------------------------------
# The upgrade-economy screen

def price_table(name, heading, x):
    rows = ["Upgrade 1", "Upgrade 2", "Upgrade 3", "Total", "Achievements"]
    children = [label("Heading", heading, 0, 640, 760, bold=True),
                label("CoinHeader", "Coins", 260, 560, 240, alignment="MiddleRight", bold=True),
                label("DiamondHeader", "Diamonds", 520, 560, 240, alignment="MiddleRight", bold=True)]
    for k, row in enumerate(rows):
        children.append(label(f"Row{k}", row, 0, 480 - 90 * k, 260))
    labels = []
    for k in range(len(rows)):
        labels.append(price(f"Coins{k}", 260, 480 - 90 * k, 240, "Coin"))
        labels.append(price(f"Diamonds{k}", 520, 480 - 90 * k, 240, "Diamond"))
    children.append(node("Prices", fill(), [], labels))
    return node(name, rect(x, 100, 760, 720), [{"type": "UpgradePricesParent"}], children)


def economy_calculator():
    screen = "Screen"
    calculator = {"type": "EconomyCalculator", "mapSelectionDropdown": f"{screen}/MapList",
                  "currentUpgradePricesParent": f"{screen}/MapTable", "totalUpgradePricesParent": f"{screen}/AllMapsTable"}
    root = canvas("EconomyCanvas", [title("Upgrade economy"),
                                    label("MapLabel", "Map", 60, 880, 120),
                                    dropdown("MapList", 180, 880, 320, screen),
                                    price_table("MapTable", "Selected map", 60),
                                    price_table("AllMapsTable", "All maps", 1000)], [calculator])
    return scene(root)


# ---------------------------------------------------------------------------------------------
# The social-login test screen

def facebook_test():
    screen = "Screen"
    operations = [("Login", "Log in"), ("WhoAmI", "Who am I"), ("ListScores", "List scores"),
                  ("ShowProfilePicture", "Profile picture"), ("ShareLink", "Share link"), ("Invite", "Invite"),
                  ("LogOut", "Log out")]
    buttons = [button(f"{method}Button", caption, 60, 860 - 100 * i, 420, screen, "FacebookTest", method, h=80)
               for i, (method, caption) in enumerate(operations)]
    test = {"type": "FacebookTest", "profileImage": f"{screen}/ProfileImage", "facebookManager": f"{screen}/FacebookManager",
            "shareLink": "https://example.com/brisola-kitchen", "shareLinkName": "Brisola Kitchen"}
    root = canvas("FacebookTestCanvas", [title("Social login test"), *buttons,
                                         node("ProfileImage", rect(640, 560, 256, 256),
                                              [{"type": "Image", "sprite": "White", "color": PANEL}]),
                                         label("ResultsNote", "Results go to the log.", 640, 460, 900),
                                         # The social-network wrapper's object.
                                         node("FacebookManager", rect(0, 0, 0, 0), [{"type": "FacebookManager"}])], [test])
    return scene(root)


SCENE_BUILDERS = {"DataChecker": data_checker, "EconomyCalculator": economy_calculator, "FacebookTest": facebook_test}


def render(builder):
    return json.dumps(builder(), indent=1, ensure_ascii=False) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a committed scene is stale")
    parser.add_argument("--output", type=pathlib.Path, default=SCENES)
    options = parser.parse_args(argv)
    stale = []
    for name, builder in SCENE_BUILDERS.items():
        path = options.output / f"{name}.json"
        text = render(builder)
        if options.check:
            current = path.read_text(encoding="utf-8") if path.exists() else ""
            if current != text:
                stale.append(path)
        else:
            path.write_text(text, encoding="utf-8")
    for path in stale:
        print(f"make_developer_scenes: {path} is stale; run tools/devtools/make_developer_scenes.py", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
