#!/usr/bin/env python3
"""Writes assets/scenes/FreeMode.json: the town with its traffic and the player's limousine to
drive as long as the player likes, with the level's driving interface, cameras, snapshots and
pause menu, and no objective, clock or crash counting. Built from the level scene's pieces (run
it again after changing make_level.py, level_ui.py or city_layout.py)."""
import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from asset_files import write_json  # noqa: E402
from scene_parts import skidmarks, sun  # noqa: E402
import city_layout as L  # noqa: E402
import make_level as ML  # noqa: E402
from level_ui import full_rect  # noqa: E402

GP = ML.GP
# Free mode starts where level 1 does, parked at the kerb of the avenue by the car wash.
START, START_YAW = L.LEVELS[1]["start"]


def car():
    """The limousine without the level's crash counting and gate sensor: nothing ends a drive."""
    limo = ML.car()
    limo.pop("components", None)
    limo["children"] = [c for c in limo["children"] if c["name"] != "GateSensor"]
    return limo


def smooth_rig():
    """The smooth camera rig, free ride's sixth view after the bonnet (the camera manager finds
    it on the camera and switches it on only while its view is shown). It follows the limousine
    from behind at a distance, height and pan the player sets: the wheel moves distance, height
    and look height together, the arrow keys slide the view sideways. Its ray goes back from
    just behind the rear bumper at roof height, so a wall or house behind the car brings the
    camera in to its face, a little above the ray, instead of inside it."""
    def key(target, name, step):
        return {"target": target, "keyCode": name, "stepSize": step}

    def wheel(target, step):
        return {"target": target, "mouseCode": "ScrollWheel", "stepSize": step}

    return {"type": "SmoothCameraAdvanced", "enabled": False, "fields": {
        "target": "Limousine",
        # The default set of bindings, in its order.
        "controls": [wheel("Distance", 2), wheel("Height", 1), wheel("PanY", 0.5),
                     key("PanX", "left", -1), key("PanX", "right", 1)],
        # Ranges for a car 6.4 m long: from just off the boot to well back, never under the roof.
        "distance": {"current": 9, "min": 5, "max": 16},
        "height": {"current": 3.5, "min": 1.5, "max": 8},
        "panX": {"current": 0, "min": -2, "max": 2},
        "panY": {"current": 0, "min": 0, "max": 2},
        "lookAtOffset": [0, 1.2, 0],
        "damping": 5, "rotationDamping": 10,
        "bumper": {"collisionType": "Raycast", "offset": [0, 1.6, -3.4], "distanceCheck": 6,
                   "newCameraHeight": 2}}}


def cameras():
    """The level's chase camera with its views and the smooth rig as one more, the minimap and
    the car's map marker. Not the crash camera: in a level the crash counting on the car
    switches it off at the start and on at a crash, and free mode has neither, so it would stay
    on and draw over the chase camera."""
    main, _hit, _orbit, minimap, marker = ML.cameras()
    main = copy.deepcopy(main)
    for c in main["components"]:
        if c["type"] == "CameraManager":
            c["fields"].pop("objDialog", None)  # no objective dialog here
    # After the jolt, which takes its push back in its own frame update before the rig reads
    # where the camera is.
    main["components"].append(smooth_rig())
    return [main, minimap, marker]


def gameplay():
    """The level's driving interface with only the speed among its readouts and without the
    route arrow: there is no objective, no crash count, no parking ring and nowhere to go."""
    ui = ML.gameplay()
    ui["children"] = [o for o in ui["children"] if o["name"] != "RouteArrow"]
    for o in ui["children"]:
        if o["name"] != "Readouts":
            continue
        o["children"] = [c for c in o["children"] if c["name"] == "Speed"]
        # Up under the buttons, where the level's clock is.
        o["children"][0]["position"][1] = -ML.CLOCK_TOP
        for comp in o["components"]:
            if comp["type"] == "DrivingReadouts":
                comp["fields"] = {"speedText": GP + "/Readouts/Speed/Value"}
    return ui


# What free mode has of the level's top corners: no caption, objective, clock or crash count.
TOP_CORNERS = [w for w in ML.top_corner_widgets()
               if w not in ("Canvas/Progressbar/Caption", GP + "/Readouts/Objective", "Canvas/ParkingRing",
                            "Canvas/Time", GP + "/Readouts/Hits")]


def canvas():
    hud = [o for o in ML.hud() if o["name"] in ("CrashTextImage", "HitBadge")]
    return {"name": "Canvas", "components": [{"type": "Canvas"}, full_rect(), ML.banner_clearance(TOP_CORNERS)],
            "children": [gameplay()] + hud + [ML.snapshot_panel(), ML.rate_dialog(), ML.pause_menu()]
            + ML.over_pause()}


def scene():
    free = {"name": "Free Mode", "components": [
        {"type": "FreeModeScript", "fields": {
            "gameUI": GP, "cars": ["Limousine"],
            "controls": [GP + "/Controls/Layout1", GP + "/Controls/Layout2"]}},
        # The car's engine starts with the drive, as a level's start does.
        {"type": "StartCalls", "fields": {"calls": [{"target": "Limousine", "op": "EnableSounds"}]}}],
        "children": [{"name": "Start", "position": [START[0], 0.3, START[2]], "rotation": [0, START_YAW, 0],
                      "components": [{"type": "PlayerCarSpawnerScript"}]}]}
    return {"scene": "FreeMode", "objects": [
        sun((50, -30, 0)),
        {"template": "City/Town", "position": [0, 0, 0]},
        skidmarks(),
        # The driver input sends its first-press message to "Time"; free mode keeps no clock.
        {"name": "Time"},
        car()] + cameras() + ML.services(capture_level=0) + [canvas(), free]}


def main():
    write_json("scenes/FreeMode.json", scene())


if __name__ == "__main__":
    main()
