#!/usr/bin/env python3
"""Writes content/scenes/base/GameScreen.json, the game screen shared by "GameCasual", "GameDaily"
and "GameChallenge": layout, popups and their wiring in one place. Each game scene names it as its
base and adds only what differs (board selection, the word checker's catalogue, the timers).
Run from the repository root after editing; the output is the authored file."""
import json

INK = "#1B2430"      # dark text on light panels
MUTED = "#3D4A57"
WHITE = "#FFFFFF"
PANEL = "pictures/ui/panel.svg"
PANEL_SMALL = "pictures/ui/panel_small.svg"
CATEGORIES = ["Bird", "Book", "Car", "City", "Color", "Country", "Dish", "Fish", "Fruit", "History",
              "Hobbies", "Job", "Mammal", "Movie", "Name", "Paintings", "Planet", "Reptile", "Show",
              "Skills", "Sport", "Tree", "Vegitable"]


def obj(name, pos=None, components=None, children=None, active=None, tag=None, scale=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = list(pos) + [0] * (3 - len(pos))
    if scale is not None: o["scale"] = scale
    if components: o["components"] = components
    if children: o["children"] = children
    return o


def image(sprite=None, size=(100, 100), color=None, raycast=False, **extra):
    f = {"size": list(size), "raycastTarget": raycast}
    if sprite: f["sprite"] = sprite
    if color: f["color"] = color
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(t, size, font, color=INK, **extra):
    f = {"text": t, "fontSize": font, "color": color, "size": list(size)}
    f.update(extra)
    return {"type": "Text", "fields": f}


def anchor(edge=(0, 0), stretch=(0, 0), cover=False):
    """Pins an object to the screen's edges on a screen longer or wider than 9 : 16 (ScreenAnchor)."""
    f = {}
    if edge != (0, 0): f["edge"] = list(edge)
    if stretch != (0, 0): f["stretch"] = list(stretch)
    if cover: f["cover"] = True
    return {"type": "ScreenAnchor", "fields": f}


TOP, BOTTOM, ACROSS = (0, 1), (0, -1), (1, 0)


def click(path, component, method):
    return {"object": path, "component": component, "method": method}


def button(name, path, pos, label, icon, calls, sprite="pictures/ui/button.svg", size=(460, 140), font=50):
    """A wide button with an icon and a label; white on teal keeps 4.5:1."""
    kids = []
    if icon:
        kids.append(obj("Icon", (-size[0] / 2 + 70, 6), [image(icon, (76, 76))]))
    kids.append(obj("Label", (30 if icon else 0, 6), [text(label, (size[0] - 150, size[1] - 30), font, WHITE)]))
    return obj(name, pos, [image(sprite, size, raycast=True),
                           {"type": "Button", "fields": {"onClick": calls}}], kids)


def dim():
    # Full-screen shade; its button swallows taps so nothing behind a popup is pressed.
    return obj("Dim", (0, 0), [image("pictures/ui/overlay.svg", (1200, 2100), "#FFFFFFFF", raycast=True),
                               {"type": "Button", "fields": {"pressedColor": "#FFFFFF"}}, anchor(stretch=(1, 1))])


UI = "GameUIHandler"
C = "Canvas"

def tall(v, k):
    """v canvas units up a holder stretched k times upwards."""
    return v / k


# The header, pause button and score bars keep to the top of a longer screen, the word list and
# the banner to the bottom; the strips reach across a wider one. The tools button sits on the
# header's strip, across from pause (at the left edge, as pause keeps to the right), so that it
# comes in and goes out with the header.
#
# The exit motion moves the header's strips and labels 75-80 units, the pause button 150, the
# timer 75 and the banner's strips 80: local positions in their holder's units. Each holder is
# stretched upwards (a y scale, its contents drawn at their own size by dividing by it) so that
# what the exit sends away ends wholly out of sight, and the same moves bring it in from there.
HEADER_Y = 4
tools_button = obj("ToolsHolder", (-430, 0), [anchor((-1, 0))], children=[
    obj("ToolsBg", (0, 0), [image("pictures/ui/button_round.svg", (150, tall(150, HEADER_Y)))]),
    obj("ToolsBtn", (0, 0), [image(None, (150, tall(150, HEADER_Y)), "#FFFFFF00", raycast=True),
                             {"type": "Button", "fields": {"onClick": [click(UI, "ToolsPopup", "Show_ToolsPopup")]}}],
        [obj("Icon", (0, tall(4, HEADER_Y)), [image("pictures/ui/icon_hint.svg", (84, tall(84, HEADER_Y)))])]),
])

header = obj("Header", (0, 850), [anchor(TOP)], scale=[1, HEADER_Y, 1], children=[
    obj("Strip0", (0, 0), [image("pictures/ui/header.svg", (1080, tall(220, HEADER_Y))), anchor(stretch=ACROSS)],
        [tools_button]),
    obj("Strip1Holder", (0, tall(-106, HEADER_Y)), children=[
        obj("Strip1", (0, 0), [image("pictures/ui/strip.svg", (1080, tall(18, HEADER_Y))), anchor(stretch=ACROSS)])]),
    obj("TitleHolder", (0, tall(58, HEADER_Y)), children=[
        obj("Title", (0, 0), [text("CATEGORY", (500, tall(50, HEADER_Y)), tall(32, HEADER_Y), "#FFFFFF")])]),
    obj("NameHolder", (0, tall(-14, HEADER_Y)), children=[
        obj("CategoryName", (0, 0), [text("Bird", (640, tall(110, HEADER_Y)), tall(76, HEADER_Y), WHITE)],
            tag="CategoryNameText")]),
])

PAUSE_Y = 2
pause = obj("PauseHolder", (430, 850), [anchor((1, 1))], scale=[1, PAUSE_Y, 1], children=[
    obj("PauseBg", (0, 0), [image("pictures/ui/button_round.svg", (150, tall(150, PAUSE_Y)))]),
    obj("PauseBtn", (0, 0), [image(None, (150, tall(150, PAUSE_Y)), "#FFFFFF00", raycast=True),
                             {"type": "Button", "fields": {"onClick": [click(UI, "GameUIHandler", "Game_Button_Pause")]}}],
        [obj("Icon", (0, tall(4, PAUSE_Y)), [image("pictures/ui/icon_pause.svg", (84, tall(84, PAUSE_Y)))])]),
])

TIMER_Y, DIGITS_Y = 4.5, 0.1
PANEL_Y = DIGITS_Y / TIMER_Y
stats = obj("Stats", (0, 710), [anchor(TOP)], children=[
    obj("Score", (-250, 0), [image("pictures/ui/bar_back.svg", (440, 96))], [
        obj("Label", (-105, 0), [text("SCORE", (170, 90), 34, "#1B3A45")]),
        obj("Value", (85, 0), [text("0", (230, 90), 52)]),
    ]),
    # The timer's box rises out of sight (Timer stretched TIMER_Y times); its digits rise 75
    # units of a panel squeezed so that they move TIMER_Y * PANEL_Y of that, staying in the box.
    obj("Timer", (250, 0), scale=[1, TIMER_Y, 1], children=[
        obj("Panel", (0, 0), [image("pictures/ui/bar_back.svg", (440, tall(96, DIGITS_Y)))], scale=[1, PANEL_Y, 1],
            children=[
            obj("Clock", (-130, 0), [image("pictures/ui/icon_clock.svg", (64, tall(64, DIGITS_Y)), "#1C7486")]),
            obj("Digits", (0, 0), children=[
                obj("mm", (0, 0), [text("00", (100, tall(90, DIGITS_Y)), tall(52, DIGITS_Y))]),
                obj("Colon", (47, tall(4, DIGITS_Y)), [text(":", (30, tall(90, DIGITS_Y)), tall(52, DIGITS_Y))]),
                obj("ss", (94, 0), [text("00", (100, tall(90, DIGITS_Y)), tall(52, DIGITS_Y))]),
            ]),
        ]),
    ]),
])

# The list falls to y = -1000 of its holder, which rests where the list stands and is stretched
# LIST_Y times so that the fall takes the list's whole panel below the screen's bottom edge (and
# its arrival comes from above the top); the list divides the stretch back, so it lays its words
# out in its own 1000 x 250 at the size it is drawn.
LIST_Y = 2
word_list = obj("WordListHolder", (0, -615), [anchor(BOTTOM)], scale=[1, LIST_Y, 1], children=[
    obj("SearchingWordsList", (0, 0), [
        image("pictures/ui/word_panel.svg", (1000, 250)),
        {"type": "SearchingWordsList", "fields": {
            "currentGameData": "gamedata/GameData.json", "searchingWordTemplate": "SearchingWord", "offset": 6}},
    ], scale=[1, 1 / LIST_Y, 1], tag="SearchingWordsList"),
])

BANNER_Y = 3.2
bottom = obj("BottomBanner", (0, -792), [anchor(BOTTOM)], scale=[1, BANNER_Y, 1], children=[
    obj("Strip0", (0, 0), [image("pictures/ui/strip_bottom.svg", (1080, tall(76, BANNER_Y))), anchor(stretch=ACROSS)]),
    obj("Strip1Holder", (0, tall(38, BANNER_Y)), children=[
        obj("Strip1", (0, 0), [image("pictures/ui/strip.svg", (1080, tall(12, BANNER_Y))), anchor(stretch=ACROSS)])]),
    obj("Text", (0, tall(-2, BANNER_Y)), [text("TAP A WORD TO SEE IT UP CLOSE", (1000, tall(60, BANNER_Y)),
                                             tall(32, BANNER_Y), WHITE)]),
])

word_info = obj("WordInfo", (0, 60), [
    {"type": "WordInfo", "fields": {
        "wordLabel": {"object": "Canvas/WordInfo/Word"}, "gameData": "gamedata/GameData.json",
        "categorySprites": ["pictures/categories/%s.svg" % c for c in CATEGORIES]}}], [
    dim(),
    obj("Panel", (0, 0), [image(PANEL, (900, 1000))]),
    obj("Word", (0, 360), [text("WORD", (800, 150), 110)]),
    obj("word_Image", (0, 110), [image("pictures/categories/Bird.svg", (300, 300), preserveAspect=True)]),
    obj("word_Text", (0, -140), [text("", (760, 200), 38, MUTED)]),
    button("Close", "Canvas/WordInfo/Close", (0, -360), "CLOSE", "pictures/ui/icon_close.svg",
           [click(UI, "GameUIHandler", "Btn_WordInfo_Close")]),
], active=False)

start_popup = obj("StartPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL_SMALL, (900, 760))]),
    obj("Title", (0, 270), [text("FIND THE WORDS", (800, 100), 70)]),
    # A drag from a word's last letter back to its first does not find it, so say which way to drag.
    obj("Info", (0, 60), [text("A word can run in any of the eight directions, even right to left or "
                               "bottom to top. Drag from its first letter to its last.",
                               (760, 260), 40, MUTED)]),
    button("Start", "", (0, -230), "START", "pictures/ui/icon_play.svg", [click(UI, "StartPopup", "Btn_Start")]),
], active=False)

