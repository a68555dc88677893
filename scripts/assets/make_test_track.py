#!/usr/bin/env python3
"""Writes assets/scenes/TestTrack.json: flat ground, a slope, a few obstacles, the limousine and
the on-screen controls of layouts 1 and 2 (or, at a desk, the key hints in their place), for
driving the car from scripted input or a window. Its main camera carries the switcher's camera
set: chase, orbit, trackside cameras along the road, cockpit and wheel views on "c", and "r"
starts the track again. Run it again after changing this file; the scene file is checked in."""
from asset_files import write_json  # noqa: E402
from scene_parts import button_sound, driver_input, skidmarks, sun  # noqa: E402
from level_ui import MARGIN, hints  # noqa: E402


def solid(name, pos, size, color, rot=None, shape="Box"):
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": size}},
        {"type": "MeshRenderer", "fields": {"color": color}},
        {"type": "BoxCollider", "fields": {"size": size}}]}
    if rot:
        o["rotation"] = rot
    return o


def widget(name, pos, size, sprite, color, extra=None, children=None, active=True):
    o = {"name": name, "position": pos, "components": [
        {"type": "RectTransform", "fields": {"size": size}},
        {"type": "Image", "fields": {"sprite": sprite, "color": color}}] + (extra or [])}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(text, size=28):
    return {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "Text", "fields": {"text": text, "fontSize": size, "alignment": "MiddleCenter",
                                     "color": [1, 1, 1, 1], "raycastTarget": False}}]}


def hold(name, pos, size, color, down, up, text, arg_self=False):
    """A control that acts while held: pointer down and up call the driver input."""
    path = "Canvas/Controls/" + name
    def call(op):
        c = {"target": "InputManager", "op": op}
        if arg_self:
            c["arg"] = {"object": path}
        return c
    return widget(name, pos, size, "White", color, extra=[
        {"type": "EventTrigger", "fields": {"pointerDown": [call(down)], "pointerUp": [call(up)]}}],
        children=[label(text)])


def press(name, pos, size, color, op, text, arg_self=False):
    path = "Canvas/Controls/" + name
    c = {"target": "InputManager", "op": op}
    if arg_self:
        c["arg"] = {"object": path}
    return widget(name, pos, size, "White", color, extra=[
        {"type": "Button", "fields": {"onClick": [c]}}], children=[label(text, 24)])


def pedal(name, pos, down, up, text, color):
    path = "Canvas/Controls/Layout/" + name
    return widget(name, pos, [130, 190], "White", color, extra=[
        {"type": "RotateToScript"},
        {"type": "EventTrigger", "fields": {
            "pointerDown": [{"target": "InputManager", "op": down, "arg": {"object": path}}],
            "pointerUp": [{"target": "InputManager", "op": up, "arg": {"object": path}}]}}],
        children=[label(text)])


grey = [0.5, 0.5, 0.52, 1]
controls_common = [
    press("Gear", [520, -40, 0], [110, 80], "White", "SwitchGear", "D/R", arg_self=True),
    press("Camera", [560, 300, 0], [120, 70], "White", "SwitchCamera", "CAM"),
    press("SlowMo", [420, 300, 0], [120, 70], "White", "SlowMotion", "SLOW"),
]
for c in controls_common:
    c["components"][1]["fields"]["color"] = [0.2, 0.2, 0.25, 0.6]

layout1 = {"name": "Layout", "children": [
    hold("SteerLeft", [-520, -250, 0], [170, 170], [0.2, 0.2, 0.25, 0.6], "SteerLeftDown", "SteerLeftUp", "<"),
    hold("SteerRight", [-320, -250, 0], [170, 170], [0.2, 0.2, 0.25, 0.6], "SteerRightDown", "SteerRightUp", ">"),
    pedal("Accelerator", [540, -230, 0], "AcceleratorDown", "AcceleratorUp", "GAS", [0.25, 0.6, 0.3, 0.7]),
    pedal("Brake", [380, -250, 0], "ReverseDown", "ReverseUp", "BRAKE", [0.7, 0.25, 0.25, 0.7]),
    pedal("Handbrake", [230, -260, 0], "HandbrakeDown", "HandbrakeUp", "HAND", [0.7, 0.55, 0.2, 0.7]),
]}
for c in layout1["children"][:2]:
    c["children"][0]["components"][1]["fields"]["fontSize"] = 64

wheel_path = "Canvas/Controls/WheelLayout/SteeringWheel"
layout2 = {"name": "WheelLayout", "active": False, "children": [
    widget("SteeringWheel", [-430, -200, 0], [260, 260], "White", [0.2, 0.2, 0.25, 0.6], extra=[
        {"type": "SteeringWheel", "fields": {"UI_Element": wheel_path, "maximumSteeringAngle": 200,
                                              "wheelReleasedSpeed": 200, "vehicleMaxSteerAngle": 45,
                                              "multiplierValue": 2}}], children=[label("WHEEL")]),
]}

SKY = [0.62, 0.78, 0.92, 1]


