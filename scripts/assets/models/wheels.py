"""The wheels: one model per size, each a right-hand wheel (its face toward +x, the axle along
x, the centre at the origin). A left wheel is the same model turned half round the up axis.

    blender -b --factory-startup -P scripts/assets/models/wheels.py -- assets/models/wheel.glb

The file name picks the wheel: wheel.glb (the limousine's: chrome spokes, radius 0.36 m, 0.24 m
wide), wheel_car.glb (saloon and taxi, 0.33 m), wheel_van.glb (0.36 m) and wheel_bus.glb (0.45 m),
the last three steel wheels with a hub cap, as the traffic templates size them.

Nodes: "Tyre", "Rim" (the wheel and its spokes), "Hub" (the cap at the centre).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import modelkit as mk  # noqa: E402

WHEELS = {
    "wheel": dict(radius=0.36, width=0.24, rim=0.63, spokes=6, style="chrome"),
    "wheel_car": dict(radius=0.33, width=0.26, rim=0.6, spokes=0, style="steel"),
    "wheel_van": dict(radius=0.36, width=0.26, rim=0.6, spokes=0, style="steel"),
    "wheel_bus": dict(radius=0.45, width=0.26, rim=0.55, spokes=0, style="bus"),
}
SEGMENTS = 20


def tyre(R, W, ri, mat):
    w = W / 2
    prof = [(ri, -0.9 * w), (0.84 * R, -w), (0.95 * R, -0.95 * w), (R, -0.72 * w), (R, 0.72 * w),
            (0.95 * R, 0.95 * w), (0.84 * R, w), (ri, 0.9 * w)]
    prof.append(prof[0])  # round the inside too: a closed ring
    return mk.lathe(prof, mat, segments=SEGMENTS, axis="x", cap_ends=False)


def rim(R, W, ri, face_mat, spokes, spoke_mat, dish):
    """The wheel inside the tyre: a lip at the tyre's bead, a face dished in toward the hub."""
    w = W / 2
    prof = [(0.0, 0.45 * w), (0.32 * ri, 0.45 * w), (0.8 * ri, dish * w), (0.96 * ri, 0.86 * w),
            (1.04 * ri, 0.9 * w), (1.02 * ri, -0.88 * w), (0.3 * ri, -0.6 * w), (0.0, -0.6 * w)]
    p = mk.lathe(prof, face_mat, segments=SEGMENTS, axis="x")
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        for off in (-0.09, 0.09):  # paired spokes
            b = a + off
            r0, r1 = 0.3 * ri, 0.93 * ri
            mid = (r0 + r1) / 2
            x0 = 0.45 * w + 0.02
            x1 = dish * w + 0.01
            # A bar lying on the dish from the hub out to the lip.
            cy, cz = mid * math.cos(b), mid * math.sin(b)
            s = mk.box((0, 0, 0), (0.012, r1 - r0, 0.022), spoke_mat)
            _place(s, ((x0 + x1) / 2, cy, cz), b, math.atan2(x1 - x0, r1 - r0))
            mk.add_part(p, s)
    return p


def _place(part, at, roll, tilt):
    """Turns a bar made along +y to point out from the axle at angle `roll` (0 is up, toward +z
    as it grows), tilted by `tilt` toward +x along its length, then moves it to `at`."""
    cb, sb, ct, st = math.cos(roll), math.sin(roll), math.cos(tilt), math.sin(tilt)
    for v in part.bm.verts:
        x, y, z = -v.co.x, v.co.z, -v.co.y  # back to the game frame
        x, y = x * ct + y * st, -x * st + y * ct
        y, z = y * cb - z * sb, y * sb + z * cb
        v.co = mk.g(x + at[0], y + at[1], z + at[2])


def hub(ri, W, mat, bolts, bolt_mat):
    w = W / 2
    r = 0.3 * ri
    prof = [(0.0, 0.45 * w + 0.035), (0.45 * r, 0.45 * w + 0.032), (0.85 * r, 0.45 * w + 0.02),
            (r, 0.45 * w + 0.005), (r, 0.4 * w)]
    p = mk.lathe(prof, mat, segments=16, axis="x")
    for k in range(bolts):
        a = 2 * math.pi * k / bolts
        rr = 1.35 * r
        mk.add_part(p, mk.box((0.45 * w + 0.004, rr * math.sin(a), rr * math.cos(a)), (0.02, 0.022, 0.022), bolt_mat))
    return p


def main():
    path = mk.out_path()
    kind = os.path.splitext(os.path.basename(path))[0]
    if kind not in WHEELS:
        raise SystemExit(f"no wheel called {kind}: one of {', '.join(WHEELS)}")
    look = WHEELS[kind]
    mk.reset()
    R, W = look["radius"], look["width"]
    ri = look["rim"] * R
    rubber = mk.material("Tyre", (0.07, 0.07, 0.075), rough=0.9)
    chrome = mk.material("Chrome", (0.92, 0.93, 0.95), metal=1.0, rough=0.2)
    if look["style"] == "chrome":
        face = mk.material("Rim", (0.42, 0.43, 0.46), metal=1.0, rough=0.35)
        rim_part = rim(R, W, ri, face, look["spokes"], chrome, dish=0.62)
        hub_part = hub(ri, W, chrome, 0, chrome)
    else:
        steel = (0.72, 0.73, 0.75) if look["style"] == "steel" else (0.55, 0.56, 0.58)
        face = mk.material("Rim", steel, metal=0.8, rough=0.45)
        dark = mk.material("Trim", (0.12, 0.12, 0.13), rough=0.6)
        rim_part = rim(R, W, ri, face, 0, face, dish=0.7)
        hub_part = hub(ri, W, face, 5 if look["style"] == "steel" else 8, dark)
    mk.build("Tyre", [tyre(R, W, ri, rubber)])
    mk.build("Rim", [rim_part])
    mk.build("Hub", [hub_part])
    mk.export(path)


if __name__ == "__main__":
    main()
