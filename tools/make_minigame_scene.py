#!/usr/bin/env python3
"""Writes the sugar mini-game's scene "MiniGame" and its templates (the cube, the two flies, the
splash) into assets/. The files are committed; run this again after changing the layout below.
With --check nothing is written and the exit status says whether the committed files are current.

Usage: make_minigame_scene.py [--check]
"""
import json
import os
import sys

from generated_files import write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False, pivot=(0.5, 0.5)):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

def node(name, r=None, comps=(), children=(), **extra):
    o = {"name": name}
    for k in ("tag", "active", "scale", "rotation", "template"):
        if k in extra: o[k] = extra[k]
    if r is not None: o["rect"] = r
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o

def image(sprite, color=None, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite}
    if color: c["color"] = color
    if not raycast: c["raycastTarget"] = False
    c.update(kw)
    return c

def text(value, size=48, color="#FFFFFF", term=None, bold=True, align="MiddleCenter"):
    t = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
          "raycastTarget": False}]
    if bold: t[0]["font"] = "CarterOne"
    if term: t.append({"type": "Localize", "term": term})
    return t

def label(name, value, pos, size, fs=48, term=None, color="#FFFFFF", anchor=(0.5, 0.5)):
    return node(name, rect(pos, size, anchor), text(value, fs, color, term))

def button(name, pos, size, sprite="Button", children=(), comps=(), onClick=None, anchor=(0.5, 0.5)):
    b = {"type": "Button"}
    if onClick: b["onClick"] = onClick
    return node(name, rect(pos, size, anchor), [image(sprite, raycast=True, imageType="Sliced"), b, *comps], children)

# ---------------------------------------------------------------- templates

sugar = node("Sugar", rect((0, 0), (6, 6)), [
    image("MiniGame_SugarCube"),
    {"type": "Rigidbody2D", "bodyType": "Kinematic"},
    {"type": "CircleCollider2D", "radius": 2.5},
    {"type": "Sugar"},
], [node("Trail", rect((0, 0), (1, 1)), [{"type": "TrailRenderer", "time": 60, "width": 0.12, "color": [1, 1, 1, 0.7]}])],
    tag="Sugar", scale=[10, 10, 1])

def fly(name, points):
    return node(name, rect((0, 0), (10, 10)), [{"type": "FlyController"}], [
        node("Fly", rect((0, 0), (110, 110)), [
            image("MiniGame_Fly"),
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "radius": 40},
            {"type": "Fly", "angryFly": "Fly/Angry"},
        ], [node("Angry", rect((40, 40), (60, 60)), [image("MiniGame_Angry")], active=False)]),
        node("Buzz", rect((0, -70), (80, 20)), [image("Circle", "#00000033")]),
        *[node("Point%d" % i, rect(p, (10, 10))) for i, p in enumerate(points)],
    ])

splash = node("Splash", rect((0, 0), (70, 70)), [image("MiniGame_Splash")])

# ---------------------------------------------------------------- the scene

def prize(i, price, amount, diamonds, pos):
    return button("Prize%d" % i, pos, (300, 300), "Panel", [
        node("Icon", rect((-70, 80), (90, 90)), [image("MiniGame_SugarCube")]),
        label("Price", str(price), (40, 80), (150, 90), 60, color="#5A3A22"),
        node("Reward", rect((0, -30), (120, 120)), [image("Diamond" if diamonds else "Coin")]),
        label("Amount", str(amount), (0, -115), (260, 70), 52, color="#5A3A22"),
    ])

