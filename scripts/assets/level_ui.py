"""Widgets of the level scene's interface, in canvas units of a 1280 x 720 layout with the
origin at the centre (make_level.py puts them together). Every builder returns a plain object
dictionary of the scene file format."""
from scene_parts import call  # noqa: F401  (the level scripts take it from here with the widgets)

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.1, 0.14, 1]
PANEL = [0.99, 0.95, 0.96, 0.97]
ROSE = [0.85, 0.33, 0.45, 1]
DIM = [0, 0, 0, 0.55]


def rect(size=None, anchor_min=None, anchor_max=None, pivot=None):
    f = {}
    if size is not None:
        f["size"] = size
    if anchor_min is not None:
        f["anchorMin"] = anchor_min
    if anchor_max is not None:
        f["anchorMax"] = anchor_max
    if pivot is not None:
        f["pivot"] = pivot
    return {"type": "RectTransform", "fields": f}


def full_rect():
    return rect([0, 0], [0, 0], [1, 1])


def node(name, pos=None, children=None, active=True, components=None, scale=None, size=None):
    """A widget without a picture (a group), full-screen unless `size` is given."""
    o = {"name": name, "components": [full_rect() if size is None else rect(size)] + (components or [])}
    if pos is not None:
        o["position"] = pos
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(name, pos, size, color, sprite="White", extra=None, children=None, active=True, scale=None,
          raycast=True, fields=None):
    f = {"sprite": sprite, "color": color}
    if not raycast:
        f["raycastTarget"] = False
    f.update(fields or {})
    o = {"name": name, "position": pos, "components": [rect(size), {"type": "Image", "fields": f}] + (extra or [])}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    return o


def text(name, pos, size, words, font_size=28, color=None, align="MiddleCenter", active=True, scale=None,
         extra=None):
    o = {"name": name, "position": pos, "components": [
        rect(size),
        {"type": "Text", "fields": {"text": words, "fontSize": font_size, "alignment": align,
                                     "color": color or INK, "raycastTarget": False}}] + (extra or [])}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    return o


def label(words, size=28, color=None):
    """A caption filling its parent widget."""
    return {"name": "Label", "components": [
        full_rect(),
        {"type": "Text", "fields": {"text": words, "fontSize": size, "alignment": "MiddleCenter",
                                     "color": color or WHITE, "raycastTarget": False}}]}


def button(name, pos, size, words, calls, color=None, font_size=26, text_color=None, extra=None,
           active=True, sound=None):
    """A button that runs `calls` (bound calls) when clicked; `sound` adds its own audio source."""
    comps = [{"type": "Button", "fields": {"onClick": calls}}] + (extra or [])
    if sound:
        comps.append({"type": "AudioSource", "fields": {"clip": sound, "playOnAwake": False}})
    return image(name, pos, size, color or ROSE, extra=comps, children=[label(words, font_size, text_color)],
                 active=active)



# The driving controls. Pedals and steering buttons act while held, through the driver input.
# Every widget of the driving interface keeps to a corner or an edge of the screen: the canvas
# is 1280 x 720 units only at 16:9 (960 x 960 on a square window, 1567 x 588 at 1280 x 480).
MARGIN = 16


def pin(o, corner, offset, pivot=None):
    """Anchors widget `o` at `corner` of its parent ((0, 0) bottom left, (1, 1) top right, 0.5 the
    middle of an edge), its own point `pivot` (the same point unless given) `offset` canvas units
    away from it. Returns `o`."""
    for c in o["components"]:
        if c["type"] == "RectTransform":
            c["fields"].update({"anchorMin": list(corner), "anchorMax": list(corner), "pivot": list(pivot or corner)})
    o["position"] = [offset[0], offset[1], 0]
    return o


def stretch(o, anchor_min, anchor_max, pivot, size, offset=(0, 0)):
    """Anchors widget `o` to a strip of its parent: `size` beyond the anchors' box."""
    for c in o["components"]:
        if c["type"] == "RectTransform":
            c["fields"].update({"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
                                "size": list(size)})
    o["position"] = [offset[0], offset[1], 0]
    return o