tools_popup = obj("ToolsPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL_SMALL, (900, 760))]),
    obj("Title", (0, 270), [text("TOOLS", (800, 100), 70)]),
    obj("Info", (0, 110), [text("", (760, 170), 40, MUTED)]),
    button("FirstLetter", "", (0, -70), "SHOW A FIRST LETTER", "pictures/ui/icon_hint.svg",
           [click(UI, "ToolsPopup", "Btn_ShowFirstLetter")], size=(780, 140), font=42),
    button("Back", "", (0, -240), "BACK", "pictures/ui/icon_back.svg", [click(UI, "ToolsPopup", "Btn_Back")],
           sprite="pictures/ui/button.svg", size=(460, 130), font=44),
], active=False)


def switch(name, pos, label, on_icon, method):
    def face(face_name, sprite, active):
        # The switch is drawn 200 x 100; the press lands on a clear 220 x 130 around it.
        return obj(face_name, (180, 0), [image(None, (220, 130), "#FFFFFF00", raycast=True),
                                         {"type": "Button", "fields": {"onClick": [click(UI, "PausePopup", method)]}}],
                   [obj("Face", (0, 0), [image(sprite, (200, 100))])], active=active)
    return obj(name, pos, children=[
        obj("Icon", (-250, 0), [image(on_icon, (84, 84), "#1C7486")]),
        obj("Label", (-40, 0), [text(label, (280, 80), 46, alignment=0)]),
        face("On", "pictures/ui/toggle_on.svg", True),
        face("Off", "pictures/ui/toggle_off.svg", False),
    ])


