"""Widgets of the level scene's interface, in canvas units of a 1280 x 720 layout with the
origin at the centre (make_level.py puts them together). Every builder returns a plain object
dictionary of the scene file format."""
from scene_parts import call  # noqa: F401  (the level scripts take it from here with the widgets)

WHITE = [1, 1, 1, 1]
INK = [0.16, 0.1, 0.14, 1]
PANEL = [0.99, 0.95, 0.96, 0.97]
ROSE = [0.85, 0.33, 0.45, 1]
DIM = [0, 0, 0, 0.55]
BUTTON_BG = [0.2, 0.2, 0.25, 0.6]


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
def hold(path, name, pos, size, down, up, words, arg_self=False, font_size=64):
    def bound(op):
        return call("InputManager", op, {"object": path + "/" + name} if arg_self else None)
    return image(name, pos, size, BUTTON_BG, extra=[
        {"type": "EventTrigger", "fields": {"pointerDown": [bound(down)], "pointerUp": [bound(up)]}}],
        children=[label(words, font_size)])


def pedal(path, name, pos, down, up, words, color):
    me = {"object": path + "/" + name}
    return image(name, pos, [130, 190], color, extra=[
        {"type": "RotateToScript"},
        {"type": "EventTrigger", "fields": {
            "pointerDown": [call("InputManager", down, me)],
            "pointerUp": [call("InputManager", up, me)]}}],
        children=[label(words, 28)])


def pedals(path):
    return [
        pedal(path, "Accelerator", [545, -225, 0], "AcceleratorDown", "AcceleratorUp", "GAS", [0.25, 0.6, 0.3, 0.75]),
        pedal(path, "Brake", [395, -245, 0], "ReverseDown", "ReverseUp", "BRAKE", [0.7, 0.25, 0.25, 0.75]),
        pedal(path, "Handbrake", [250, -255, 0], "HandbrakeDown", "HandbrakeUp", "HAND", [0.7, 0.55, 0.2, 0.75]),
    ]


WHITE_SPOKE = [0.92, 0.9, 0.88, 0.8]


def control_layouts(path):
    """Layout 1 (steering buttons and pedals) and layout 2 (steering wheel and pedals), hidden
    until the game starts; the camera manager wants the button layout first."""
    p1, p2 = path + "/Layout1", path + "/Layout2"
    layout1 = node("Layout1", active=False, children=[
        hold(p1, "SteerLeft", [-525, -250, 0], [170, 170], "SteerLeftDown", "SteerLeftUp", "<"),
        hold(p1, "SteerRight", [-330, -250, 0], [170, 170], "SteerRightDown", "SteerRightUp", ">"),
    ] + pedals(p1))
    wheel = p2 + "/SteeringWheel"
    layout2 = node("Layout2", active=False, children=[
        image("SteeringWheel", [-440, -200, 0], [270, 270], BUTTON_BG, sprite="Ring", extra=[
            {"type": "SteeringWheel", "fields": {"UI_Element": wheel, "maximumSteeringAngle": 200,
                                                  "wheelReleasedSpeed": 200, "vehicleMaxSteerAngle": 45,
                                                  "multiplierValue": 2}}], children=[
            # Spokes and hub turn with the rim, so the player sees the wheel's angle; they let
            # touches through to the rim, which is what the wheel reads.
            image("Spokes", [0, 0, 0], [236, 22], WHITE_SPOKE, raycast=False),
            image("LowerSpoke", [0, -60, 0], [22, 116], WHITE_SPOKE, raycast=False),
            image("Hub", [0, 0, 0], [66, 66], WHITE_SPOKE, sprite="Disc", raycast=False)]),
    ] + pedals(p2))
    return node("Controls", children=[layout1, layout2])


def slide_panel(name, size, children, y=-650, color=None, raycast=True):
    """A dialog's panel, parked below the screen until its dialog slides it in."""
    return image(name, [0, y, 0], size, color or PANEL, children=children, raycast=raycast)


def dim(name, children, active=False, extra=None):
    """A full-screen darkening behind a dialog; it also takes the taps outside the panel."""
    o = {"name": name, "components": [full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": DIM}}]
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