# The driving interface wears the menus' look: round buttons with white icons, rounded controls
# with short bold words, and readouts on rounded plates of dark glass (hud_pictures draws the
# pictures the menus do not have).
import menu_widgets as menu_look  # noqa: E402
import hud_pictures  # noqa: E402

GLASS = [0.2, 0.1, 0.22, 0.62]  # the plates' tint: the menus' ink, see-through
HINT_BG = [0.2, 0.1, 0.22, 0.55]
# The controls in the lower half are in deeper shades than the menus' violet and teal, which
# read as sky to the gallery's check that the sky is above the road (blue well over red).
STEER_COLOR = [0.42, 0.24, 0.6, 0.9]
GAS_GREEN = [0.2, 0.66, 0.5, 1]


def plate(name, size, sprite, color=None, children=None, active=True):
    """A rounded plate that takes no touches; `sprite` is drawn for exactly this size."""
    assert tuple(size) == hud_pictures.PLATES[sprite][:2], "%s: %s is drawn for another size" % (name, sprite)
    return image(name, [0, 0, 0], list(size), color or GLASS, sprite=sprite, raycast=False, children=children,
                 active=active)


def bold(name, pos, size, words, font_size, color=WHITE, align="MiddleCenter"):
    return menu_look.text(name, tuple(pos[:2]), list(size), words, font_size, color, align=align)


def round_button(name, d, color, calls, icon):
    """A round button of the menus with a white icon."""
    return menu_look.round_button(name, (0, 0), d, color, calls, icon)


def hold(name, offset, size, down, up, icon):
    """A steering button at the bottom left, `offset` from the corner: a round button with its
    arrow, acting while held."""
    bound = lambda op: call("InputManager", op)
    return pin(menu_look.pic(name, (0, 0), size, "Round", STEER_COLOR, catches=True, extra=[
        {"type": "EventTrigger", "fields": {"pointerDown": [bound(down)], "pointerUp": [bound(up)]}}],
        children=[menu_look.pic("Icon", (0, 0), [size[0] * 0.5] * 2, icon)]), (0, 0), offset)


PEDAL_W, PEDAL_GAP = hud_pictures.PEDAL[0], 10


def pedal(path, name, slot, height, down, up, words, color):
    """A pedal at the bottom right, `slot` pedals in from the corner: a ribbed pad with its word
    at the top; hinged at its foot, where the press tips it."""
    me = {"object": path + "/" + name}
    return pin(menu_look.pic(name, (0, 0), [PEDAL_W, height], "Pedal", color, catches=True, extra=[
        {"type": "RotateToScript"},
        {"type": "EventTrigger", "fields": {
            "pointerDown": [call("InputManager", down, me)],
            "pointerUp": [call("InputManager", up, me)]}}],
        children=[menu_look.shadowed("Label", (0, height / 2 - 30), [PEDAL_W, 40], words, 24)]),
        (1, 0), (-MARGIN - slot * (PEDAL_W + PEDAL_GAP), MARGIN))


PEDALS_H = hud_pictures.PEDAL[1]  # the tallest, the accelerator


def pedals(path):
    return [
        pedal(path, "Accelerator", 0, PEDALS_H, "AcceleratorDown", "AcceleratorUp", "GAS", GAS_GREEN),
        pedal(path, "Brake", 1, 156, "ReverseDown", "ReverseUp", "BRAKE", menu_look.ROSE),
        pedal(path, "Handbrake", 2, 142, "HandbrakeDown", "HandbrakeUp", "HAND", menu_look.GOLD),
    ]


STEER_BUTTON, WHEEL = 150, hud_pictures.WHEEL