pause_popup = obj("PausePopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL, (900, 1100))]),
    obj("Title", (0, 430), [text("PAUSED", (800, 110), 76)]),
    obj("Score", (0, 300), children=[
        obj("Label", (-170, 0), [text("SCORE", (300, 80), 44, MUTED)]),
        obj("Value", (170, 0), [text("0", (300, 80), 56)]),
    ]),
    obj("Time", (0, 200), children=[
        obj("Label", (-170, 0), [text("TIME", (300, 80), 44, MUTED)]),
        obj("mm", (120, 0), [text("00", (100, 80), 56)]),
        obj("Colon", (170, 4), [text(":", (30, 80), 56)]),
        obj("ss", (220, 0), [text("00", (100, 80), 56)]),
    ]),
    switch("Music", (0, 60), "MUSIC", "pictures/ui/icon_music_on.svg", "Toggle_Music"),
    switch("Sfx", (0, -70), "SOUNDS", "pictures/ui/icon_sound_on.svg", "Toggle_SFX"),
    button("Resume", "", (0, -230), "RESUME", "pictures/ui/icon_play.svg", [click(UI, "PausePopup", "Btn_Resume")]),
    button("Menu", "", (0, -400), "MENU", "pictures/ui/icon_menu.svg", [click(UI, "PausePopup", "Btn_Menu")]),
], active=False)

