#!/usr/bin/env python3
"""Writes the player's car, assets/templates/Prefabs/Limousine.json, whole, and the six paint
pictures under assets/pictures/paint/. Run it again after changing this file or
limo_decorations.py, or after reshaping the body model; the template and the pictures are
checked in, and nothing else writes them.

Kept here: the chassis as it is tuned (mass, engine, brakes, steering, anti-roll bars, the
wheel colliders' springs and tyre friction, centre of mass), the car's sounds, the tyre smoke,
the camera markers the level's views find by name, and what a player looks at that is not a
decoration: the body (the "Shell" child of "Body", showing models/limousine.glb: paint, chrome,
tinted glass, lamps; the cockpit view looks out through the glass's back faces), the visual
wheels (showing models/wheel.glb, hung from their colliders) and the steering wheel. The
decorations and the CarScript that shows them come from limo_decorations.py.

Car space: x right, y up, z forward. The WheelMesh object itself stays unturned: its
WheelAlignment sets its rotation to the car's, steered about y and spun about x, and puts it
at the collider's wheel centre every frame. So the model under it carries the side: the wheel
model's face looks toward +x (a right-hand wheel), and a left wheel is the same model turned
180 degrees about y."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import limo_decorations  # noqa: E402
from asset_files import write_json  # noqa: E402

ROOT = "Limousine"
BODY_MODEL = "models/limousine.glb"
WHEEL_MODEL = "models/wheel.glb"
# Ahead of the bouquet and the nose bow, so that the bonnet view shows the road.
BONNET_CAMERA = [0, 1.32, 3.05]
STEER_RADIUS, STEER_SEGMENTS = 0.17, 12
STEER_DARK, STEER_TRIM = [0.12, 0.12, 0.13, 1], [0.55, 0.56, 0.6, 1]
GEAR_RATIO = [0.42]

# The wheels: where each collider's top sits, and the tyres. The rear tyres hold a little less
# sideways than the front ones, so that the long car turns in rather than pushing on.
WHEELS = {"FL": [-0.86, 0.42, 2.1], "FR": [0.86, 0.42, 2.1], "RL": [-0.86, 0.42, -2.1], "RR": [0.86, 0.42, -2.1]}
WHEEL_RADIUS, SUSPENSION_DISTANCE = 0.36, 0.24
SIDEWAYS = {"F": (0.75, 1.7), "R": (0.7, 1.6)}  # asymptote value, stiffness


def at(name):
    return ROOT + "/" + name


def fields(kind, **values):
    return {"type": kind, "fields": values}


def audio(clip, loop, volume, play_on_awake, pitch):
    return fields("AudioSource", clip=clip, loop=loop, volume=volume, playOnAwake=play_on_awake, pitch=pitch)


def sound_object(name, source, active=True):
    o = {"name": name, "components": [source]}
    if not active:
        o["active"] = False
    return o


def chassis_components():
    car_control = fields(
        "CarControl", Wheel_FL=at("Wheel_FL"), Wheel_FR=at("Wheel_FR"), Wheel_RL=at("Wheel_RL"), Wheel_RR=at("Wheel_RR"),
        GearRatio=GEAR_RATIO, CurrentGear=0, EngineTorque=600, SteerAngleMax=35, SteerAngleMin=15,
        SteerAngleWhileBrake=20, brakeTorque=19500, COM=at("COM"), maxSpeed=150, maxReverseSpeed=50,
        skidAtSpeed=55, skidAtSlip=0.5, engineAudio=at("Sounds/Engine"), skidAudio=at("SkidAudio"),
        hitAudio=at("Audio/Hit"), hornAudio=at("Audio/Horn"), gearShiftSound=at("Audio/Gear"),
        blinkLights=at("BlinkLights"))
    return [
        fields("Rigidbody", mass=1800, angularDrag=0.05),
        car_control,
        fields("AudioSource", clip="Ignition", playOnAwake=False),
        fields("AudioScript", engineAudio=at("Sounds/Engine"), minPitch=0.55, maxPitch=1.9, minVolume=0.35,
               maxVolume=0.9, GearRatio=GEAR_RATIO, Wheel_FL=at("Wheel_FL"), Wheel_FR=at("Wheel_FR")),
        fields("SoundScript", onSound=at("Sounds/Engine"), offSound=at("Sounds/EngineOff"),
               rearLeft=at("Wheel_RL"), rearRight=at("Wheel_RR")),
        fields("AntiRollBar", WheelL=at("Wheel_FL"), WheelR=at("Wheel_FR"), AntiRoll=9000),
        fields("AntiRollBar", WheelL=at("Wheel_RL"), WheelR=at("Wheel_RR"), AntiRoll=7000),
    ]


def wheel_collider(key):
    asymptote, stiffness = SIDEWAYS[key[0]]
    collider = fields(
        "WheelCollider", radius=WHEEL_RADIUS, suspensionDistance=SUSPENSION_DISTANCE,
        suspensionSpring={"spring": 52000, "damper": 5200, "targetPosition": 0.5},
        forwardFriction={"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8, "asymptoteValue": 0.6,
                         "stiffness": 1.1},
        sidewaysFriction={"extremumSlip": 0.2, "extremumValue": 1.0, "asymptoteSlip": 0.5,
                          "asymptoteValue": asymptote, "stiffness": stiffness},
        mass=25)
    return {"name": "Wheel_" + key, "position": WHEELS[key],
            "components": [collider, fields("WheelSkidmarks", carControl=ROOT, startSlipValue=6.5)]}


def model(name, file, rot=None):
    o = {"name": name, "components": [fields("Model", file=file)]}
    if rot:
        o["rotation"] = rot
    return o


def visual_wheel(key):
    """The wheel a player sees, hanging where it hangs before the first physics step (half its
    travel below the collider's top)."""
    top = WHEELS[key]
    return {"name": "WheelMesh_" + key, "position": [top[0], round(top[1] - SUSPENSION_DISTANCE / 2, 3), top[2]],
            "components": [fields("WheelAlignment", carControl=ROOT, CorrespondingCollider=at("Wheel_" + key),
                                  SlipEmitter=at("Smoke_" + key), stopOnHandBrake=False, radius=WHEEL_RADIUS)],
            "children": [model("Wheel", WHEEL_MODEL, None if top[0] > 0 else [0, 180, 0])]}


def smoke(key):
    return {"name": "Smoke_" + key, "components": [fields(
        "ParticleEmitter", emitting=False, lifetime=1.2, startSize=0.4, endSize=1.6,
        startColor=[0.9, 0.9, 0.9, 0.55], endColor=[0.9, 0.9, 0.9, 0], speed=0.6, direction=[0, 1, 0],
        spread=0.6, buoyancy=0.4, maxParticles=128)]}


def part(name, shape, size, color, rot=None, pos=None):
    o = {"name": name, "components": [fields("MeshFilter", shape=shape, size=size), fields("MeshRenderer", color=color)]}
    if pos:
        o["position"] = pos
    if rot:
        o["rotation"] = rot
    return o


def steering_wheel():
    """The steering wheel seen from the cockpit: a ring in the object's x-y plane (it turns about
    its own z, by SteeringWheelScript), a hub and a spoke across so that the turn shows."""
    ring = []
    for i in range(STEER_SEGMENTS):
        a = 2 * math.pi * i / STEER_SEGMENTS
        ring.append(part("Rim %d" % (i + 1), "Box",
                         [round(STEER_RADIUS * 2 * math.pi / STEER_SEGMENTS + 0.01, 3), 0.03, 0.035],
                         STEER_DARK, [0, 0, round(math.degrees(a) + 90, 1)],
                         [round(STEER_RADIUS * math.cos(a), 3), round(STEER_RADIUS * math.sin(a), 3), 0]))
    return {"name": "Steer", "position": [-0.4, 1.15, 1.6],
            "components": [fields("SteeringWheelScript", wheel=at("Wheel_FL"), multiplierValue=2)],
            "rotation": [-25, 0, 0],
            "children": ring + [part("Spoke", "Box", [STEER_RADIUS * 2, 0.04, 0.02], STEER_TRIM),
                                part("Hub", "Cylinder", [0.09, 0.04, 0.09], STEER_TRIM, [90, 0, 0])]}


def marker(name, position, rotation=None, kind=None):
    """A point the level's views find by name (the alternative camera set by its component)."""
    o = {"name": name, "position": position}
    if rotation:
        o["rotation"] = rotation
    if kind:
        o["components"] = [{"type": kind}]
    return o


def limousine():
    children = [
        {"name": "Body", "components": [fields("BoxCollider", center=[0, 0.95, 0], size=[1.9, 0.9, 6.4])],
         "children": [model("Shell", BODY_MODEL)]},
        limo_decorations.decorations(),
        {"name": "CarBody", "tag": "Player",
         "components": [fields("BoxCollider", isTrigger=True, center=[0, 0.95, 0], size=[1.9, 1.2, 6.4])]},
        marker("COM", [0, 0.42, 0.1]),
        marker("CenterOfMass", [0, 0.8, 0]),
        marker("CockpitCamera", [-0.4, 1.45, 1.1], kind="RCCCockpitCamera"),
        marker("BonnetCamera", BONNET_CAMERA),
        marker("WheelCamera", [1.25, 0.6, 0.9], [0, -10, 0], "RCCWheelCamera"),
        marker("LevelCompleteCameraPos", [4.5, 2.2, 6.0]),
        steering_wheel(),
    ]
    children += [wheel_collider(k) for k in WHEELS] + [visual_wheel(k) for k in WHEELS] + [smoke(k) for k in WHEELS]
    children += [
        {"name": "BlinkLights", "active": False},
        {"name": "Sounds", "children": [
            sound_object("Engine", audio("EngineLoop", True, 0.6, True, 1.0), active=False),
            sound_object("EngineOff", audio("EngineLoop", True, 0.0, True, 1.2))]},
        {"name": "Audio", "children": [
            sound_object("Hit", audio("Crash", False, 1.0, False, 1.0)),
            sound_object("Horn", audio("Horn", False, 1.0, False, 1.0)),
            sound_object("Gear", audio("GearShift", False, 1.0, False, 1.0))]},
        sound_object("SkidAudio", audio("Skid", True, 0.7, True, 1.0), active=False),
        sound_object("Skid Sound AudioSource", audio("Skid", True, 0.0, False, 1.0)),
    ]
    root = {"name": ROOT, "tag": "Car", "components": chassis_components() + [limo_decorations.dress()],
            "children": children}
    return {"template": "Prefabs/" + ROOT, "object": root}


# The decoration parts lie nine levels down (the file, "object", its children, "Decorations",
# its children, a group, its children, a look, its children): some 2,000 small records, written
# one a line so that the file reads by part.
PART_DEPTH = 9

if __name__ == "__main__":
    write_json("templates/Prefabs/Limousine.json", limousine(), one_line_below=PART_DEPTH)
    limo_decorations.paint_pictures()