def control_layouts(path):
    """Layout 1 (steering buttons and pedals) and layout 2 (steering wheel and pedals), hidden
    until the game starts; the camera manager wants the button layout first."""
    p1, p2 = path + "/Layout1", path + "/Layout2"
    b = STEER_BUTTON
    layout1 = node("Layout1", active=False, children=[
        hold("SteerLeft", (MARGIN, MARGIN), [b, b], "SteerLeftDown", "SteerLeftUp", "IconSteerLeft"),
        hold("SteerRight", (MARGIN + b + 12, MARGIN), [b, b], "SteerRightDown", "SteerRightUp", "IconSteerRight"),
    ] + pedals(p1))
    wheel = p2 + "/SteeringWheel"
    # The wheel turns about its centre: pinned by its centre, a wheel's radius in from the corner.
    # The hub turns with the rim, so the player sees the wheel's angle; it lets touches through
    # to the rim, which is what the wheel reads.
    layout2 = node("Layout2", active=False, children=[
        pin(menu_look.pic("SteeringWheel", (0, 0), [WHEEL, WHEEL], "Wheel", STEER_COLOR, catches=True, extra=[
            {"type": "SteeringWheel", "fields": {"UI_Element": wheel, "maximumSteeringAngle": 200,
                                                  "wheelReleasedSpeed": 200, "vehicleMaxSteerAngle": 45,
                                                  "multiplierValue": 2}}], children=[
            menu_look.pic("Hub", (0, 0), [66, 66], "Round", menu_look.PINK, children=[
                menu_look.pic("Icon", (0, 0), [34, 34], "IconHeart")])]),
            (0, 0), (MARGIN + WHEEL / 2, MARGIN + WHEEL / 2), pivot=(0.5, 0.5)),
    ] + pedals(p2))
    return node("Controls", children=[layout1, layout2])


def gear_switch(path):
    """The gear switch above the accelerator: D and R side by side, the chosen one lit (the
    driver input swaps the picture between GearD and GearR)."""
    w, h = hud_pictures.GEAR
    return menu_look.button("Gear", (0, 0), [w, h], "GearD", WHITE,
                            [call("InputManager", "SwitchGear", {"object": path})], [
        bold("Drive", (-w / 4, 0), [w / 2, h], "D", 28), bold("Reverse", (w / 4, 0), [w / 2, h], "R", 28)])


def hints(name, corner, offset, sprite, lines, pad=False):
    """A small plate of key or pad hints, `lines` of (controls, what they do). The controls are
    the player's bindings ("{Camera}", see BindingText), kept up to date after a rebind."""
    words = "\n".join("   ".join("%s  %s" % kv for kv in line) for line in lines)
    size = hud_pictures.PLATES[sprite][:2]
    keys = text("Keys", [0, 0, 0], [0, 0], "", 16, WHITE, align="MiddleLeft")
    keys["components"].append({"type": "BindingText", "fields": {"padFormat" if pad else "keysFormat": words,
                                                                 "device": "pad" if pad else "keys"}})
    return pin(plate(name, size, sprite, HINT_BG, children=[
        stretch(keys, (0, 0), (1, 1), (0.5, 0.5), [-28, -12])]), corner, offset)


def control_hints():
    """What to drive with when the on-screen controls do not show: the keys at the bottom left,
    and a connected gamepad's buttons at the bottom right."""
    keys = hints("KeyHints", (0, 0), (MARGIN, MARGIN), "PlateKeys", [
        [("{Accelerate}", "gas"), ("{Brake}", "brake, reverse")],
        [("{Steer Left#1} {Steer Right#1}", "steer"), ("{Handbrake}", "handbrake")],
        [("{Camera}", "camera"), ("{Slow Motion}", "slow motion"), ("{Pause}", "pause")]])
    pad = hints("PadHints", (1, 0), (-MARGIN, MARGIN), "PlatePad", [
        [("{Accelerate#1}", "gas"), ("{Brake#1}", "brake"), ("{Handbrake#1}", "handbrake")],
        [("{Steer Left#1} {Steer Right#1}", "steer"), ("{Camera#1}", "camera")],
        [("{Pause#1}", "pause"), ("{Slow Motion#1}", "slow motion"), ("Right stick", "pointer")]], pad=True)
    pad["active"] = False
    return [keys, pad]


def slide_panel(name, size, children, y=-650, color=None, raycast=True):
    """A dialog's panel, parked below the screen until its dialog slides it in."""
    return image(name, [0, y, 0], size, color or PANEL, children=children, raycast=raycast)


