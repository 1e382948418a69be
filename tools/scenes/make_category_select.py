#!/usr/bin/env python3
"""Writes content/scenes/CategorySelect.json: the category screen with one button per category of
the Casual catalogue, in catalogue (unlock) order, four to a row so that all of them fit a
portrait screen without scrolling. Run from the repository root after the catalogue changes:

    python3 tools/scenes/make_category_select.py

The buttons come from content/templates/CategoryButton.json; each adds its picture and name.
The screen's own space ("Screen") is 720 x 1280 units of 1.5 canvas units each, the space the
category screen's motions are written in (holder from x = 650 to 55, back button down to -515).
"""
import json
cats = [c['categoryName'] for c in json.load(open('content/catalogues/Casual.json'))['data']]
labels = {'Vegitable': 'Vegetable'}
def text(t, size, fs, color, **kw):
    f = {"text": t, "fontSize": fs, "color": color, "size": size}
    f.update(kw)
    return {"type": "Text", "fields": f}
def anchor(edge=None, stretch=None, cover=False):
    """Pins an object to the screen's edges on a screen longer or wider than 9 : 16 (ScreenAnchor)."""
    f = {}
    if edge: f["edge"] = edge
    if stretch: f["stretch"] = stretch
    if cover: f["cover"] = True
    return {"type": "ScreenAnchor", "fields": f}
def image(sprite, size, **kw):
    f = {"sprite": sprite, "size": size}
    f.update(kw)
    return {"type": "Image", "fields": f}

buttons = []
# Four to a row, 578 units (867 canvas units) across, inside the 1080-unit reference width that
# every screen shows.
cols = [-219, -73, 73, 219]
rows = [355, 213, 71, -71, -213, -355]
for i, name in enumerate(cats):
    r, c = divmod(i, 4)
    x = cols[c]
    if r == 5 and len(cats) - 20 == 3:
        x = [-146, 0, 146][c]
    buttons.append({"name": name, "template": "CategoryButton", "position": [x, rows[r], 0],
        "children": [
            {"name": "Picture", "position": [-37, 21, 0], "components": [image("pictures/categories/%s.svg" % name, [58, 58], raycastTarget=False)]},
            # A name of nine letters or more a size smaller, clear of the tile's edges.
            {"name": "Name", "position": [0, -27, 0], "components": [text(labels.get(name, name), [136, 34], 22 if len(labels.get(name, name)) < 9 else 20, "#1B2430")]},
        ]})

tiles = []
for i, (letter, x, y) in enumerate(zip("SWIPE", [-210, -100, 0, 100, 210], [3.5, 0, 0, 0, 1.3])):
    tiles.append({"name": "Tile%d" % i, "position": [x, y, 0], "components": [image("pictures/tiles/title.svg", [92, 92], raycastTarget=False)],
                  "children": [{"name": "Letter", "components": [text(letter, [92, 92], 56, "#1B2430")]}]})