prizes = [(3, 10, True), (10, 30, True), (20, 1500, False), (35, 3000, False)]
menu_screen = node("MiniGameMenu", rect(stretch=True), [
    {"type": "CanvasGroup"}, {"type": "MenuScreen"},
    {"type": "MiniGameMenu", "totalSugarCount": "MenuCanvas/MiniGameMenu/Balances/Sugar/Count", "totalTicketCount": "MenuCanvas/MiniGameMenu/Balances/Tickets/Count",
     "PrizeList": ["MenuCanvas/MiniGameMenu/Prizes/Prize%d" % i for i in range(len(prizes))], "MiniGame": "MenuCanvas/MiniGame",
     "startWithCoinButton": "MenuCanvas/MiniGameMenu/StartButtons/CoinButton", "startWithTicketButton": "MenuCanvas/MiniGameMenu/StartButtons/TicketButton",
     "startWithVideoAdsButton": "MenuCanvas/MiniGameMenu/StartButtons/VideoButton", "coinCost": 1000, "ticketCost": 10},
], [
    node("Backdrop", rect(stretch=True), [image("White", "#3B7A8C")]),
    node("Band", rect((0, -330), (1920, 420)), [image("White", "#8A5A3A")]),
    label("Title", "Sugar Slingshot", (0, 430), (1100, 110), 80, "MiniGame_Title"),
    label("Hint", "Sink the sugar cubes in the tea!", (0, 340), (1400, 70), 40, "MiniGame_Hint"),
    node("Balances", rect((0, 230), (900, 110)), [], [
        node("Sugar", rect((-220, 0), (380, 110)), [image("PanelDark", imageType="Sliced")], [
            node("Icon", rect((-120, 0), (90, 90)), [image("MiniGame_SugarCube")]),
            label("Count", "0", (50, 0), (220, 90), 60)]),
        node("Tickets", rect((220, 0), (380, 110)), [image("PanelDark", imageType="Sliced")], [
            node("Icon", rect((-120, 0), (90, 90)), [image("MiniGame_Ticket")]),
            label("Count", "0", (50, 0), (220, 90), 60)]),
    ]),
    node("StartButtons", rect((0, 60), (1500, 160)), [], [
        button("CoinButton", (-480, 0), (420, 150), "ButtonGreen", [
            node("Icon", rect((-130, 0), (100, 100)), [image("Coin")]), label("Price", "1000", (50, 0), (240, 100), 60)]),
        button("TicketButton", (0, 0), (420, 150), "ButtonGreen", [
            node("Icon", rect((-130, 0), (100, 100)), [image("MiniGame_Ticket")]), label("Price", "10", (50, 0), (240, 100), 60)]),
        button("VideoButton", (480, 0), (420, 150), "Button", [
            node("Icon", rect((-130, 0), (100, 100)), [image("Menu_Play")]),
            label("Label", "Watch", (50, 0), (240, 100), 52, "MiniGame_Watch")]),
    ]),
    label("PrizeTitle", "Prizes", (0, -110), (600, 70), 52, "MiniGame_Prizes"),
    node("Prizes", rect((0, -330), (1500, 320)), [], [prize(i, p, a, d, (-540 + 360 * i, 0)) for i, (p, a, d) in enumerate(prizes)]),
    button("HomeButton", (-860, 440), (130, 130), "Button", [node("Icon", rect((0, 0), (90, 90)), [image("Menu_Home")])],
           comps=[{"type": "GoToMainMenu"}]),
])