def dim(name, children, active=False, extra=None, color=None):
    """A full-screen darkening behind a dialog; it also takes the taps outside the panel."""
    o = {"name": name, "components": [full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": color or DIM}}]
         + (extra or []), "children": children}
    if not active:
        o["active"] = False
    return o


def stars_row(name, pos, size, spacing, active=True, animated=False, scale=None):
    """Three stars side by side; animated ones grow in one after another and chime."""
    stars = []
    for i in range(3):
        extra = []
        if animated:
            extra = [{"type": "StarAnimationScript", "fields": {"speed": 720, "delay": 0.25 * i}},
                     {"type": "AudioSource", "fields": {"clip": "StarChime", "playOnAwake": False}}]
        stars.append(image("Star%d" % (i + 1), [(i - 1) * spacing, 0, 0], [size, size], [1, 0.82, 0.2, 1],
                           sprite="Disc", extra=extra, raycast=False,
                           scale=[0, 0, 0] if animated else scale))
    return node(name, pos=pos, size=[3 * spacing, size], children=stars, active=active)


# ---------------------------------------------------------------- the dialogs' look
# The level's dialogs wear the main menu's look: its rounded white box with the title on a pill
# ribbon, pill buttons with icons, round sound toggles and its dimmer, from the menus' own
# widgets, pictures and colours.
import menu_widgets as menu_look  # noqa: E402

LOOK = menu_look
# How far from the middle of the screen a dialog may reach, ribbon included. The shortest
# window the game lays out for (1280 x 480) is 588 canvas units high, and the ads' banner may
# take the top 90 of them: a centred dialog keeps within 204 units of the middle, and so clear
# of the banner on every screen from 4:3 to 21:9.
DIALOG_REACH = 200
RIBBON_H = 64


def look_dim(name, children, extra=None):
    """The menus' dimmer over the whole window; the dialog's object itself."""
    return dim(name, children, extra=extra, color=menu_look.DIM)


def look_panel(name, size, title, children, ribbon_color=None, rest_y=0, parked_y=-650, catches=True,
               title_name="Title", ribbon_width=None, title_size=34):
    """A dialog's panel: the menus' box with its title on a ribbon over the top edge, parked
    below the screen until its dialog slides it to `rest_y`. The ribbon comes last, so that
    nothing the entry animation moves or uncovers goes over it."""
    w, h = size
    rw = ribbon_width or round(w * 0.62)
    top = h / 2 - 14
    assert abs(rest_y) + top + RIBBON_H / 2 <= DIALOG_REACH, "%s reaches past the banner" % name
    assert abs(rest_y) + h / 2 <= DIALOG_REACH, "%s reaches past the banner" % name
    ribbon = menu_look.pic("Ribbon", (0, top), [rw, RIBBON_H], "Pill", ribbon_color or menu_look.PINK, children=[
        menu_look.text(title_name, (0, 0), [rw - 48, RIBBON_H], title, title_size)])
    return menu_look.pic(name, (0, parked_y), [w, h], "Box", menu_look.WHITE, catches=catches,
                         children=children + [ribbon])


def look_button(name, pos, size, words, calls, color, icon=None, font_size=30, sound=None):
    """A pill button of the menus; `sound` adds its own audio source (the swoosh of an entry)."""
    b = menu_look.pill(name, pos, size, color, calls, words, icon, font_size)
    if sound:
        b["components"].append({"type": "AudioSource", "fields": {"clip": sound, "playOnAwake": False}})
    return b


def look_caption(name, pos, size, words, font_size=24, color=None, bold=True):
    return menu_look.text(name, pos, size, words, font_size, color or menu_look.VIOLET, bold=bold)


def look_menu(dialog_path, entries, x_in, top, step, size=(280, 68)):
    """The buttons of an ending dialog, one under another from local y `top`, parked left of the
    panel; the dialog's entry slides each to local x `x_in` with its swoosh. `entries`: (name,
    words, operation, colour, icon)."""
    return node("Menu", size=[0, 0], children=[
        look_button(name, (x_in - 700, top - step * i), list(size), words, [call(dialog_path, op)], color, icon,
                    28, sound="Swoosh")
        for i, (name, words, op, color, icon) in enumerate(entries)])
