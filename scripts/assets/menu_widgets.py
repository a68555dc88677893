"""Widgets and colours of the menu screens, shared by make_menus.py and garage_scene.py."""
from menu_pictures import FOLDER as PICS  # noqa: F401
from scene_parts import call  # noqa: F401  (the menu scripts take it from here with the widgets)

PINK = [0.93, 0.35, 0.52, 1]
ROSE = [0.85, 0.25, 0.45, 1]
VIOLET = [0.52, 0.33, 0.72, 1]
GOLD = [1.0, 0.78, 0.2, 1]
TEAL = [0.18, 0.66, 0.7, 1]
INK = [0.28, 0.16, 0.3, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.1, 0.05, 0.12, 0.6]

# The screens are laid out for every window from 1:1 to 8:3. The canvas keeps its area at
# 1280 x 720 units whatever the window's shape (match 0.5), so it is never narrower than 960
# units (1:1) nor lower than 587 (8:3): what sits in the middle fits 940 x 570, and what
# belongs to a corner or an edge is anchored there. The top banner ad is at most 90 units high
# and 728 wide in the top middle; nothing the player must see or press goes under it.
BANNER_BAND = 96
TL, T, TR, L, R, BL, B, BR = (0, 1), (0.5, 1), (1, 1), (0, 0.5), (1, 0.5), (0, 0), (0.5, 0), (1, 0)


# ---------------------------------------------------------------- widgets

def rect(size=None, stretch=False):
    """A widget's rectangle: `size` round the parent's middle, or stretched over the parent
    (`size` then adds to the parent's size)."""
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "size": list(size or [0, 0])}}
    return {"type": "RectTransform", "fields": {"size": size}}


def anchored(obj, anchor):
    """Pins `obj` to a point of its parent (TL, T, ... BR): its position then counts from there."""
    for c in obj["components"]:
        if c["type"] == "RectTransform":
            c["fields"]["anchorMin"] = list(anchor)
            c["fields"]["anchorMax"] = list(anchor)
    return obj


def scaled(obj, k):
    obj["scale"] = [k, k, 1]
    return obj


def image(sprite, color=None, catches=True, cover=False):
    f = {"sprite": sprite}
    if color:
        f["color"] = color
    if not catches:
        f["raycastTarget"] = False
    if cover:
        f["coverRect"] = True
    return {"type": "Image", "fields": f}


def node(name, pos=(0, 0), comps=None, children=None, active=True):
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": comps or []}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def pic(name, pos, size, sprite, color=None, children=None, catches=False, active=True, extra=None):
    return node(name, pos, [rect(size), image(sprite, color, catches)] + (extra or []), children, active)