playfield_children = [
    node("Backdrop", rect(stretch=True), [image("White", "#9FD3E6")]),
    node("Window", rect((-40, 230), (520, 360)), [image("Panel", "#FFF4D6", imageType="Sliced"),
        {"type": "ParallaxScrolling", "parallaxFactor": 4}], [
        node("Sun", rect((120, 60), (140, 140)), [image("MiniGame_Sun")])]),
    node("Table", rect((0, -430), (1920, 220)), [image("White", "#A0673F"),
        {"type": "BoxCollider2D", "size": [1920, 220]}, {"type": "SugarHitSounds"}], tag="Table"),
    node("TableEdge", rect((0, -322), (1920, 14)), [image("White", "#7A4A2A")]),
    node("Bardak", rect((480, -210), (160, 220)), [], [
        node("Tea", rect((0, -30), (140, 150)), [image("MiniGame_Tea")]),
        node("Glass", rect((0, 0), (170, 230)), [image("MiniGame_Glass", imageType="Sliced")]),
        node("LeftWall", rect((-80, 0), (16, 220)), [{"type": "BoxCollider2D", "size": [16, 220]},
            {"type": "SugarHitSounds", "sugarInTeaPoint": "MenuCanvas/MiniGame/Bardak/InTea"}], tag="Cup"),
        node("RightWall", rect((80, 0), (16, 220)), [{"type": "BoxCollider2D", "size": [16, 220]},
            {"type": "SugarHitSounds", "sugarInTeaPoint": "MenuCanvas/MiniGame/Bardak/InTea"}], tag="Cup"),
        node("Bottom", rect((0, -104), (160, 16)), [{"type": "BoxCollider2D", "size": [160, 16]},
            {"type": "SugarHitSounds", "sugarInTeaPoint": "MenuCanvas/MiniGame/Bardak/InTea"}], tag="Cup"),
        node("InTea", rect((0, -40), (10, 10))),
        node("ScoreZone", rect((0, -20), (130, 150)), [{"type": "BoxCollider2D", "size": [130, 150], "isTrigger": True},
            {"type": "ScoreCounter", "teaImageChangeSpeed": 0.1,
             "teaImages": ["MiniGame_Tea", "MiniGame_TeaSplash1", "MiniGame_TeaSplash2"], "teaImage": "MenuCanvas/MiniGame/Bardak/Tea",
             "scoreAnimationText": "MenuCanvas/MiniGame/Bardak/Praise", "particleEffect1": "Prefabs/MiniGame/Splash",
             "particleEffect2": "Prefabs/MiniGame/Splash", "particleEffectPosition1": "MenuCanvas/MiniGame/Bardak/SplashLeft",
             "particleEffectPosition2": "MenuCanvas/MiniGame/Bardak/SplashRight"}]),
        node("SplashLeft", rect((-40, 60), (10, 10))),
        node("SplashRight", rect((40, 60), (10, 10))),
        node("Praise", rect((0, 230), (500, 100)), [], [
            node("Text", rect((0, 0), (500, 100)), text("Great!", 64, "#FFF3B0"))], active=False),
    ]),
    node("BardakPos1", rect((200, -210), (10, 10))),
    node("BardakPos2", rect((760, -210), (10, 10))),
    node("FlySpawnPoint", rect((200, 420), (10, 10))),
    node("SugarCreationPoint", rect((-860, -290), (10, 10))),
    node("SlingShot", rect((-560, -120), (10, 10)), [
        {"type": "SlingShot", "leftSlingshotOrigin": "MenuCanvas/MiniGame/SlingShot/LeftOrigin", "rightSlingshotOrigin": "MenuCanvas/MiniGame/SlingShot/RightOrigin",
         "slingShot": "MenuCanvas/MiniGame/SlingShot/Rotate/Spoon", "slingShotRotate": "MenuCanvas/MiniGame/SlingShot/Rotate",
         "slingShotImages": ["MiniGame_Spoon", "MiniGame_SpoonTouched", "MiniGame_SpoonPulled", "MiniGame_SpoonFull"],
         "trajectoryLineRenderer": "MenuCanvas/MiniGame/Trajectory", "sugarWaitPosition": "MenuCanvas/MiniGame/SlingShot/WaitPosition",
         "pauseMenu": "MenuCanvas/MiniGame/PauseMenu", "maxRadius": 5, "distancePower": 50}], [
        node("Stand", rect((0, -100), (60, 200)), [image("White", "#6B4A2E")]),
        node("Rotate", rect((0, -90), (10, 10)), [], rotation=20, children=[
            node("Spoon", rect((0, 90), (120, 240)), [image("MiniGame_Spoon")])]),
        node("LeftOrigin", rect((-40, 0), (10, 10))),
        node("RightOrigin", rect((40, 0), (10, 10))),
        node("WaitPosition", rect((0, 20), (10, 10))),
    ]),
    node("Trajectory", rect((0, 0), (10, 10)), [{"type": "LineRenderer", "width": 0.08, "color": [1, 1, 1, 0.8]}], active=False),
    node("Sugars", rect(stretch=True)),
    node("SugarTrail", rect(stretch=True)),
    node("LeftDestroyer", rect((-1020, 0), (100, 3000)), [{"type": "BoxCollider2D", "size": [100, 3000], "isTrigger": True}, {"type": "Destroyer"}]),
    node("RightDestroyer", rect((1020, 0), (100, 3000)), [{"type": "BoxCollider2D", "size": [100, 3000], "isTrigger": True}, {"type": "Destroyer"}]),
    node("BottomDestroyer", rect((0, -650), (3000, 100)), [{"type": "BoxCollider2D", "size": [3000, 100], "isTrigger": True}, {"type": "Destroyer"}]),
    node("SugarsLeft", rect((-720, 440), (300, 110)), [image("PanelDark", imageType="Sliced")], [
        node("Icon", rect((-80, 0), (80, 80)), [image("MiniGame_SugarCube")]),
        label("Count", "x5", (50, 0), (160, 90), 60)]),
    button("PauseButton", (860, 440), (130, 130), "Button", [node("Icon", rect((0, 0), (90, 90)), [image("Menu_Pause")])],
           comps=[{"type": "MiniGamePauseButton", "MiniGamePauseMenu": "MenuCanvas/MiniGame/PauseMenu"}]),
    node("EndScreen", rect(stretch=True), [{"type": "MinigameEndScreen", "continueButton": "MenuCanvas/MiniGame/EndScreen/Window/ContinueButton",
        "successfulHeadLine": "MenuCanvas/MiniGame/EndScreen/Window/Successful", "unSuccessfulHeadLine": "MenuCanvas/MiniGame/EndScreen/Window/Unsuccessful",
        "miniLoadingScreen": "MenuCanvas/MiniGame/LoadingScreenMiniGame"}], [
        node("Dim", rect(stretch=True), [image("White", "#1A0F0AAA", raycast=True)]),
        node("Window", rect((0, 0), (900, 620)), [image("Panel", imageType="Sliced")], [
            label("Successful", "Well done!", (0, 210), (820, 100), 72, "MiniGame_Successful", "#5A3A22"),
            label("Unsuccessful", "No sugar this time", (0, 210), (820, 100), 64, "MiniGame_Unsuccessful", "#5A3A22"),
            node("Icon", rect((-90, 40), (140, 140)), [image("MiniGame_SugarCube")]),
            label("Score", "0", (90, 40), (200, 140), 96, color="#5A3A22"),
            button("ContinueButton", (0, -200), (420, 140), "ButtonGreen", [
                label("Label", "Continue", (0, 0), (380, 110), 56, "MiniGame_Continue")]),
        ]),
    ], active=False),
    node("PauseMenu", rect(stretch=True), [{"type": "MiniGamePauseMenu", "homeButton": "MenuCanvas/MiniGame/PauseMenu/Window/HomeButton",
        "miniLoadingScreen": "MenuCanvas/MiniGame/LoadingScreenMiniGame"}], [
        node("Dim", rect(stretch=True), [image("White", "#1A0F0AAA", raycast=True)]),
        node("Window", rect((0, 0), (800, 560)), [image("Panel", imageType="Sliced")], [
            label("Title", "Paused", (0, 180), (700, 100), 72, "MiniGame_Paused", "#5A3A22"),
            button("ResumeButton", (0, 20), (420, 130), "ButtonGreen", [
                label("Label", "Resume", (0, 0), (380, 110), 56, "MiniGame_Resume")],
                onClick=[{"target": "MenuCanvas/MiniGame/PauseMenu", "component": "MiniGamePauseMenu", "method": "Resume", "arg": ""}]),
            button("HomeButton", (0, -160), (420, 130), "Button", [
                label("Label", "Leave", (0, 0), (380, 110), 56, "MiniGame_Leave")]),
        ]),
    ], active=False),
    node("LoadingScreenMiniGame", rect(stretch=True), [{"type": "LoadingScreenMiniGame",
        "loadingBar": "MenuCanvas/MiniGame/LoadingScreenMiniGame/LoadingBarContainer/LoadingBar", "menuSystem": "MenuCanvas"}], [
        node("Dim", rect(stretch=True), [image("White", "#1A0F0AF0", raycast=True)]),
        node("Icon", rect((0, 120), (160, 160)), [image("MiniGame_SugarCube")]),
        node("LoadingBarContainer", rect((0, -60), (900, 50)), [image("BarBackground", imageType="Sliced")], [
            node("LoadingBar", rect(stretch=True), [image("BarFill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        label("Text", "Loading...", (0, -160), (900, 90), 56, "Popup_Loading"),
    ]),
]

game_screen = node("MiniGame", rect(stretch=True), [
    {"type": "CanvasGroup"}, {"type": "MenuScreen", "BackButtonEnabled": False},
    {"type": "MiniGameManager", "numberOfSugarsLeft": "MenuCanvas/MiniGame/SugarsLeft/Count", "sugarIconForSugarLeft": "MenuCanvas/MiniGame/SugarsLeft/Icon",
     "slingshot": "MenuCanvas/MiniGame/SlingShot", "FlyList": ["Prefabs/MiniGame/Fly1", "Prefabs/MiniGame/Fly2"],
     "sugar": "Prefabs/MiniGame/Sugar", "sugarCreationPoint": "MenuCanvas/MiniGame/SugarCreationPoint", "SugarsParent": "MenuCanvas/MiniGame/Sugars",
     "SugarTrailParent": "MenuCanvas/MiniGame/SugarTrail", "bardak": "MenuCanvas/MiniGame/Bardak", "flySpawnPoint": "MenuCanvas/MiniGame/FlySpawnPoint",
     "bardakPos1": "MenuCanvas/MiniGame/BardakPos1", "bardakPos2": "MenuCanvas/MiniGame/BardakPos2", "throwSpeed": 16,
     "pauseMenu": "MenuCanvas/MiniGame/PauseMenu", "pauseButton": "MenuCanvas/MiniGame/PauseButton", "endScreen": "MenuCanvas/MiniGame/EndScreen"},
    {"type": "ScreenManager", "endScreen": "MenuCanvas/MiniGame/EndScreen", "endGameSugarText": "MenuCanvas/MiniGame/EndScreen/Window/Score"},
], playfield_children)

# The main menu's pop-up, as it stands there.
no_coins = json.load(open(os.path.join(ROOT, 'Prefabs/Menus/MainMenuCanvas.json'), encoding='utf-8'))
def find(o, n):
    if o.get('name') == n: return o
    for c in o.get('children', []):
        r = find(c, n)
        if r: return r
main_menu = no_coins
no_coins = find(main_menu, 'NoCoinsPopupMenu')
loading = find(main_menu, 'LoadingScreenPopup')

canvas = node("MenuCanvas", None, [
    {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "main", "sortingOrder": 10},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
    {"type": "MenuSystem", "firstScreen": "MiniGameMenu"},
    {"type": "GameStateManager"},
], [menu_screen, game_screen, no_coins, node("NoInternetPopup", template="Prefabs/Menus/NoInternetPopup"), loading])

scene = {"objects": [
    node("Main Camera", None, [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraFixAspectRatio"}], tag="MainCamera"),
    node("CommonVariables", None, [{"type": "CommonVariables"}]),
    node("CommonDataManager", None, [{"type": "CommonDataManager"}]),
    node("MiniGameRoot", None, [], [canvas]),
]}

OUTPUTS = {
    "Scenes/MiniGame.json": scene,
    "Prefabs/MiniGame/Sugar.json": sugar,
    "Prefabs/MiniGame/Fly1.json": fly("Fly1", [(-320, 0), (0, -70), (320, 0)]),
    "Prefabs/MiniGame/Fly2.json": fly("Fly2", [(-260, -40), (-80, 10), (120, -60), (300, 0)]),
    "Prefabs/MiniGame/Splash.json": splash,
}


def main():
    texts = {path: json.dumps(data, indent=1, ensure_ascii=False) + "\n" for path, data in OUTPUTS.items()}
    return write_or_check(ROOT, "assets", texts, "--check" in sys.argv[1:], "tools/make_minigame_scene.py")


if __name__ == "__main__":
    sys.exit(main())
