"""The garage scene for make_menus.py: the limousine frozen on a turntable under a warm light, the
category bar on the left edge, one grid of six choices per category in a tray along the bottom
(the last two locked behind a rewarded video) with a ring on the current choice, the video
offer, back and next buttons."""
from menu_widgets import (BR, GOLD, INK, L, PINK, ROSE, TEAL, TL, TR, B, VIOLET, WHITE, anchored,
                          below_banner, button, call, canvas, click_sound, corner_button, heading, node, pic,
                          pill, rect, text)

CATEGORIES = [
    # key, icon, the group on the car (none for paint), colours of looks 2..6
    ("Balloons", "IconBalloon", [[1, 0.75, 0.85], [0.9, 0.2, 0.25], [0.95, 0.8, 0.35], [0.5, 0.8, 1], [0.75, 0.85, 0.95]]),
    ("Ribbons", "IconRibbon", [[1, 1, 1], [1, 0.55, 0.7], [0.85, 0.15, 0.2], [0.95, 0.75, 0.3], [0.75, 0.6, 0.95]]),
    ("Bouquets", "IconBouquet", [[0.85, 0.1, 0.2], [1, 1, 0.95], [1, 0.6, 0.75], [1, 0.85, 0.2], [0.6, 0.85, 0.5]]),
    ("Flowers", "IconFlower", [[1, 1, 1], [1, 0.7, 0.85], [0.9, 0.15, 0.2], [1, 0.85, 0.3], [0.7, 0.55, 0.9]]),
    ("Paint", "IconPaint", None),
]
LOCKED = (5, 6)
G = "Garage"
# The tray of choices: six cells 136 apart, 830 x 150, pinned to the bottom edge and moved right
# of the category bar, which it clears at the narrowest window (1:1, 960 units wide).
CELL_STEP, CELL, TRAY, TRAY_X = 136, 116, [830, 150], 50


def cell(key, k, looks, paint):
    """Choice k of a category: its look, and for a locked one the cover as its first child."""
    x = CELL_STEP * (k - 3.5)
    on_click = [call("Canvas/Categories/" + key, "SubItemClicked", k)]
    kids = []
    if k in LOCKED:
        kids.append(button("Lock", (0, 0), [120, 120], "Round", [0.2, 0.12, 0.25, 0.82],
                           [call("Canvas/Categories/" + key, "LockedItemClicked")], [
            pic("Icon", (0, 4), [62, 62], "IconVideo", WHITE)]))
    if paint:
        sprite, color = "Paint%d" % k, WHITE
    elif k == 1:
        sprite, color = "IconNone", [0.55, 0.45, 0.6, 1]
    else:
        sprite, color = dict(CATEGORIES_ICONS)[key], looks[k - 2] + [1]
    return button("Choice%d" % k, (x, 0), [CELL, CELL], sprite, color, on_click, kids or None)


CATEGORIES_ICONS = [(c[0], c[1]) for c in CATEGORIES]


def grid(key, looks, active):
    """The category's cells, over the whole tray (so that they and the mark share its frame)."""
    paint = looks is None
    return node(key + "Grid", (0, 0), [rect(stretch=True)], [cell(key, k, looks, paint) for k in range(1, 7)],
                active=active)


def mark(key, active):
    """The ring and tick on the current choice's cell of a category; the category puts it there
    and shows it with the grid. Over the cells, and letting taps through to them."""
    return node(key + "Mark", (0, 0), [rect([CELL + 20, CELL + 20])], [
        pic("Ring", (0, 0), [CELL + 20, CELL + 20], "ChoiceRing", GOLD),
        pic("Badge", (46, 46), [40, 40], "Round", GOLD, children=[pic("Tick", (0, 0), [26, 26], "IconCheck", WHITE)])],
        active=active)


def tray():
    return anchored(pic("Grids", (TRAY_X, 16 + TRAY[1] / 2), TRAY, "Bar", [0.86, 0.8, 0.92, 0.92], catches=True,
                        children=[grid(key, looks, i == 0) for i, (key, _, looks) in enumerate(CATEGORIES)] +
                        [mark(key, i == 0) for i, (key, _, _) in enumerate(CATEGORIES)]), B)


def category_button(i, key, icon):
    selected = i == 0
    on, off = "CategoryOn", "CategoryOff"
    shown, other = (on, off) if selected else (off, on)
    path = "Canvas/Categories/" + key
    item = {"itemName": key, "subItemsGrid": "Canvas/Grids/%sGrid" % key, "buttonSound": "ButtonSound",
            "undoSound": "UndoSound", "applySource": "ApplySound", "sound": "Chime",
            "watchVideoDialog": "Canvas/WatchVideo", "selectedMark": "Canvas/Grids/%sMark" % key}
    if key == "Paint":
        item["textures"] = ["Paint%d" % k for k in range(1, 7)]
        item["textureMaterial"] = "LimoPaint"
    else:
        item["subItems"] = "Turntable/Limousine/Decorations/" + key
    return button(key, (0, 184 - 92 * i), [84, 84], shown, WHITE, [call(G, "MenuButtonClicked", {"object": path})],
                  [pic("Icon", (0, 0), [54, 54], icon, WHITE)],
                  extra=[{"type": "DressupItem", "fields": item}],
                  states={"highlightedSprite": shown, "pressedSprite": other, "disabledSprite": shown})