def text(name, pos, size, words, font_size, color=WHITE, bold=True, align="MiddleCenter"):
    f = {"text": words, "fontSize": font_size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        f["font"] = "Bold"
    return node(name, pos, [rect(size), {"type": "Text", "fields": f}])


def shadowed(name, pos, size, words, font_size, color=WHITE, shadow=(0.3, 0.1, 0.25, 0.55)):
    return node(name, pos, [rect(size)], [
        text("Shadow", (3, -4), size, words, font_size, list(shadow)),
        text("Text", (0, 0), size, words, font_size, color)])



def button(name, pos, size, sprite, color, calls, children=None, extra=None, active=True, states=None):
    fields = {"onClick": calls}
    fields.update(states or {})
    return node(name, pos, [rect(size), image(sprite, color), {"type": "Button", "fields": fields}] + (extra or []),
                children, active)


def pill(name, pos, size, color, calls, words, icon=None, font_size=40):
    kids = []
    if icon:
        kids.append(pic("Icon", (-size[0] / 2 + size[1] * 0.55, 0), [size[1] * 0.55] * 2, icon))
        kids.append(text("Label", (size[1] * 0.25, 0), [size[0] - size[1], size[1]], words, font_size))
    else:
        kids.append(text("Label", (0, 0), size, words, font_size))
    return button(name, pos, size, "Pill", color, calls, kids)


def round_button(name, pos, d, color, calls, icon, icon_color=WHITE):
    return button(name, pos, [d, d], "Round", color, calls, [pic("Icon", (0, 0), [d * 0.58] * 2, icon, icon_color)])


def below_banner(name, comps, children, active=True):
    """An object over the screen below the banner's band, whose dimmer (its first child, named
    "Dim") still covers the whole screen: a dialog panel centred in it stays clear of the ad."""
    return node(name, (0, -BANNER_BAND / 2), [rect([0, -BANNER_BAND], stretch=True)] + comps, [
        node("Dim", (0, BANNER_BAND / 2), [rect([0, BANNER_BAND], stretch=True), image("White", DIM)])] + children,
        active=active)


def dialog(name, script, title, body, buttons, box=(640, 400), color=WHITE):
    """A dialog object (inactive) with a dimmer that keeps the screen's other controls out of
    reach and the panel that slides, resting below the screen."""
    panel = pic("Dialog", (0, -620), list(box), "Box", color, catches=True, children=[
        pic("Ribbon", (0, box[1] / 2 - 10), [box[0] * 0.7, 72], "Pill", PINK, children=[
            text("Title", (0, 0), [box[0] * 0.7, 72], title, 36)]),
        text("Body", (0, 40), [box[0] - 90, 170], body, 30, INK, bold=False)] + buttons)
    return below_banner(name, script, [panel], active=False)


def heading(words, name="Title"):
    """A screen's heading, in the top middle just under the banner's band."""
    return anchored(shadowed(name, (0, -BANNER_BAND - 42), [900, 80], words, 60), T)


def corner_button(name, anchor, d, color, calls, icon, margin=16):
    """A round button in a corner (or at an edge's middle) of the screen, `margin` from it."""
    x = 0 if anchor[0] == 0.5 else (margin + d / 2) * (1 if anchor[0] == 0 else -1)
    y = 0 if anchor[1] == 0.5 else (margin + d / 2) * (1 if anchor[1] == 0 else -1)
    return anchored(round_button(name, (x, y), d, color, calls, icon), anchor)


def rate_dialog(path):
    d = path + "/Dialog"
    return dialog(path.split("/")[-1], [{"type": "RateScript", "fields": {"dialog": d}}], "ENJOYING THE RIDE?",
                  "If the big day went well,\nplease rate Wedding Limo.",
                  [pill("Rate", (-150, -120), [260, 90], PINK, [call(path, "RateClicked")], "RATE", "IconStar", 34),
                   pill("NotNow", (150, -120), [260, 90], VIOLET, [call(path, "NotNowClicked")], "LATER", None, 34)])


def exit_dialog(path):
    d = path + "/Dialog"
    return dialog(path.split("/")[-1], [{"type": "RateScript", "fields": {"dialog": d}}], "LEAVING ALREADY?",
                  "The guests are still waiting.\nDo you really want to quit?",
                  [pill("Quit", (-150, -120), [260, 90], ROSE, [call(path, "QuitClicked")], "QUIT", "IconClose", 34),
                   pill("NotNow", (150, -120), [260, 90], TEAL, [call(path, "NotNowClicked")], "STAY", "IconHeart", 34)])


def background(sprite="MenuBg"):
    return node("Background", (0, 0), [rect(stretch=True), image(sprite, cover=True)])


def canvas(children):
    return {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": children}


def click_sound():
    return {"name": "ButtonSound", "components": [
        {"type": "AudioSource", "fields": {"clip": "Click", "playOnAwake": False, "volume": 0.8}}]}


def camera():
    return {"name": "Main Camera", "components": [{"type": "Camera"}]}


# ---------------------------------------------------------------- presentation

LEVELS = 10


def landmark(level, k):
    """Sprite of picture k (1..3) of a level's landmark, the file the level-intro panels stream."""
    return "Landmark%d-%d" % (level, k)


def landmark_sprites():
    return [{"name": landmark(n, k), "file": "streaming/LevelIntroImages/Level%d-%d.png" % (n, k)}
            for n in range(1, LEVELS + 1) for k in range(1, 4)]


def fading(name, size, sprite=None, texture=None, cover=False):
    """One picture of a slideshow: an Image (sprite) or a RawImage (texture) whose "doFade"
    fades it out in half a second. With `cover` it stretches over its parent, `size` larger."""
    look = {"type": "RawImage", "fields": {"texture": texture, "raycastTarget": False}} if texture is not None \
        else image(sprite, catches=False, cover=cover)
    return node(name, (0, 0), [rect(size, stretch=cover), look,
                               {"type": "Animator", "fields": {"clip": "Fade", "parameter": "doFade", "speed": 2}}])


def slideshow(name, pos, window, margin, speed, comp, first, raw=False, extra=None, cover=False):
    """A slideshow object: `comp` (type and fields) pans two pictures, each `margin` larger than
    the `window` on every side, by at most `margin`, at `speed` units a second. Pans run
    margin / speed seconds (twice that when crossing), kept well above the 0.5 s fade steps.
    With `cover` the window is the whole parent and the pictures keep their proportions."""
    assert min(margin) / speed > 0.5, "pans this short would overtake the fades"
    assert not (cover and raw), "only sprites can cover"
    grow = [2 * margin[0], 2 * margin[1]]
    size = grow if cover else [window[0] + grow[0], window[1] + grow[1]]
    fields = dict(comp[1], positionXMovement=margin[0], positionYMovement=margin[1], speed=speed)
    pics = [fading("Bg2", size, texture=first) if raw else fading("Bg2", size, first, cover=cover),
            fading("Bg1", size, texture=first) if raw else fading("Bg1", size, first, cover=cover)]
    return node(name, pos, [rect(window, stretch=cover), {"type": comp[0], "fields": fields}] + (extra or []), pics)


def panning_background(pictures, veil=0.62):
    """The menus' backdrop: town pictures panning slowly behind a veil of the menu gradient, so
    that the screen's controls stay easy to read. It covers the whole window at any shape: the
    pictures reach past every edge by their pan and keep their proportions (cut, not bent)."""
    margin = [80, 45]
    show = slideshow("Pictures", (0, 0), None, margin, 16, ("BGAnimationScript", {"bgImages": pictures}),
                     pictures[0], cover=True)
    return node("Background", (0, 0), [rect(stretch=True), image("White", [0.46, 0.28, 0.62, 1])], [
        show, node("Veil", (0, 0), [rect(stretch=True), image("MenuBg", [1, 1, 1, veil], catches=False, cover=True)])])
