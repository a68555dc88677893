#!/usr/bin/env python3
"""Rewrites the parts of assets/templates/Prefabs/Limousine.json that a player looks at and
no other script writes: the body (the "Shell" child of "Body", showing models/limousine.glb:
paint, chrome, tinted glass, lamps; the cockpit view looks out through the glass's back faces),
the visual wheels (the child of each "WheelMesh_*" object, showing models/wheel.glb, and the
wheel's hanging height, from the wheel collider the visual wheel follows), the bonnet camera's
marker (ahead of the bouquet and the nose bow, so the bonnet view shows the road), the
cockpit and wheel markers' components and the steering wheel. The colliders, the decorations and everything else in
the template are left exactly as they are. Run it again after changing this file; the template
is checked in.

Car space: x right, y up, z forward. The WheelMesh object itself stays unturned: its
WheelAlignment sets its rotation to the car's, steered about y and spun about x, and puts it
at the collider's wheel centre every frame. So the model under it carries the side: the wheel
model's face looks toward +x (a right-hand wheel), and a left wheel is the same model turned
180 degrees about y."""
import json
import math
import os

from make_decorations import TEMPLATE, dump

BODY_MODEL = "models/limousine.glb"
WHEEL_MODEL = "models/wheel.glb"
BONNET_CAMERA = [0, 1.32, 3.05]
STEER_RADIUS, STEER_SEGMENTS = 0.17, 12
STEER_DARK, STEER_TRIM = [0.12, 0.12, 0.13, 1], [0.55, 0.56, 0.6, 1]


def part(name, shape, size, color, rot=None, pos=None):
    o = {"name": name, "components": [{"type": "MeshFilter", "fields": {"shape": shape, "size": size}},
                                      {"type": "MeshRenderer", "fields": {"color": color}}]}
    if pos:
        o["position"] = pos
    if rot:
        o["rotation"] = rot
    return o


def model(name, file, rot=None):
    o = {"name": name, "components": [{"type": "Model", "fields": {"file": file}}]}
    if rot:
        o["rotation"] = rot
    return o


def main():
    with open(TEMPLATE) as f:
        doc = json.load(f)
    kids = doc["object"]["children"]
    by_name = {c.get("name"): c for c in kids}
    for visual in kids:
        if not visual.get("name", "").startswith("WheelMesh_"):
            continue
        align = next(c for c in visual["components"] if c["type"] == "WheelAlignment")["fields"]
        collider_obj = by_name[align["CorrespondingCollider"].split("/")[-1]]
        collider = next(c for c in collider_obj["components"] if c["type"] == "WheelCollider")["fields"]
        radius = collider["radius"]
        top = collider_obj["position"]
        # Where the wheel hangs before the first physics step (half its travel below the top).
        visual["position"] = [top[0], round(top[1] - collider["suspensionDistance"] / 2, 3), top[2]]
        align["radius"] = radius
        visual["children"] = [model("Wheel", WHEEL_MODEL, None if top[0] > 0 else [0, 180, 0])]
    by_name["BonnetCamera"]["position"] = BONNET_CAMERA
    # The level's views find their markers by name; the alternative camera set by these.
    for marker, kind in (("CockpitCamera", "RCCCockpitCamera"), ("WheelCamera", "RCCWheelCamera")):
        by_name[marker]["components"] = [{"type": kind}]
    by_name["Body"]["children"] = [model("Shell", BODY_MODEL)]
    # The steering wheel seen from the cockpit: a ring in the object's x-y plane (it turns about
    # its own z, by SteeringWheelScript), a hub and a spoke across so that the turn shows.
    steer = by_name["Steer"]
    steer["components"] = [c for c in steer["components"] if c["type"] not in ("MeshFilter", "MeshRenderer")]
    ring = []
    for i in range(STEER_SEGMENTS):
        a = 2 * math.pi * i / STEER_SEGMENTS
        ring.append(part("Rim %d" % (i + 1), "Box", [round(STEER_RADIUS * 2 * math.pi / STEER_SEGMENTS + 0.01, 3), 0.03, 0.035],
                         STEER_DARK, [0, 0, round(math.degrees(a) + 90, 1)],
                         [round(STEER_RADIUS * math.cos(a), 3), round(STEER_RADIUS * math.sin(a), 3), 0]))
    steer["children"] = ring + [part("Spoke", "Box", [STEER_RADIUS * 2, 0.04, 0.02], STEER_TRIM),
                                part("Hub", "Cylinder", [0.09, 0.04, 0.09], STEER_TRIM, [90, 0, 0])]
    with open(TEMPLATE, "w") as f:
        f.write(dump(doc))


if __name__ == "__main__":
    main()