BANNER_LEFT = -210 + 50 + 14
BANNER_W = 360 - BANNER_LEFT
BANNER_X = (BANNER_LEFT + 360) / 2
no_btn = {"object": "InternetCheck", "component": "ReqInternet", "method": "Btn_NoInternetConnection"}
scene = {"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"orthographicSize": 9.6, "backgroundColor": "#D5ECF8"}}]},
  # First, so that the banner the navigation asks for when the scene starts is already loading.
  {"name": "AdManager", "template": "AdManager"},
  {"name": "GameManager", "template": "GameManager"},
  {"name": "UIManager", "components": [{"type": "UIManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"referenceResolution": [1080, 1920]}}], "children": [
    {"name": "MenuBackground", "tag": "MenuBackground", "components": [image("pictures/backgrounds/menu_0.svg", [1080, 1920], raycastTarget=False, sortingOrder=-10), anchor(cover=True)]},
    # The screen's own space: 720 x 1280 units, 1.5 canvas units each. The motions' positions
    # are in these units.
    {"name": "Screen", "position": [0, 40, 0], "scale": [1.5, 1.5, 1], "children": [
      {"name": "Lumen", "position": [0, 545, 0], "children": tiles},
      {"name": "CategoryTitle", "position": [55, 440, 0], "children": [
        {"name": "Text", "position": [-55, 0, 0], "components": [text("Pick a category", [640, 64], 44, "#1B2430")]}]},
      # Over the title for a few seconds after a tap on a locked category.
      {"name": "LockedHint", "active": False, "position": [0, 440, 0], "components": [
         image("pictures/ui/button.svg", [600, 76], raycastTarget=False)],
       "children": [{"name": "Text", "components": [text("", [570, 60], 30, "#FFFFFF")]}]},
      {"name": "CategoryHolder", "position": [55, -88, 0], "children": [
        {"name": "Grid", "position": [-55, 58, 0], "children": buttons}]},
      # The banner and the back button keep to the bottom of a longer screen, the title to the top.
      # The banner runs from just right of the back button (whose motion ends at x = -210, 100
      # across) to the right edge, and on to a wider screen's edge.
      # (Half the margin across moves it right while it grows by one margin: its left end stays.)
      {"name": "Banner", "position": [BANNER_X, -548, 0], "components": [anchor(edge=[0.5, -1])], "children": [
        {"name": "Bg0", "components": [image("pictures/ui/header.svg", [BANNER_W, 60], raycastTarget=False, color="#1C7486"), anchor(stretch=[0.5, 0])]},
        {"name": "Bg1", "components": [image("pictures/ui/header.svg", [BANNER_W, 44], raycastTarget=False), anchor(stretch=[0.5, 0])]},
        {"name": "Text", "components": [text("SWIPE WORD HUNT", [BANNER_W - 20, 44], 28, "#FFFFFF")]}]},
      {"name": "Back", "position": [-210, -515, 0], "components": [
         image("pictures/ui/button_round.svg", [100, 100]), anchor(edge=[0, -1]),
         {"type": "Button", "fields": {"onClick": [{"object": "UIManager", "component": "UIManager", "method": "Back_CT_MainMenu"}]}}],
       "children": [{"name": "Icon", "components": [image("pictures/ui/icon_back.svg", [56, 56], raycastTarget=False)]}]},
      # The check grows its panel in again every frame while it waits, so the panel itself only
      # shows once the answer is in; the message the player reads meanwhile is on the backing.
      {"name": "CheckingBg", "active": False, "components": [
         image("pictures/ui/overlay.svg", [720, 1340]), anchor(stretch=[1, 1]),
         {"type": "Button", "fields": {"pressedColor": "#FFFFFFFF"}}],
       "children": [
        {"name": "Message", "position": [0, -150, 0], "components": [image("pictures/ui/button.svg", [520, 84], raycastTarget=False)],
         "children": [{"name": "Text", "components": [text("Checking your connection\u2026", [500, 60], 30, "#FFFFFF")]}]}]},
      {"name": "Checking", "active": False, "components": [image("pictures/ui/panel_small.svg", [240, 200], raycastTarget=False)], "children": [
        {"name": "Icon", "components": [image("pictures/ui/icon_wifi.svg", [120, 120], raycastTarget=False, color="#1C7486")]}]},
      {"name": "NoInternetBg", "active": False, "components": [
         image("pictures/ui/overlay.svg", [720, 1340]), anchor(stretch=[1, 1]),
         {"type": "Button", "fields": {"pressedColor": "#FFFFFFFF"}}]},
      {"name": "NoInternet", "active": False, "components": [{"type": "Modal"}], "children": [
        {"name": "Panel", "components": [image("pictures/ui/panel.svg", [540, 560], raycastTarget=False)], "children": [
          {"name": "Icon", "position": [0, 150, 0], "components": [image("pictures/ui/icon_no_internet.svg", [130, 130], raycastTarget=False, color="#1C7486")]},
          {"name": "Title", "position": [0, 40, 0], "components": [text("No internet connection", [500, 60], 36, "#1B2430")]},
          {"name": "Message", "position": [0, -40, 0], "components": [text("Connect to the internet, then\ntry again from the main menu.", [480, 90], 26, "#3A4654")]},
          {"name": "MainMenu", "position": [0, -180, 0], "components": [
             image("pictures/ui/button.svg", [300, 84]),
             {"type": "Button", "fields": {"onClick": [no_btn]}}],
           "children": [{"name": "Text", "components": [text("Main Menu", [280, 70], 32, "#FFFFFF")]}]}]}]}
    ]}]},
  {"name": "Choreographer", "tag": "Tween_CT", "components": [
    {"type": "Tween_CT_Objects", "fields": {
      "obj_categoryTitle": {"object": "Canvas/Screen/CategoryTitle"},
      "obj_backBtn": {"object": "Canvas/Screen/Back"},
      "obj_categoryHolder": {"object": "Canvas/Screen/CategoryHolder"},
      "titleLetters": [{"object": "Canvas/Screen/Lumen/Tile%d" % i} for i in range(5)],
      "obj_bg0": {"object": "Canvas/Screen/Banner/Bg0"},
      "obj_bg1": {"object": "Canvas/Screen/Banner/Bg1"},
      "obj_text": {"object": "Canvas/Screen/Banner/Text"}}},
    {"type": "Tween_CT"}]},
  {"name": "InternetCheck", "components": [{"type": "ReqInternet", "fields": {
    "noInterPanel": {"object": "Canvas/Screen/NoInternet"}, "noInterPanel_bg": {"object": "Canvas/Screen/NoInternetBg"},
    "checkInterPanel": {"object": "Canvas/Screen/Checking"}, "checkInterPanel_bg": {"object": "Canvas/Screen/CheckingBg"}}}]},
  {"name": "LockedCategoryHint", "components": [{"type": "LockedCategoryHint", "fields": {
    "hint": {"object": "Canvas/Screen/LockedHint"}, "label": {"object": "Canvas/Screen/LockedHint/Text"}}}]},
  {"name": "BgManager_Menu", "components": [{"type": "BgManager_Menu", "fields": {
    "menuBgImages": ["pictures/backgrounds/menu_%d.svg" % i for i in range(5)]}}]},
  {"name": "AudioPlayer", "template": "AudioPlayer"},
  {"name": "MusicStarter", "components": [{"type": "PlayMusic"}]},
]}
import sys
# Until the menu navigation exists on a branch, "--without-menus" leaves its components out.
if '--without-menus' in sys.argv[1:]:
    scene['objects'] = [o for o in scene['objects'] if o['name'] not in ('UIManager', 'BgManager_Menu', 'MusicStarter')]
    canvas = [o for o in scene['objects'] if o['name'] == 'Canvas'][0]
    [c for c in canvas['children'][1]['children'] if c['name'] == 'Back'][0]['components'][1]['fields']['onClick'] = []

# Compact but readable: one object per line where short.
def dump(o, ind=0):
    s = json.dumps(o, ensure_ascii=False)
    if len(s) + ind <= 118 or not isinstance(o, (list, dict)): return s
    pad = ' ' * (ind + 1)
    if isinstance(o, list):
        return '[\n' + ',\n'.join(pad + dump(v, ind + 1) for v in o) + ']'
    parts = []
    for k, v in o.items():
        parts.append(pad + json.dumps(k) + ': ' + dump(v, ind + 1))
    return '{\n' + ',\n'.join(parts) + '}'
open('content/scenes/CategorySelect.json', 'w').write(dump(scene) + '\n')
