#!/usr/bin/env python3
"""Rewrites the parts of assets/templates/Prefabs/Limousine.json that a player looks at or
through, and no other script writes: the visual wheels (the children of each "WheelMesh_*"
object: tyre, rim and a spoke bar that shows the spin, sized from the wheel collider the
visual wheel follows), the tinted glass of the windscreen and the window band (the cockpit
view looks out through them), and the bonnet camera's marker (ahead of the bouquet and the
nose bow, so the bonnet view shows the road). The colliders, the body's shape and everything
else in the template are left exactly as they are. Run it again after changing this file;
the template is checked in.

Car space: x right, y up, z forward. The WheelMesh object itself stays unturned: its
WheelAlignment sets its rotation to the car's, steered about y and spun about x, and puts it
at the collider's wheel centre every frame. So the meshes under it carry the orientation: a
"Cylinder" stands along its local y with its round section in x and z, and turning it 90
degrees about z lays that axis along the axle (x)."""
import json
import os

from make_decorations import TEMPLATE, dump

TYRE_WIDTH = 0.3
TYRE = [0.08, 0.08, 0.09, 1]
RIM = [0.75, 0.77, 0.8, 1]
SPOKE = [0.45, 0.46, 0.5, 1]
AXLE = [0, 0, 90]   # the cylinder's axis (local y) onto the car's x
GLASS = [0.15, 0.18, 0.24, 0.35]   # tinted: dark from outside, the road seen from inside
BONNET_CAMERA = [0, 1.32, 3.05]


def part(name, pos, shape, size, color, rot=None):
    o = {"name": name, "position": [round(c, 3) for c in pos], "components": [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": [round(c, 3) for c in size]}},
        {"type": "MeshRenderer", "fields": {"color": color}}]}
    if rot:
        o["rotation"] = rot
    return o


def wheel_parts(radius, side):
    """side: -1 on the left, +1 on the right; the rim and spoke face outward."""
    d = 2 * radius
    face = side * TYRE_WIDTH / 2
    return [
        part("Tyre", [0, 0, 0], "Cylinder", [d, TYRE_WIDTH, d], TYRE, AXLE),
        part("Rim", [face + side * 0.01, 0, 0], "Cylinder", [d * 0.6, 0.02, d * 0.6], RIM, AXLE),
        # Across the rim, in the wheel's plane: it turns as the wheel rolls.
        part("Spoke", [face + side * 0.025, 0, 0], "Box", [0.02, d * 0.56, 0.07], SPOKE),
    ]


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
        visual["children"] = wheel_parts(radius, 1 if top[0] > 0 else -1)
    by_name["BonnetCamera"]["position"] = BONNET_CAMERA
    for glass in by_name["Body"]["children"]:
        if glass.get("name") in ("Windscreen", "Windows"):
            next(c for c in glass["components"] if c["type"] == "MeshRenderer")["fields"]["color"] = GLASS
    with open(TEMPLATE, "w") as f:
        f.write(dump(doc))


if __name__ == "__main__":
    main()
