#!/usr/bin/env python3
"""Writes the asset catalogue, assets/catalogue.json, whole: the scenes in build order, the
sprites, the sounds and the materials that scene files may name. The pictures' sprites come
from the scripts that draw them (make_menus.sprites(), hud_pictures.py, the limousine's paints
in limo_decorations.py); the plain colours, the engine's own textures, the synthesised sounds
and the materials are kept here. Run it again after changing any of those; the catalogue is
checked in, and nothing else writes it (an entry added by hand is lost on the next run: add it
here)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hud_pictures  # noqa: E402
import limo_decorations  # noqa: E402
import make_menus  # noqa: E402
from asset_files import write_json  # noqa: E402

# A scene's place in this list is its build index.
SCENES = ["Start", "LoadingScene", "TestTrack", "TestJunction", "TestTown", "MainMenu", "ModeSelection",
          "LevelSelection", "Garage", "Level", "FreeMode"]

# Plain colours and the engine's own textures ("texture": drawn by the renderer, no file).
PLAIN_SPRITES = [
    {"name": "White", "color": [1, 1, 1]},
    {"name": "Blush", "color": [0.98, 0.86, 0.88]},
    {"name": "Rose", "color": [0.85, 0.33, 0.45]},
    {"name": "DemoAdImage", "texture": "demo-ad-picture"},
    {"name": "DemoAdIcon", "texture": "demo-ad-icon"},
    {"name": "DemoAdChoices", "texture": "demo-ad-choices"},
    {"name": "Ring", "texture": "ring"},
    {"name": "Disc", "texture": "circle"},
    {"name": "HitOne", "color": [1, 0.55, 0.15]},
    {"name": "HitTwo", "color": [0.9, 0.12, 0.1]},
    {"name": "ToggleOn", "color": [0.55, 0.9, 0.6]},
    {"name": "ToggleOff", "color": [0.75, 0.75, 0.78]},
]

SOUNDS = [
    {"name": "Click", "synth": {"preset": "click"}},
    {"name": "Ignition", "synth": {"preset": "ignition"}},
    {"name": "EngineLoop", "synth": {"preset": "engine", "hz": 48}},
    {"name": "Crash", "synth": {"preset": "crash"}},
    {"name": "Horn", "synth": {"preset": "horn"}},
    {"name": "GearShift", "synth": {"preset": "shift"}},
    {"name": "Skid", "synth": {"preset": "skid", "volume": 0.5}},
    {"name": "Chime", "synth": {"preset": "chime"}},
    {"name": "Swoosh", "synth": {"preset": "swoosh", "volume": 0.5}},
    {"name": "StarChime", "synth": {"preset": "star"}},
    {"name": "CameraShutter", "synth": {"preset": "shutter"}},
    {"name": "MenuMusic", "synth": {"preset": "music", "volume": 0.45}},
]

MATERIALS = [
    # The traffic lights' lamps (the traffic templates, make_test_junction.py).
    {"name": "TrafficLampRed", "color": [1, 0.13, 0.08], "unlit": True},
    {"name": "TrafficLampAmber", "color": [1, 0.64, 0.06], "unlit": True},
    {"name": "TrafficLampGreen", "color": [0.2, 1, 0.4], "unlit": True},
    # The test junction's ground and buildings.
    {"name": "JunctionRoad", "color": "#5a5a5e", "texture": "lane-markings"},
    {"name": "JunctionAsphalt", "color": "#5a5a5e", "texture": "asphalt", "tiling": [2, 2]},
    {"name": "JunctionGrass", "color": "#7fae62", "texture": "grass"},
    {"name": "JunctionBuilding", "texture": "windows", "tiling": [2, 2]},
    # The town (make_city.py and its pieces).
    {"name": "CityRoad", "color": "#58585c", "texture": "lane-markings"},
    {"name": "CityAsphalt", "color": "#58585c", "texture": "asphalt", "tiling": [2, 2]},
    {"name": "CityPaint", "color": "#f2f2ee"},
    {"name": "CityPavement", "color": "#f4efe4", "texture": "asphalt"},
    {"name": "CityApron", "color": "#fffaf0", "texture": "asphalt"},
    {"name": "CityGrass", "color": "#86b466", "texture": "grass"},
    {"name": "CityFacade", "texture": "windows"},
    {"name": "CityStone", "color": "#f4f1ea"},
    {"name": "CityParapet", "color": "#c8c4bc"},
    {"name": "CityWater", "color": "#5d9fd8"},
    {"name": "CityLampGlow", "color": [1, 0.93, 0.7], "unlit": True},
    # The limousine's body paint (its CarScript puts one of the paint pictures on it).
    {"name": "LimoPaint", "texture": "Paint1"},
    # The level's checkpoints, spots and map mark.
    {"name": "CheckpointGreen", "color": [0.25, 1, 0.4, 0.85], "texture": "stripes", "unlit": True},
    {"name": "CheckpointOrange", "color": [1, 0.62, 0.12, 0.85], "texture": "stripes", "unlit": True},
    {"name": "CheckpointIdle", "color": [1, 1, 1, 0.6], "texture": "stripes", "unlit": True},
    {"name": "SpotFloor", "color": [1, 0.85, 0.2, 0.35], "unlit": True},
    {"name": "SpotIcon", "color": [0.3, 0.75, 1], "unlit": True},
    {"name": "PickIcon", "color": [1, 0.45, 0.7], "unlit": True},
    {"name": "MapCar", "color": [1, 0.95, 0.2], "unlit": True},
    # A see-through white that no scene names at present.
    {"name": "Veil", "color": [1, 1, 1, 0.55]},
]


def sprites():
    paints = [{"name": n, "file": f} for n, f in limo_decorations.paint_files()]
    hud = [{"name": n, "file": hud_pictures.FOLDER + "/" + n + ".png"} for n, _, _, _ in hud_pictures.pictures()]
    out = PLAIN_SPRITES + paints + make_menus.sprites() + hud
    names = [s["name"] for s in out]
    twice = sorted({n for n in names if names.count(n) > 1})
    assert not twice, "sprites named twice: %s" % ", ".join(twice)
    return out


def catalogue():
    return {"scenes": SCENES, "sprites": sprites(), "sounds": SOUNDS, "materials": MATERIALS}


if __name__ == "__main__":
    # One entry a line, as the catalogue has always been read.
    write_json("catalogue.json", catalogue(), one_line_below=2)