confirm = obj("PauseConfirm", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL_SMALL, (900, 600))]),
    obj("Title", (0, 170), [text("LEAVE THIS BOARD?", (800, 100), 62)]),
    obj("Info", (0, 50), [text("Words found so far are not kept.", (760, 90), 38, MUTED)]),
    button("Yes", "", (-215, -160), "YES", "pictures/ui/icon_home.svg", [click(UI, "PausePopup", "Btn_Confirm_Yes")],
           size=(400, 130), font=44),
    button("Cancel", "", (215, -160), "NO", "pictures/ui/icon_close.svg",
           [click(UI, "PausePopup", "Btn_Confirm_Cancel")], size=(400, 130), font=44),
], active=False)


def star(i, x, y, size):
    return obj("Star%d" % i, (x, y), children=[
        obj("Off", (0, 0), [image("pictures/ui/star_off.svg", (size, size))]),
        obj("On", (0, 0), [image("pictures/ui/star_on.svg", (size, size))], active=False),
    ])


win_popup = obj("WinPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL, (900, 1100))]),
    obj("Title", (0, 440), [text("WELL DONE!", (800, 110), 80)]),
    obj("Stars", (0, 250), children=[star(0, -230, -20, 190), star(1, 0, 20, 230), star(2, 230, -20, 190)]),
    obj("ScoreLabel", (0, 70), [text("SCORE", (400, 70), 40, MUTED)]),
    obj("Score", (0, -10), [text("0", (600, 110), 90)]),
    obj("Bar", (0, -120), [image("pictures/ui/bar_back.svg", (700, 60))], [
        obj("Fill", (0, 0), [image("pictures/ui/bar_fill.svg", (700, 60), fillAmount=0)]),
    ]),
    button("Next", "", (0, -270), "NEXT", "pictures/ui/icon_next.svg", [click(UI, "LevelCompletePopup", "Btn_NextLevel")]),
    button("Menu", "", (0, -430), "MENU", "pictures/ui/icon_menu.svg", [click(UI, "LevelCompletePopup", "Btn_Menu")]),
], active=False)

unlock_popup = obj("UnlockPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL, (900, 1000))]),
    obj("Title", (0, 390), [text("NEW CATEGORY!", (800, 110), 74)]),
    obj("Picture", (0, 120), [image("pictures/categories/Bird.svg", (340, 340), preserveAspect=True)]),
    obj("Name", (0, -130), [text("Bird", (800, 120), 86)]),
    button("Category", "", (0, -340), "CATEGORIES", "pictures/ui/icon_play.svg",
           [click(UI, "LevelUnlockedPopup", "Button_Category")], size=(560, 140)),
], active=False)

