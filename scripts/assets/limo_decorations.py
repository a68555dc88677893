"""The limousine's decorations for make_limousine.py: the "Decorations" child of the limousine
template (balloons, ribbons, bouquets and flower garlands, each group a "None" choice and five
looks, all inactive), the CarScript that shows the stored choices and paints the body's
"LimoPaint" material, and the six paint pictures (assets/pictures/paint/).

The decorations are tied on where the body model marks it: its "Anchor ..." nodes (roof, mirrors,
bonnet, doors, the garlands' ends, the roof edges; see scripts/assets/models/README.md), read from
assets/models/limousine.glb, so a reshaped body carries them along: run make_limousine.py again
after changing this file or the body model.

Car space: x right, y up, z forward; the body is 6.5 m long (z -3.25 ... 3.25), the bonnet top
sits at y 1.13 from z 2.1 forward, the roof at y 1.73 over z -2.3 ... 1.9, the sides at x +-0.96.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "models"))
from asset_files import asset_path, write_png  # noqa: E402
from check_models import Model  # noqa: E402  (the plain-python .glb reader)

PAINT_DIR = "pictures/paint"
BODY_MODEL = asset_path("models/limousine.glb")


def anchors():
    """The body model's "Anchor ..." nodes by the rest of their name, in car space."""
    found = {}
    for n in Model(BODY_MODEL).doc["nodes"]:
        name = n.get("name", "")
        if name.startswith("Anchor "):
            t = n.get("translation", [0, 0, 0])
            found[name[len("Anchor "):]] = (-t[0], t[1], t[2])  # glTF's x is the car's -x
    return found


A = anchors()
ROOF = A["Roof"]
BONNET = A["Bonnet"]
BONNET_Y = BONNET[1]
ROOF_Y = ROOF[1]


def anchor_on(name, sx):
    """Anchor `name` on side sx (-1 left, +1 right): "Door" gives "Door L" or "Door R"."""
    return A[f"{name} {'L' if sx < 0 else 'R'}"]

# Paint choices 1 ... 6: pearl white, blush, champagne, silver, sky blue, piano black.
PAINTS = [(0.97, 0.97, 0.95), (0.97, 0.74, 0.80), (0.93, 0.83, 0.62),
          (0.76, 0.78, 0.81), (0.60, 0.77, 0.95), (0.09, 0.09, 0.11)]


