"""The stretched wedding limousine's body: assets/models/limousine.glb.

    blender -b --factory-startup -P scripts/assets/models/limousine.py -- assets/models/limousine.glb

It fits the car as the template has it: the box collider (centre y 0.95, 1.9 x 0.9 x 6.4), the
wheels at x +-0.86, z +-2.1 (radius 0.36, resting near y 0.3), the bonnet top at y 1.13 from z 2.1
forward, the roof at y 1.73, the sides at x +-0.96 and the mirrors at (+-1.02, 1.32, 1.75), where
the garage's decorations sit. The wheels are not part of it (wheel.glb, one per wheel).

Nodes: "Body" (paint, chrome, trim, window backing), "Glass", "Headlights", "Taillights", and empty
"Anchor ..." nodes where decorations are tied on. The paint is the material "LimoPaint", the one
the garage gives another paint picture; its UVs run along the car with v up the body.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import carbody as cb  # noqa: E402
import modelkit as mk  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PAINT_PICTURE = os.path.join(HERE, "..", "..", "..", "assets", "pictures", "paint", "Paint1.png")

HW = 0.96              # half width of the lower body
SILL, BELT = 0.28, 1.13
WHEEL_Z, WHEEL_Y, ARCH_R = 2.1, 0.30, 0.44
ROOF = 1.745
GH_BOTTOM, GH_TOP = 0.92, 0.79   # cabin half width at the belt and at the roof
GH_SPAN = (1.10, ROOF)

NOSE = [(3.12, SILL), (3.22, 0.36), (3.24, 0.50), (3.24, 0.94), (3.18, 1.07), (3.05, 1.125), (2.92, BELT)]
TAIL = [(-2.98, BELT), (-3.10, 1.12), (-3.18, 1.07), (-3.22, 0.94), (-3.23, 0.50), (-3.21, 0.36), (-3.11, SILL)]
# Windscreen base, its top, the roof, the rear window's top and base.
CABIN = [(2.15, 1.10), (1.45, 1.69), (1.28, ROOF), (-1.95, ROOF), (-2.15, 1.69), (-2.62, 1.10)]

WIN_LOW, WIN_HIGH = 1.18, 1.63


def a_pillar(y):
    """z of the front side window's leading edge: the windscreen's line less the pillar."""
    (z0, y0), (z1, y1) = CABIN[0], CABIN[1]
    return z0 + (z1 - z0) * (y - y0) / (y1 - y0) - 0.09


# The side windows, front to back: the front door's (the mirror at its leading corner), two in
# the stretch and the rear door's, with the broad rear pillar behind. One dark band runs behind them
# all, so the pillars between read as a limousine's long strip of glass.
PANES = [
    [(a_pillar(WIN_LOW), WIN_LOW), (0.68, WIN_LOW), (0.68, WIN_HIGH), (a_pillar(WIN_HIGH), WIN_HIGH)],
    [(0.56, WIN_LOW), (-0.02, WIN_LOW), (-0.02, WIN_HIGH), (0.56, WIN_HIGH)],
    [(-0.10, WIN_LOW), (-0.60, WIN_LOW), (-0.60, WIN_HIGH), (-0.10, WIN_HIGH)],
    [(-0.72, WIN_LOW), (-1.64, WIN_LOW), (-1.52, WIN_HIGH), (-0.72, WIN_HIGH)],
]
BAND = [(a_pillar(WIN_LOW) + 0.03, WIN_LOW - 0.03), (-1.67, WIN_LOW - 0.03), (-1.54, WIN_HIGH + 0.02),
        (a_pillar(WIN_HIGH + 0.02) + 0.03, WIN_HIGH + 0.02)]
DOOR_LINES = [1.66, 0.62, -0.66, -1.66]

# Where the garage's decorations are tied on (car frame; L is the car's left, -x).
ANCHORS = {
    "Anchor Roof": (0.0, 1.73, -1.3),             # the roof's balloon bunch
    "Anchor Mirror L": (-1.02, 1.32, 1.75),       # the mirror balloons
    "Anchor Mirror R": (1.02, 1.32, 1.75),
    "Anchor Bonnet": (0.0, BELT, 2.65),           # the bouquet and the bonnet's ribbons
    "Anchor Door L": (-0.965, 0.8, 0.2),          # the door bows
    "Anchor Door R": (0.965, 0.8, 0.2),
    "Anchor Rear Door L": (-0.965, 0.8, -1.35),
    "Anchor Rear Door R": (0.965, 0.8, -1.35),
    "Anchor Garland Front L": (-1.005, 1.1, 2.55),  # the flower garlands' ends along the belt
    "Anchor Garland Rear L": (-1.005, 1.1, -2.85),
    "Anchor Garland Front R": (1.005, 1.1, 2.55),
    "Anchor Garland Rear R": (1.005, 1.1, -2.85),
    # The straight run of each roof edge, for a line of flowers along it.
    "Anchor Roof Edge Front L": (-0.80, 1.71, 1.25),
    "Anchor Roof Edge Rear L": (-0.80, 1.71, -1.95),
    "Anchor Roof Edge Front R": (0.80, 1.71, 1.25),
    "Anchor Roof Edge Rear R": (0.80, 1.71, -1.95),
}


def front_details(m):
    """Grille, bumper, plate; the lamps go to their own node."""
    p = mk.Part()
    zf = 3.24
    mk.add_part(p, mk.box((0, 0.74, zf + 0.006), (0.76, 0.36, 0.012), m["trim"]))       # grille opening
    for x0, y0, x1, y1 in ((-0.40, 0.55, 0.40, 0.58), (-0.40, 0.90, 0.40, 0.93),
                           (-0.40, 0.55, -0.37, 0.93), (0.37, 0.55, 0.40, 0.93)):    # its chrome surround
        mk.add_part(p, mk.box(((x0 + x1) / 2, (y0 + y1) / 2, zf + 0.02), (x1 - x0, y1 - y0, 0.03), m["chrome"]))
    for k in range(9):                                                                # vertical bars
        x = -0.32 + k * 0.08
        mk.add_part(p, mk.box((x, 0.74, zf + 0.016), (0.018, 0.32, 0.02), m["chrome"]))
    for s in (1, -1):                                                                 # lamp housings
        mk.add_part(p, mk.box((s * 0.61, 0.80, zf + 0.008), (0.42, 0.19, 0.016), m["trim"]))
        for x0, y0, x1, y1 in ((0.40, 0.70, 0.82, 0.72), (0.40, 0.88, 0.82, 0.90),
                               (0.40, 0.70, 0.42, 0.90), (0.80, 0.70, 0.82, 0.90)):
            mk.add_part(p, mk.box((s * (x0 + x1) / 2, (y0 + y1) / 2, zf + 0.018), (x1 - x0, y1 - y0, 0.02),
                                  m["chrome"]))
    mk.add_part(p, cb.bumper(3.25, 0.47, 0.99, 0.17, 0.16, m["chrome"]))
    mk.add_part(p, mk.box((0, 0.47, 3.335), (0.46, 0.11, 0.012), m["plate"]))
    return p


def rear_details(m):
    p = mk.Part()
    for s in (1, -1):                                                                 # lamp surrounds
        mk.add_part(p, mk.box((s * 0.66, 0.72, -3.232), (0.30, 0.44, 0.016), m["chrome"]))
    mk.add_part(p, cb.bumper(-3.24, 0.47, 0.99, 0.17, 0.16, m["chrome"]))
    mk.add_part(p, mk.box((0, 0.76, -3.236), (0.46, 0.13, 0.012), m["plate"]))
    mk.add_part(p, mk.box((0, 0.94, -3.232), (1.0, 0.03, 0.02), m["chrome"]))          # boot-lid trim
    return p


def lamps(m):
    head, tail = mk.Part(), mk.Part()
    for s in (1, -1):
        for x in (0.52, 0.70):                                                        # twin headlamps
            cb.lamp(s * x, 0.80, 3.256, 0.15, 0.13, 0.015, m["head"], 1, head)
        cb.lamp(s * 0.61, 0.65, 3.24, 0.33, 0.06, 0.015, m["amber"], 1, head)         # indicators
        cb.lamp(s * 0.66, 0.80, -3.225, 0.26, 0.30, 0.02, m["tail"], -1, tail)        # tail lamps
        cb.lamp(s * 0.66, 0.61, -3.23, 0.26, 0.06, 0.015, m["head"], -1, tail)        # reversing lamps
    return head, tail


def main():
    path = mk.out_path()
    mk.reset()
    m = cb.standard_materials()
    paint = mk.material("LimoPaint", (1, 1, 1), metal=0.25, rough=0.3, image=mk.file_image(PAINT_PICTURE))
    hw_cabin = cb.half_width_fn(GH_BOTTOM, GH_TOP, GH_SPAN)

    # Painted shell: beveled by edge weight (round plan corners, softer shoulders and arch lips).
    lower = cb.lower_body(NOSE, TAIL, SILL, [(WHEEL_Z, WHEEL_Y, ARCH_R), (-WHEEL_Z, WHEEL_Y, ARCH_R)], HW,
                          paint, m["trim"])
    cabin = cb.greenhouse(CABIN, GH_BOTTOM, GH_TOP, GH_SPAN, paint, roof=0.09, crease=0.08)
    shell = mk.build("Shell", [lower, cabin], bevel_width=1.0, weighted=True, segments=3)

    # Everything else on the body: small, so left sharp or with a light bevel.
    details = mk.Part()
    mk.add_part(details, cb.arch_liners([(WHEEL_Z, WHEEL_Y, ARCH_R), (-WHEEL_Z, WHEEL_Y, ARCH_R)], 0.72, SILL,
                                        m["trim"]))
    mk.add_part(details, cb.strip(-2.95, 2.9, BELT - 0.005, HW, 0.012, 0.03, m["chrome"]))   # belt line
    mk.add_part(details, cb.strip(-1.55, 1.55, 0.40, HW, 0.012, 0.04, m["chrome"]))          # sills
    mk.add_part(details, cb.door_lines(DOOR_LINES, 0.34, 1.08, HW, m["trim"]))
    mk.add_part(details, cb.strip(-1.64, 1.64, (SILL + 0.38) / 2, HW, 0.008, 0.38 - SILL, m["trim"]))  # rocker
    for z in (0.76, -1.5):
        mk.add_part(details, cb.pair(cb.handle, HW, 0.99, z, m["chrome"]))
    mk.add_part(details, front_details(m))
    mk.add_part(details, rear_details(m))
    mk.add_part(details, cb.pair(lambda s: cb.mirror(s, (0.99, 1.32, 1.75), paint, m["trim"],
                                                     hw_cabin(1.32))))
    glass, _ = cb.side_windows(PANES, hw_cabin, m["glass"], m["tint"])
    _, tint = cb.side_windows([BAND], hw_cabin, m["glass"], m["tint"], radius=0.06)
    for a, b in ((CABIN[0], CABIN[1]), (CABIN[5], CABIN[4])):
        g2, t2 = cb.sloped_window(a, b, hw_cabin, 0.09, 0.06, m["glass"], m["tint"])
        mk.add_part(glass, g2)
        mk.add_part(tint, t2)
    mk.add_part(details, tint)
    trim = mk.build("Details", [details])
    body = mk.merge("Body", [shell, trim])
    mk.uv_project(body, (-3.35, 3.35), (SILL, ROOF))
    mk.build("Glass", [glass])
    head, tail = lamps(m)
    mk.build("Headlights", [head], bevel_width=0.006, segments=1)
    mk.build("Taillights", [tail], bevel_width=0.006, segments=1)
    for name, at in ANCHORS.items():
        mk.empty(name, at)
    mk.export(path)


if __name__ == "__main__":
    main()