completed_popup = obj("CompletedPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL_SMALL, (900, 760))]),
    obj("Title", (0, 260), [text("ALL DONE!", (800, 110), 80)]),
    obj("Stars", (0, 110), children=[star(0, -150, 0, 140), star(1, 0, 20, 170), star(2, 150, 0, 140)]),
    obj("Info", (0, -60), [text("You found every word of every category.", (760, 120), 40, MUTED)]),
    button("Home", "", (0, -240), "HOME", "pictures/ui/icon_home.svg", [click(UI, "GameCompletedPopup", "Btn_Menu")]),
], active=False)
for s in completed_popup["children"][3]["children"]:
    s["children"][1]["active"] = True

failed_popup = obj("FailedPopup", (0, 40), children=[
    dim(),
    obj("Panel", (0, 0), [image(PANEL, (900, 1000))]),
    obj("Title", (0, 390), [text("TIME'S UP!", (800, 110), 80)]),
    obj("Info", (0, 250), [text("Watch an advert to try this board again.", (760, 120), 40, MUTED)]),
    button("WatchAd", "", (0, 70), "WATCH AD", "pictures/ui/icon_video.svg", [click(UI, "LevelFailedPopup", "WatchAdBtn")],
           size=(560, 140)),
    button("Retry", "", (0, -110), "RETRY", "pictures/ui/icon_retry.svg", [click(UI, "LevelFailedPopup", "Button_Retry")],
           size=(560, 140)),
    button("Quit", "", (0, -290), "QUIT", "pictures/ui/icon_home.svg", [click(UI, "LevelFailedPopup", "Button_Quit")],
           size=(560, 140)),
], active=False)



def modal(popup, close=None):
    """While the popup is open, presses and keys reach only it; the back key presses close."""
    fields = {"closeButton": {"object": "Canvas/%s/%s" % (popup["name"], close)}} if close else {}
    popup.setdefault("components", []).append({"type": "Modal", "fields": fields})


for popup, close in [(word_info, "Close"), (start_popup, "Start"), (tools_popup, "Back"), (pause_popup, "Resume"),
                     (confirm, "Cancel"), (win_popup, None), (unlock_popup, None), (completed_popup, None),
                     (failed_popup, None)]:
    modal(popup, close)

canvas = obj("Canvas", components=[{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920]}}], children=[
    header, pause, stats, word_list, bottom, word_info, start_popup, tools_popup, pause_popup, confirm,
    win_popup, unlock_popup, completed_popup, failed_popup,
    # The no-internet object and checking panel of the connectivity check.
    {"name": "InternetCheck", "template": "InternetCheck"}])

P = "Canvas/"
ui_object = obj("GameUIHandler", tag="GameUIHandler", components=[
    {"type": "GameUIHandler", "fields": {
        "pauseImg": {"object": P + "PauseHolder"},
        "timerObject": {"object": P + "Stats/Timer/Panel"},
        "wordInfoObject": {"object": P + "WordInfo"},
        "wordInfoWord": {"object": P + "WordInfo/Word"},
        "gameData": "gamedata/GameData.json",
        "categoryNameText": {"object": P + "Header/NameHolder/CategoryName"}}},
    {"type": "ToolsPopup", "fields": {
        "toolsPopup": {"object": P + "ToolsPopup"},
        "hintInfoText": {"object": P + "ToolsPopup/Info"},
        "hintButtonLabel": {"object": P + "ToolsPopup/FirstLetter/Label"}}},
    {"type": "PausePopup", "fields": {
        "quitBtn": {"object": P + "PausePopup/Menu"},
        "pauseBtn": {"object": P + "PauseHolder/PauseBtn"},
        "pausePopup": {"object": P + "PausePopup"},
        "pausePopupConfirm": {"object": P + "PauseConfirm"},
        "btnMusic_On": {"object": P + "PausePopup/Music/On"},
        "btnMusic_Off": {"object": P + "PausePopup/Music/Off"},
        "btnSfx_On": {"object": P + "PausePopup/Sfx/On"},
        "btnSfx_Off": {"object": P + "PausePopup/Sfx/Off"},
        "scoreTextAmount": {"object": P + "PausePopup/Score/Value"},
        "timerText_minutes": {"object": P + "PausePopup/Time/mm"},
        "timerText_seconds": {"object": P + "PausePopup/Time/ss"}}},
    {"type": "LevelCompletePopup", "fields": {
        "nextBtn": {"object": P + "WinPopup/Next"},
        "winPopup": {"object": P + "WinPopup"},
        "scoreBarImage": {"object": P + "WinPopup/Bar/Fill"},
        "scoreTextAmount": {"object": P + "WinPopup/Score"},
        "stars": [{"object": P + "WinPopup/Stars/Star%d/On" % i} for i in range(3)]}},
    {"type": "LevelUnlockedPopup", "fields": {
        "categoryBtn": {"object": P + "UnlockPopup/Category"},
        "unlockPopup": {"object": P + "UnlockPopup"},
        "categoryNameText": {"object": P + "UnlockPopup/Name"},
        "categorySpriteList": ["pictures/categories/%s.svg" % c for c in CATEGORIES],
        "categoryImage": {"object": P + "UnlockPopup/Picture"}}},
    {"type": "GameCompletedPopup", "fields": {
        "homeBtn": {"object": P + "CompletedPopup/Home"},
        "completedPopup": {"object": P + "CompletedPopup"}}},
    {"type": "LevelFailedPopup", "fields": {
        "levelFailedPopup": {"object": P + "FailedPopup"},
        "retryBtn": {"object": P + "FailedPopup/Retry"}}},
    # Last: its scene start hides the play area, which the others look up by tag first.
    {"type": "StartPopup", "fields": {"startPopup": {"object": P + "StartPopup"}}},
])