def rgb(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [1]


def r3(v):
    return [round(c, 3) for c in v]


def part(name, shape, pos, size, color, rot=None, segments=None):
    mf = {"shape": shape, "size": r3(size)}
    if segments:
        mf["segments"] = segments
    o = {"name": name, "position": r3(pos), "components": [
        {"type": "MeshFilter", "fields": mf},
        {"type": "MeshRenderer", "fields": {"color": rgb(color) if isinstance(color, str) else color}}]}
    if rot and any(abs(a) > 1e-4 for a in rot):
        o["rotation"] = r3(rot)
    return o


def rod(name, a, b, thick, color):
    """A thin cylinder from point a to point b (balloon strings, garland stems)."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(c * c for c in d)) or 1e-3
    n = [c / length for c in d]
    # The upright cylinder turned z first (tips +y toward -x), then x (tips it toward +z).
    rz = -math.degrees(math.asin(max(-1.0, min(1.0, n[0]))))
    rx = math.degrees(math.atan2(n[2], n[1]))
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    return part(name, "Cylinder", mid, [thick, length, thick], color, [rx, 0, rz], segments=6)


def group(name, children):
    return {"name": name, "children": children}


def choice(name, parts):
    return {"name": name, "active": False, "children": parts}


# --- balloons: a bunch on the rear roof and one on each mirror ---------------------------------

def bunch(prefix, tie, colors, count, spread, height, size, seed):
    parts = []
    for i in range(count):
        ang = (i * 2.39996 + seed) % (2 * math.pi)  # golden angle keeps the heads apart
        rad = spread * math.sqrt((i + 0.5) / count)
        head = [tie[0] + rad * math.cos(ang), tie[1] + height + 0.12 * ((i * 7 + seed * 3) % 3),
                tie[2] + rad * math.sin(ang)]
        col = colors[i % len(colors)]
        parts.append(part(f"{prefix}Balloon{i + 1}", "Sphere", head, [size, size * 1.18, size], col, segments=16))
        knot = [head[0], head[1] - size * 0.6, head[2]]
        parts.append(rod(f"{prefix}String{i + 1}", tie, knot, 0.008, "#f4f4f4"))
    return parts


def balloons(look, colors, roof_count, size, heart=False):
    parts = bunch("Roof", list(ROOF), colors, roof_count, 0.42, 0.95, size, 1)
    for side, sx in (("Left", -1), ("Right", 1)):
        tie = list(anchor_on("Mirror", sx))
        parts += bunch(f"{side}Mirror", tie, colors, 3, 0.18, 0.7, size * 0.85, 2 if sx > 0 else 4)
    if heart:
        # A heart-shaped foil balloon riding above the roof bunch.
        top = [ROOF[0], ROOF[1] + 1.55, ROOF[2]]
        col = colors[0]
        parts.append(part("HeartLobeL", "Sphere", [top[0] - 0.1, top[1] + 0.08, top[2]], [0.26, 0.26, 0.1], col))
        parts.append(part("HeartLobeR", "Sphere", [top[0] + 0.1, top[1] + 0.08, top[2]], [0.26, 0.26, 0.1], col))
        parts.append(part("HeartTip", "Box", [top[0], top[1] - 0.06, top[2]], [0.25, 0.25, 0.08], col, [0, 0, 45]))
        parts.append(rod("HeartString", list(ROOF), [top[0], top[1] - 0.2, top[2]], 0.008, "#f4f4f4"))
    return choice(look, parts)


# --- ribbons and bows: bands over the bonnet, a bow at its nose and on each rear door -----------

def bow(prefix, centre, color, facing, scale=1.0):
    """Two loops, a knot and two tails. facing: "up" (lying on the bonnet) or "side" (+-x)."""
    s = scale
    parts = []
    if facing == "up":
        for k, dx in (("L", -1), ("R", 1)):
            parts.append(part(f"{prefix}Loop{k}", "Sphere", [centre[0] + dx * 0.13 * s, centre[1] + 0.04, centre[2]],
                              [0.24 * s, 0.07 * s, 0.15 * s], color, [0, 0, -dx * 15]))
            parts.append(part(f"{prefix}Tail{k}", "Box", [centre[0] + dx * 0.07 * s, centre[1] + 0.01, centre[2] - 0.16 * s],
                              [0.06 * s, 0.01, 0.26 * s], color, [0, dx * 20, 0]))
        parts.append(part(f"{prefix}Knot", "Sphere", [centre[0], centre[1] + 0.05, centre[2]], [0.08 * s, 0.07 * s, 0.08 * s], color))
    else:
        sx = 1 if centre[0] > 0 else -1
        for k, dz in (("F", 1), ("B", -1)):
            parts.append(part(f"{prefix}Loop{k}", "Sphere", [centre[0] + sx * 0.03, centre[1] + 0.03, centre[2] + dz * 0.12 * s],
                              [0.06 * s, 0.13 * s, 0.22 * s], color, [dz * 20, 0, 0]))
            parts.append(part(f"{prefix}Tail{k}", "Box", [centre[0] + sx * 0.02, centre[1] - 0.14 * s, centre[2] + dz * 0.06 * s],
                              [0.01, 0.26 * s, 0.05 * s], color, [-dz * 18, 0, 0]))
        parts.append(part(f"{prefix}Knot", "Sphere", [centre[0] + sx * 0.04, centre[1], centre[2]], [0.06 * s, 0.08 * s, 0.08 * s], color))
    return parts


def band(name, a, b, width, color):
    """A flat ribbon lying from a to b (on the bonnet)."""
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2]
    return part(name, "Box", mid, [width, 0.012, length], color, [0, yaw, 0])


def ribbons(look, color, layout, door_color=None):
    y = BONNET_Y + 0.008
    nose = [0, y, 3.12]
    parts = []
    if layout == "vee":
        parts += [band("BandL", nose, [-0.72, y, 2.2], 0.09, color), band("BandR", nose, [0.72, y, 2.2], 0.09, color)]
    elif layout == "twin":
        parts += [band("BandL", [-0.32, y, 3.18], [-0.32, y, 2.15], 0.08, color),
                  band("BandR", [0.32, y, 3.18], [0.32, y, 2.15], 0.08, color)]
    elif layout == "cross":
        parts += [band("BandA", [-0.7, y, 3.1], [0.7, y, 2.2], 0.08, color), band("BandB", [0.7, y, 3.1], [-0.7, y, 2.2], 0.08, color)]
    else:  # "centre"
        parts += [band("Band", [0, y, 3.2], [0, y, 2.15], 0.14, color)]
    parts += bow("NoseBow", [0, y, 2.95], color, "up", 1.7 if layout == "centre" else 1.4)
    dc = door_color or color
    for side, sx in (("Left", -1), ("Right", 1)):
        front, rear = anchor_on("Door", sx), anchor_on("Rear Door", sx)
        parts += bow(f"{side}DoorBow", [front[0] + sx * 0.01, front[1], front[2]], dc, "side", 1.5)
        parts += bow(f"{side}RearDoorBow", [rear[0] + sx * 0.01, rear[1], rear[2]], dc, "side", 1.3)
        # The band between the two bows, along the door line.
        parts.append(part(f"{side}DoorBand", "Box", [front[0] + sx * 0.006, front[1], (front[2] + rear[2]) / 2],
                          [0.01, 0.08, front[2] - rear[2]], dc))
    return choice(look, parts)


# --- bouquets: a round posy on the bonnet --------------------------------------------------------

def bouquet(look, heads, leaf, wrap, dome=True, S=1.5):
    base = list(BONNET)
    parts = [part("Wrap", "Cylinder", [base[0], base[1] + 0.05 * S, base[2]], [0.42 * S, 0.1 * S, 0.34 * S], wrap, segments=20)]
    for i in range(7):
        a = i * 2 * math.pi / 7
        parts.append(part(f"Leaf{i + 1}", "Sphere", [base[0] + 0.22 * S * math.cos(a), base[1] + 0.1 * S,
                                                     base[2] + 0.17 * S * math.sin(a)],
                          [0.16 * S, 0.04 * S, 0.1 * S], leaf, [0, -math.degrees(a), 0], segments=10))
    n = 0
    rings = [(0.0, 1), (0.1, 5), (0.18, 8)] if dome else [(0.0, 1), (0.12, 6)]
    for r, count in rings:
        for i in range(count):
            a = i * 2 * math.pi / count + r * 3
            col = heads[n % len(heads)]
            n += 1
            size = (0.1 if r < 0.15 else 0.085) * S
            p = [base[0] + r * S * math.cos(a), base[1] + (0.2 - r * 0.45) * S, base[2] + r * S * 0.82 * math.sin(a)]
            parts.append(part(f"Flower{n}", "Sphere", p, [size, size * 0.8, size], col, segments=12))
    return choice(look, parts)


# --- flower garlands: swags along both sides below the windows ----------------------------------

def garland(look, colors, leaf, swags=4, sag=0.12, beads=7, roof_line=False):
    parts = []

    def along(a, b, t):
        return [a[k] + (b[k] - a[k]) * t for k in range(3)]

    for side, sx in (("Left", -1), ("Right", 1)):
        # Swags hung between the garland's ends on the belt line, rear to front.
        rear, front = anchor_on("Garland Rear", sx), anchor_on("Garland Front", sx)
        n = 0
        for s in range(swags):
            for b in range(beads):
                t = b / beads
                x, y, z = along(rear, front, (s + t) / swags)
                y -= sag * math.sin(math.pi * t)
                col = colors[n % len(colors)]
                n += 1
                parts.append(part(f"{side}Bloom{n}", "Sphere", [x, y, z], [0.14, 0.14, 0.12], col, segments=10))
                if b % 2 == 1:
                    parts.append(part(f"{side}Leaf{n}", "Sphere", [x, y - 0.08, z + 0.07], [0.04, 0.07, 0.15], leaf, segments=8))
        parts.append(part(f"{side}BloomEnd", "Sphere", list(front), [0.18, 0.18, 0.16], colors[0], segments=10))
        if roof_line:
            # Blooms along the straight run of the roof edge.
            edge_rear, edge_front = anchor_on("Roof Edge Rear", sx), anchor_on("Roof Edge Front", sx)
            for i in range(9):
                p = along(edge_rear, edge_front, i / 8)
                parts.append(part(f"{side}RoofBloom{i + 1}", "Sphere", p, [0.12, 0.12, 0.12],
                                  colors[(i + 1) % len(colors)], segments=10))
    return choice(look, parts)


def decorations():
    none = lambda: choice("None", [])  # noqa: E731  (choice 1 shows nothing)
    return {"name": "Decorations", "children": [
        group("Balloons", [none(),
                           balloons("PastelBunch", ["#f7b6c8", "#ffffff", "#cdb6f0"], 7, 0.34),
                           balloons("RedAndWhite", ["#e3263c", "#ffffff"], 7, 0.36, heart=True),
                           balloons("GoldAndIvory", ["#e8c15a", "#fff6e0", "#d9a441"], 6, 0.36),
                           balloons("Rainbow", ["#ff5a5a", "#ffb03a", "#ffe44d", "#5ad16b", "#4aa8ff", "#a66bff"], 9, 0.3),
                           balloons("SkyAndSilver", ["#7cc6ff", "#d8dde3", "#ffffff"], 7, 0.34, heart=True)]),
        group("Ribbons", [none(),
                          ribbons("WhiteVee", "#fbfbf7", "vee"),
                          ribbons("PinkTwin", "#f58fb0", "twin"),
                          ribbons("RedCross", "#d81f3a", "cross", door_color="#ffffff"),
                          ribbons("GoldSash", "#e3b54c", "centre"),
                          ribbons("LilacVee", "#b98be8", "vee", door_color="#f4ecff")]),
        group("Bouquets", [none(),
                           bouquet("RedRoses", ["#c8102e", "#e0304a"], "#2f7d32", "#ffffff"),
                           bouquet("WhiteLilies", ["#ffffff", "#fff7d6"], "#3f8f3a", "#f7c6d6"),
                           bouquet("PinkPeonies", ["#f48fb1", "#f8bbd0", "#ec6f9c"], "#3b8a3e", "#ffffff"),
                           bouquet("Sunflowers", ["#ffc21a", "#ffd84d", "#7a4a12"], "#4c8f2c", "#f5e6c8", dome=False),
                           bouquet("Wildflowers", ["#ff6f61", "#ffd166", "#7ec4ff", "#c792ea", "#ffffff"], "#4a9a44", "#e9d8ff")]),
        group("Flowers", [none(),
                          garland("WhiteRoses", ["#ffffff", "#f3efe6"], "#3d8a3a"),
                          garland("PinkAndWhite", ["#f48fb1", "#ffffff"], "#3d8a3a", swags=5, beads=6),
                          garland("RedRoses", ["#d1173a", "#e84a5f"], "#2f7d32", sag=0.16),
                          garland("Sunshine", ["#ffd23f", "#ff9f1c", "#ffffff"], "#4c8f2c", swags=3, beads=9, sag=0.18),
                          garland("Lavender", ["#b48ee6", "#e6d6ff", "#ffffff"], "#4a8a5a", roof_line=True)]),
    ]}


def dress():
    """The root's CarScript: it shows the stored choices and paints the body."""
    return {"type": "CarScript", "fields": {
        "balloons": "Limousine/Decorations/Balloons", "ribbons": "Limousine/Decorations/Ribbons",
        "bouqets": "Limousine/Decorations/Bouquets", "flowers": "Limousine/Decorations/Flowers",
        "carMaterial": "LimoPaint", "carTex": [name for name, _ in paint_files()]}}


def paint_files():
    """The paint sprites and their files: ("Paint1", "pictures/paint/Paint1.png"), ..."""
    return [(f"Paint{k}", f"{PAINT_DIR}/Paint{k}.png") for k in range(1, len(PAINTS) + 1)]


# --- paint pictures: a soft vertical sheen over the base colour, with a little flake -------------

def paint_pictures():
    size = 64
    for (_, path), (k, base) in zip(paint_files(), enumerate(PAINTS, 1)):
        raw = bytearray()
        for y in range(size):
            raw.append(0)
            for x in range(size):
                sheen = 1.04 - 0.1 * (y / (size - 1))            # lighter towards the top edge
                flake = ((x * 73856093) ^ (y * 19349663) ^ (k * 83492791)) % 97 / 97.0
                f = sheen + (flake - 0.5) * 0.035
                raw += bytes(max(0, min(255, round(c * f * 255))) for c in base)
        write_png(path, size, size, raw, alpha=False)
    print("wrote", len(PAINTS), "paint pictures under", os.path.relpath(asset_path(PAINT_DIR)))