def main_camera():
    """The switcher's camera set on the main camera. The chase distance and height come from the
    car's RCCCarCameraConfig (the limousine is long)."""
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.7, -9], "rotation": [10, 0, 0],
            "components": [
                {"type": "Camera", "fields": {"fieldOfView": 50, "farClip": 1000, "background": SKY}},
                {"type": "AudioListener"},
                {"type": "RCCCarCamera", "fields": {"playerCar": "Limousine"}},
                {"type": "RCCCameraOrbit", "enabled": False, "fields": {"yMinLimit": 5, "yMaxLimit": 60}},
                {"type": "RCCCamManager", "fields": {"useOrbitCamera": True, "useFixedCamera": True}},
                {"type": "RCCResetScene"}]}


# Trackside cameras on masts, beside the road on alternate sides, each within reach of the next,
# so that the trackside view follows the car from the start to z 900 (the road runs to 1020).
TRACKSIDE = [(-14, 50), (14, 290), (-14, 530), (14, 770)]
TRACKSIDE_REACH = 130


def trackside():
    cams, masts = [], []
    for i, (x, z) in enumerate(TRACKSIDE):
        toward_road = -0.6 if x > 0 else 0.6
        cams.append({"name": "TracksideCam%d" % (i + 1), "position": [x + toward_road, 5.2, z], "components": [
            {"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60, "farClip": 1000, "background": SKY}},
            {"type": "AudioListener", "enabled": False},
            {"type": "RCCChildFixedCam", "enabled": False}]})
        masts.append(solid("Mast%d" % (i + 1), [x, 2.4, z], [0.3, 4.8, 0.3], [0.35, 0.35, 0.38, 1]))
    return [
        {"name": "TracksideCameras", "components": [{"type": "RCCMainFixedCam", "fields": {
            "player": "Limousine", "mainCamera": "Main Camera", "canTrackNow": True,
            "distanceLimit": TRACKSIDE_REACH}}], "children": cams},
        {"name": "TracksideMasts", "children": masts},
    ]


# The level's key hints, with the track's own keys: the camera key cycles the camera set, "r"
# resets.
key_hints = hints("KeyHints", (0, 0), (MARGIN, MARGIN), "PlateKeys", [
    [("{Accelerate}", "gas"), ("{Brake}", "brake, reverse")],
    [("{Steer Left#1} {Steer Right#1}", "steer"), ("{Handbrake}", "handbrake")],
    [("{Camera}", "cycle cameras"), ("R", "reset"), ("{Slow Motion}", "slow motion")]])

scene = {"scene": "TestTrack", "objects": [
    sun((50, -30, 0)),
    {"name": "Ground", "position": [0, 0, 0], "components": [
        {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [2400, 1, 2400]}},
        {"type": "MeshRenderer", "fields": {"color": [0.36, 0.55, 0.32, 1]}},
        {"type": "MeshCollider", "fields": {"planeSize": [2400, 2400], "planeDivisions": 8}}]},
    {"name": "Road", "position": [0, 0.01, 500], "components": [
        {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [14, 1, 1040]}},
        {"type": "MeshRenderer", "fields": {"color": [0.25, 0.25, 0.27, 1]}}]},
    # A 5 % slope: 40 m long, rising 2 m, then a plateau.
    solid("Slope", [30, -0.45, 40], [12, 1, 40.05], grey, rot=[-2.862, 0, 0]),
    solid("Plateau", [30, 1.05, 70], [12, 2, 20], grey),
    solid("ConeA", [-4, 0.5, 40], [1, 1, 1], [1, 0.55, 0.1, 1]),
    solid("ConeB", [4, 0.5, 70], [1, 1, 1], [1, 0.55, 0.1, 1]),
    solid("ConeC", [-4, 0.5, 100], [1, 1, 1], [1, 0.55, 0.1, 1]),
    solid("Wall", [0, 1.5, 1050], [30, 3, 1], [0.8, 0.75, 0.7, 1]),
    skidmarks(),
    # Before the car, so that the car's camera settings find the main camera when they wake.
    main_camera(),
    {"template": "Prefabs/Limousine", "name": "Limousine", "position": [0, 0.2, 0],
     "components": [{"type": "RCCCarCameraConfig", "fields": {"distance": 9, "height": 2.6}}]},
] + trackside() + [
    # The level set-up starts the car's sounds when play begins; the track does it at once.
    {"name": "Start", "components": [{"type": "StartCalls", "fields": {"calls": [
        {"target": "Limousine", "op": "EnableSounds"}]}}]},
    driver_input(),
    button_sound(),
    # The on-screen controls where they can be used (a touch screen, a chosen layout), else the
    # key hints in their place, as in the level.
    {"name": "Canvas", "components": [
        {"type": "Canvas"}, {"type": "RectTransform"},
        {"type": "ControlHintsScript", "fields": {"touchControls": ["Canvas/Controls"], "keyHints": "Canvas/KeyHints"}}],
     "children": [
        {"name": "Controls", "children": [layout1, layout2] + controls_common},
        key_hints]},
]}

if __name__ == "__main__":
    write_json("scenes/TestTrack.json", scene)