tween = obj("Tween_Casual", tag="Tween_Casual", components=[
    {"type": "Tween_Casual"},
    {"type": "Tween_Casual_Objects", "fields": {
        "obj_pauseBtn": {"object": P + "PauseHolder/PauseBtn"},
        "obj_pauseBg": {"object": P + "PauseHolder/PauseBg"},
        "obj_timer": {"object": P + "Stats/Timer/Panel"},
        "obj_timerText": {"object": P + "Stats/Timer/Panel/Digits"},
        "obj_categoryNameLabel": {"object": P + "Header/NameHolder/CategoryName"},
        "obj_wordGrid": {"object": "WordsGrid"},
        "obj_searringWordsList": {"object": P + "WordListHolder/SearchingWordsList"},
        "obj_bg0": {"object": P + "BottomBanner/Strip0"},
        "obj_bg1": {"object": P + "BottomBanner/Strip1Holder/Strip1"},
        "obj_text": {"object": P + "BottomBanner/Text"},
        "obj_category_bg0": {"object": P + "Header/Strip0"},
        "obj_category_bg1": {"object": P + "Header/Strip1Holder/Strip1"},
        "obj_category_title": {"object": P + "Header/TitleHolder/Title"}}},
])

doc = {"objects": [
    obj("Main Camera", (0, 0, -10), [{"type": "Camera", "fields": {"orthographicSize": 9.6, "backgroundColor": "#D5ECF8"}}],
        tag="MainCamera"),
    {"name": "GameManager", "template": "GameManager"},
    obj("Background", components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "pictures/backgrounds/Bird.svg", "sortingOrder": -100}},
        anchor(cover=True),
        {"type": "BgManager_Game", "fields": {
            "gameData": "gamedata/GameData.json", "gameBackground": {"object": "Background"},
            "gameBgImages": ["pictures/backgrounds/%s.svg" % c for c in CATEGORIES]}}]),
    obj("ScoreManager", tag="ScoreManager", components=[{"type": "ScoreManager", "fields": {
        "currentGameData": "gamedata/GameData.json", "scoreText": {"object": P + "Stats/Score/Value"}}}]),
    canvas,
    ui_object,
    tween,
    obj("PauseController", components=[{"type": "PauseController"}]),
    {"name": "AudioPlayer", "template": "AudioPlayer"},
    {"name": "AdManager", "template": "AdManager"},
]}


def strip_empty(o):
    if isinstance(o, dict):
        return {k: strip_empty(v) for k, v in o.items() if v is not None}
    if isinstance(o, list):
        return [strip_empty(v) for v in o]
    return o


with open("content/scenes/base/GameScreen.json", "w") as f:
    json.dump(strip_empty(doc), f, indent=1)
    f.write("\n")
