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
from scene_parts import skidmarks, sun, write_json  # noqa: E402
import city_layout as L  # noqa: E402
import make_level as ML  # noqa: E402
from level_ui import full_rect  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "scenes", "FreeMode.json")
GP = ML.GP
# Free mode starts where level 1 does, parked at the kerb of the avenue by the car wash.
START, START_YAW = L.LEVELS[1]["start"]


def car():
    """The limousine without the level's crash counting and gate sensor: nothing ends a drive."""
    limo = ML.car()
    limo.pop("components", None)
    limo["children"] = [c for c in limo["children"] if c["name"] != "GateSensor"]
    return limo


def cameras():
    """The level's chase camera with its views, the minimap and the car's map marker. Not the
    crash camera: in a level the crash counting on the car switches it off at the start and on
    at a crash, and free mode has neither, so it would stay on and draw over the chase camera."""
    main, _hit, _orbit, minimap, marker = ML.cameras()
    main = copy.deepcopy(main)
    for c in main["components"]:
        if c["type"] == "CameraManager":
            c["fields"].pop("objDialog", None)  # no objective dialog here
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
            "children": [gameplay()] + hud + [ML.snapshot_panel(), ML.rate_dialog(), ML.pause_menu()]}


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
    write_json(OUT, scene())


if __name__ == "__main__":
    main()