def video_dialog():
    d = "Canvas/WatchVideo"
    panel = pic("Dialog", (0, -620), [640, 400], "Box", WHITE, catches=True, children=[
        pic("Ribbon", (0, 190), [450, 72], "Pill", PINK, children=[text("Title", (0, 0), [450, 72], "UNLOCK", 36)]),
        pic("Icon", (-220, 40), [110, 110], "IconVideo", VIOLET),
        text("Body", (60, 40), [440, 170], "Watch a short video\nto open every look\nof this decoration.", 30, INK,
             bold=False),
        pill("Yes", (-150, -120), [260, 90], TEAL, [call(d, "YesClicked")], "WATCH", "IconPlay", 34),
        pill("NotNow", (150, -120), [260, 90], VIOLET, [call(d, "NotNowClicked")], "LATER", None, 34)])
    return below_banner("WatchVideo", [{"type": "WatchVideoDialogScript", "fields": {"dialog": d + "/Dialog"}}],
                        [panel], active=False)


def solid(name, pos, shape, size, color, rot=None):
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": size}},
        {"type": "MeshRenderer", "fields": {"color": color}}]}
    if rot:
        o["rotation"] = rot
    return o


BACKDROPS = [("Lilac", [0.42, 0.3, 0.48, 1]), ("Blush", [0.62, 0.34, 0.46, 1]), ("Night", [0.16, 0.16, 0.3, 1])]


def backdrops():
    """The wall behind the car in three colours; the backdrop button steps through them."""
    walls = [dict(solid(n, [0, 6, 14], "Box", [60, 12, 0.5], c), **({} if i == 0 else {"active": False}))
             for i, (n, c) in enumerate(BACKDROPS)]
    return {"name": "Backdrops", "components": [{"type": "BgChange", "fields": {
        "bgs1": ["Backdrops/" + n for n, _ in BACKDROPS]}}], "children": walls}


def turntable():
    """The platform turns slowly by itself and follows a drag; the limousine rides on it,
    kinematic so that it neither falls nor rolls."""
    table = solid("Turntable", [0, 0.12, 0], "Cylinder", [7.4, 0.24, 7.4], [0.82, 0.78, 0.86, 1])
    # Something for the wheels to stand on (the car's own height above the deck: 0.18 m).
    table["components"] += [{"type": "BoxCollider", "fields": {"size": [7.4, 0.24, 7.4]}},
                            {"type": "RotateScript", "fields": {"speed": 12, "canRotate": True}},
                            {"type": "RotationScript", "fields": {"speed": 6}}]
    table["children"] = [{"template": "Prefabs/Limousine", "name": "Limousine", "position": [0, 0.18, 0],
                          "rotation": [0, -30, 0], "overrides": {"Rigidbody": {"isKinematic": True}}}]
    return table


def garage():
    sound = lambda name, clip: {"name": name, "components": [
        {"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": False}}]}
    objects = [
        {"name": "Main Camera", "position": [-1.2, 3.1, -9.2], "rotation": [13, 12, 0], "components": [
            # The dusk of the showroom over the backdrops: the background low, deeper overhead.
            {"type": "Camera", "fields": {"fieldOfView": 42, "background": [0.16, 0.13, 0.22, 1],
                                          "skyTop": [0.07, 0.06, 0.12, 1]}},
            # 42 degrees up and down is 68 across at 16:9; a narrower window keeps 66 across,
            # so that the turning car stays whole at 4:3 and in a square window.
            {"type": "CameraFitWidth", "fields": {"minHorizontalFov": 66}}]},
        {"name": "Light", "rotation": [48, -35, 0], "components": [{"type": "Light", "fields": {
            "color": [1, 0.96, 0.9, 1], "intensity": 1.05, "ambient": [0.5, 0.45, 0.55, 1]}}]},
        solid("Floor", [0, 0, 0], "Plane", [60, 1, 60], [0.3, 0.26, 0.36, 1]),
        backdrops(),
        solid("TurntableRim", [0, 0.06, 0], "Cylinder", [7.8, 0.12, 7.8], [0.95, 0.55, 0.7, 1]),
        turntable(),
        click_sound(), sound("UndoSound", "Swoosh"), sound("ApplySound", "Chime"),
        {"name": G, "components": [{"type": "GarageScript", "fields": {
            "selectedMenuItemButton": "Canvas/Categories/Balloons"}}]},
        canvas([
            heading("GARAGE"),
            corner_button("Back", TL, 84, ROSE, [call(G, "BackClicked")], "IconBack"),
            corner_button("Backdrop", TR, 84, VIOLET, [call("Backdrops", "ChangeBg1")], "IconGrid"),
            # Right above the tray, where it clears the tray at 1:1 and the car's middle.
            anchored(pill("Next", (-136, 16 + TRAY[1] + 16 + 42), [240, 84], PINK, [call(G, "BackClicked")], "NEXT",
                          "IconPlay", 34), BR),
            # The bar runs down the left edge from under the back button (its middle 42 below
            # the screen's, so that it fits between that button and the bottom at 8:3).
            anchored(node("Categories", (58, -42), [rect([96, 460])],
                          [category_button(i, key, icon) for i, (key, icon, _) in enumerate(CATEGORIES)]), L),
            tray(),
            video_dialog()]),
    ]
    return {"scene": "Garage", "objects": objects}
