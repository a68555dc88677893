"""The garage scene for make_menus.py: the limousine frozen on a turntable under a warm light, the
category bar on the left, one grid of six choices per category along the bottom (the last two
locked behind a rewarded video), the video offer, back and next buttons."""
from make_menus_widgets import (DIM, GOLD, INK, PINK, ROSE, TEAL, VIOLET, WHITE, button, call, canvas,
                                click_sound, node, pic, pill, rect, round_button, shadowed, text, image)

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


def cell(key, k, looks, paint):
    """Choice k of a category: its look, and for a locked one the cover as its first child."""
    x = -375 + 150 * (k - 1)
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
    return button("Choice%d" % k, (x, 0), [116, 116], sprite, color, on_click, kids or None)


CATEGORIES_ICONS = [(c[0], c[1]) for c in CATEGORIES]


def grid(key, looks, active):
    paint = looks is None
    return pic(key + "Grid", (0, -275), [930, 150], "Bar", [0.86, 0.8, 0.92, 0.92], catches=True, active=active,
               children=[cell(key, k, looks, paint) for k in range(1, 7)])


def category_button(i, key, icon):
    selected = i == 0
    on, off = "CategoryOn", "CategoryOff"
    shown, other = (on, off) if selected else (off, on)
    path = "Canvas/Categories/" + key
    item = {"itemName": key, "subItemsGrid": "Canvas/Grids/%sGrid" % key, "buttonSound": "ButtonSound",
            "undoSound": "UndoSound", "applySource": "ApplySound", "sound": "Chime",
            "watchVideoDialog": "Canvas/WatchVideo"}
    if key == "Paint":
        item["textures"] = ["Paint%d" % k for k in range(1, 7)]
        item["textureMaterial"] = "LimoPaint"
    else:
        item["subItems"] = "Turntable/Limousine/Decorations/" + key
    return button(key, (0, 190 - 95 * i), [96, 96], shown, WHITE, [call(G, "MenuButtonClicked", {"object": path})],
                  [pic("Icon", (0, 0), [60, 60], icon, WHITE)],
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
    return node("WatchVideo", (0, 0), [rect(stretch=True), {"type": "WatchVideoDialogScript", "fields": {
        "dialog": d + "/Dialog"}}], [node("Dim", (0, 0), [rect(stretch=True), image("White", DIM)]), panel],
        active=False)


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
            {"type": "Camera", "fields": {"fieldOfView": 42, "background": [0.16, 0.13, 0.22, 1]}}]},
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
            shadowed("Title", (0, 290), [700, 90], "GARAGE", 60),
            round_button("Back", (-570, 290), 96, ROSE, [call(G, "BackClicked")], "IconBack"),
            round_button("Backdrop", (570, -290), 84, VIOLET, [call("Backdrops", "ChangeBg1")], "IconGrid"),
            pill("Next", (480, 290), [260, 96], PINK, [call(G, "BackClicked")], "NEXT", "IconPlay", 36),
            node("Categories", (-570, -10), [rect([110, 500])],
                 [category_button(i, key, icon) for i, (key, icon, _) in enumerate(CATEGORIES)]),
            node("Grids", (40, 0), [rect([960, 720])],
                 [grid(key, looks, i == 0) for i, (key, _, looks) in enumerate(CATEGORIES)]),
            video_dialog()]),
    ]
    return {"scene": "Garage", "objects": objects}
