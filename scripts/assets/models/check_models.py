#!/usr/bin/env python3
"""Checks the committed models (assets/models/*.glb) with plain Python, no Blender: each file is
a sound glTF 2.0 binary (chunks, buffer ranges, embedded pictures), has the nodes the game looks
for, fits its car or person (bounds in the game frame), stays within its triangle budget, and
keeps its materials as the game needs them (one-sided, glass blending, the garage's paint).

    python3 scripts/assets/models/check_models.py [assets/models]

Prints one line per model and every fault; exits 1 when there is any.
"""
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "..", "..", "assets", "models")

LIMB_NAMES = ["Leg L", "Leg R", "Arm L", "Arm R"]
FIGURE_NODES = LIMB_NAMES + ["Body", "Head", "Hair"]
CAR_NODES = ["Body", "Glass", "Headlights", "Taillights"]
WHEEL_NODES = ["Tyre", "Rim", "Hub"]
LIMO_ANCHORS = {
    "Anchor Roof": (0.0, 1.73, -1.3), "Anchor Mirror L": (-1.02, 1.32, 1.75), "Anchor Mirror R": (1.02, 1.32, 1.75),
    "Anchor Bonnet": (0.0, 1.13, 2.65), "Anchor Door L": (-0.965, 0.8, 0.2), "Anchor Door R": (0.965, 0.8, 0.2),
    "Anchor Rear Door L": (-0.965, 0.8, -1.35), "Anchor Rear Door R": (0.965, 0.8, -1.35),
    "Anchor Garland Front L": (-1.005, 1.1, 2.55), "Anchor Garland Rear L": (-1.005, 1.1, -2.85),
    "Anchor Garland Front R": (1.005, 1.1, 2.55), "Anchor Garland Rear R": (1.005, 1.1, -2.85),
    "Anchor Roof Edge Front L": (-0.80, 1.71, 1.25), "Anchor Roof Edge Rear L": (-0.80, 1.71, -1.95),
    "Anchor Roof Edge Front R": (0.80, 1.71, 1.25), "Anchor Roof Edge Rear R": (0.80, 1.71, -1.95),
}

# name: (template, root nodes, triangle budget). Each body is measured against its template's box
# collider and wheels.
TEMPLATES = os.path.join(HERE, "..", "..", "..", "assets", "templates")
CARS = {
    "limousine": ("Prefabs/Limousine.json", CAR_NODES + list(LIMO_ANCHORS), 5000),
    "saloon": ("Traffic/Saloon.json", CAR_NODES, 4000),
    "taxi": ("Traffic/Taxi.json", CAR_NODES + ["Sign"], 4000),
    "van": ("Traffic/Van.json", CAR_NODES, 4000),
    "bus": ("Traffic/Bus.json", CAR_NODES, 6000),
}
UNLIT = {"Headlight", "Taillight", "Indicator", "TaxiSign", "Destination"}
ROOF_Y = 1.73  # the limousine's roof, where its balloons are tied (its collider is the lower body)
WHEELS = {"wheel": (0.36, 0.24), "wheel_car": (0.33, 0.26), "wheel_van": (0.36, 0.26), "wheel_bus": (0.45, 0.26)}
FIGURES = {
    "bride": ["Veil"], "groom": [], "assistant": ["GownCover", "Hanger"], "stylist": [],
    "guest_a": ["Hat"], "guest_b": [], "guest_c": [],
}
HELD = {"bride": "Bouquet", "stylist": "KitBag"}  # children of "Arm R"

COMPONENTS = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class Model:
    """A .glb read into its JSON and binary chunk, with world-space bounds per node."""

    def __init__(self, path):
        self.path = path
        self.faults = []
        with open(path, "rb") as f:
            data = f.read()
        magic, version, length = struct.unpack_from("<4sII", data, 0)
        if magic != b"glTF" or version != 2 or length != len(data):
            raise ValueError(f"not a glTF 2.0 binary (magic {magic!r}, version {version}, length {length})")
        jlen, jtype = struct.unpack_from("<II", data, 12)
        if jtype != 0x4E4F534A:
            raise ValueError("first chunk is not JSON")
        self.doc = json.loads(data[20:20 + jlen])
        self.bin = b""
        at = 20 + jlen
        if at < len(data):
            blen, btype = struct.unpack_from("<II", data, at)
            if btype != 0x004E4942 or at + 8 + blen > len(data):
                raise ValueError("binary chunk damaged")
            self.bin = data[at + 8:at + 8 + blen]
        self._check_ranges()

    def _check_ranges(self):
        for i, bv in enumerate(self.doc.get("bufferViews", [])):
            if bv.get("byteOffset", 0) + bv["byteLength"] > len(self.bin):
                self.faults.append(f"bufferView {i} runs past the binary chunk")
        for i, acc in enumerate(self.doc.get("accessors", [])):
            bv = self.doc["bufferViews"][acc["bufferView"]]
            size = COMPONENTS[acc["componentType"]] * WIDTHS[acc["type"]]
            end = acc.get("byteOffset", 0) + size * acc["count"]
            if end > bv["byteLength"]:
                self.faults.append(f"accessor {i} runs past its bufferView")
        for i, img in enumerate(self.doc.get("images", [])):
            if "uri" in img or "bufferView" not in img:
                self.faults.append(f"image {i} is not embedded")

    def node(self, name):
        for i, n in enumerate(self.doc["nodes"]):
            if n.get("name") == name:
                return i, n
        return None, None

    def roots(self):
        scene = self.doc["scenes"][self.doc.get("scene", 0)]
        return [self.doc["nodes"][i].get("name", "") for i in scene["nodes"]]

    def triangles(self):
        total = 0
        for n in self.doc["nodes"]:
            if "mesh" not in n:
                continue
            for prim in self.doc["meshes"][n["mesh"]]["primitives"]:
                if prim.get("mode", 4) != 4:
                    self.faults.append(f"node {n.get('name')}: a primitive is not triangles")
                    continue
                count = self.doc["accessors"][prim["indices"]]["count"] if "indices" in prim else \
                    self.doc["accessors"][prim["attributes"]["POSITION"]]["count"]
                total += count // 3
        return total

    def bounds(self, names=None, prim_filter=None):
        """Box over the meshes (of nodes `names`, or all; primitives whose material passes
        prim_filter), in the game frame: (x, y, z) = (-x, y, z) of glTF."""
        lo, hi = [math.inf] * 3, [-math.inf] * 3
        scene = self.doc["scenes"][self.doc.get("scene", 0)]

        def walk(i, m):
            n = self.doc["nodes"][i]
            m = mat_mul(m, local_matrix(n))
            if "mesh" in n and (names is None or n.get("name") in names):
                for prim in self.doc["meshes"][n["mesh"]]["primitives"]:
                    mat = self.doc["materials"][prim["material"]]["name"] if "material" in prim else ""
                    if prim_filter and not prim_filter(mat):
                        continue
                    acc = self.doc["accessors"][prim["attributes"]["POSITION"]]
                    for corner in box_corners(acc["min"], acc["max"]):
                        p = transform(m, corner)
                        g = (-p[0], p[1], p[2])
                        for k in range(3):
                            lo[k], hi[k] = min(lo[k], g[k]), max(hi[k], g[k])
            for c in n.get("children", []):
                walk(c, m)

        for i in scene["nodes"]:
            walk(i, identity())
        return lo, hi

    def game_translation(self, name):
        _, n = self.node(name)
        t = n.get("translation", [0, 0, 0])
        return (-t[0], t[1], t[2])

    def materials(self):
        return {m["name"]: m for m in self.doc.get("materials", [])}


def identity():
    return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def local_matrix(n):
    if "matrix" in n:
        m = n["matrix"]
        return [[m[c * 4 + r] for c in range(4)] for r in range(4)]
    tx, ty, tz = n.get("translation", [0, 0, 0])
    qx, qy, qz, qw = n.get("rotation", [0, 0, 0, 1])
    sx, sy, sz = n.get("scale", [1, 1, 1])
    r = [[1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy - qz * qw), 2 * (qx * qz + qy * qw)],
         [2 * (qx * qy + qz * qw), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz - qx * qw)],
         [2 * (qx * qz - qy * qw), 2 * (qy * qz + qx * qw), 1 - 2 * (qx * qx + qy * qy)]]
    return [[r[0][0] * sx, r[0][1] * sy, r[0][2] * sz, tx], [r[1][0] * sx, r[1][1] * sy, r[1][2] * sz, ty],
            [r[2][0] * sx, r[2][1] * sy, r[2][2] * sz, tz], [0, 0, 0, 1]]


def transform(m, p):
    return [m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] for i in range(3)]


def box_corners(lo, hi):
    return [(x, y, z) for x in (lo[0], hi[0]) for y in (lo[1], hi[1]) for z in (lo[2], hi[2])]


def fmt(b):
    return "(" + ", ".join(f"{v:.2f}" for v in b) + ")"


def check_materials(m, faults):
    for name, mat in m.materials().items():
        pbr = mat.get("pbrMetallicRoughness", {})
        two = mat.get("doubleSided", False)
        if two and name != "Veil":
            faults.append(f"material {name} is two-sided (the game would draw its back faces)")
        if name == "Glass":
            alpha = pbr.get("baseColorFactor", [1, 1, 1, 1])[3]
            if mat.get("alphaMode") != "BLEND" or abs(alpha - 0.35) > 1e-3:
                faults.append(f"Glass should blend at alpha 0.35 (is {mat.get('alphaMode')}, {alpha})")
        if name in UNLIT and "KHR_materials_unlit" not in mat.get("extensions", {}):
            faults.append(f"material {name} should be unlit (a lamp or a lit sign)")
        if name == "Chrome" and (pbr.get("metallicFactor", 1) != 1 or abs(pbr.get("roughnessFactor", 1) - 0.2) > 1e-3):
            faults.append("Chrome should be metal 1, rough 0.2")


def template_fit(rel):
    """The template's body collider (centre, size) and its wheels' (centre, radius)."""
    with open(os.path.join(TEMPLATES, rel)) as f:
        root = json.load(f)["object"]
    body = next(c for c in root["children"] if c["name"] == "Body")
    box = next(c["fields"] for c in body["components"] if c["type"] == "BoxCollider")
    colour = next((x["fields"]["color"] for c in body.get("children", []) for x in c["components"]
                   if x["type"] == "MeshRenderer" and "color" in x["fields"]), None)
    wheels = []
    for c in root["children"]:
        if c["name"].startswith("WheelMesh_") or (c["name"].startswith("Wheel ") and "children" in c):
            wheels.append((c["position"], wheel_radius(c)))
    return box["center"], box["size"], wheels, colour


def wheel_radius(wheel):
    """The radius of a template's visual wheel: its wheel model's, or its tyre cylinder's."""
    for k in wheel["children"]:
        for x in k["components"]:
            if x["type"] == "Model":
                return WHEELS[os.path.splitext(os.path.basename(x["fields"]["file"]))[0]][0]
            if k["name"] == "Tyre" and x["type"] == "MeshFilter":
                return x["fields"]["size"][0] / 2
    raise ValueError(f"wheel {wheel['name']} shows neither a wheel model nor a tyre")


def srgb(c):
    """glTF's linear factor as the colour the game shows."""
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def check_car(name, m, faults):
    rel, nodes, budget = CARS[name]
    missing = [n for n in nodes if n not in m.roots()]
    if missing:
        faults.append(f"missing root nodes {missing}")
    lo, hi = m.bounds()
    (cx, cy, cz), (sx, sy, sz), wheels, colour = template_fit(rel)
    z0, z1 = cz - sz / 2, cz + sz / 2
    if not (z0 - 0.15 <= lo[2] <= z0 + 0.02 and z1 - 0.02 <= hi[2] <= z1 + 0.15):
        faults.append(f"length {lo[2]:.2f} .. {hi[2]:.2f} does not cover the collider's {z0:.2f} .. {z1:.2f}")
    if not (sx / 2 - 0.02 <= hi[0] <= sx / 2 + 0.3 and sx / 2 - 0.02 <= -lo[0] <= sx / 2 + 0.3):  # mirrors
        faults.append(f"width {lo[0]:.2f} .. {hi[0]:.2f} does not fit the collider's {sx:.2f}")
    top = ROOF_Y if name == "limousine" else cy + sy / 2
    if abs(hi[1] - top) > 0.06:
        faults.append(f"top at {hi[1]:.2f}, want {top:.2f}")
    ground = min(w[0][1] - w[1] for w in wheels)
    axle = min(w[0][1] for w in wheels)
    if not ground + 0.1 <= lo[1] <= axle:
        faults.append(f"bottom at {lo[1]:.2f}: not between the ground ({ground:.2f}) and the axles ({axle:.2f})")
    if len(wheels) != 4:
        faults.append(f"template has {len(wheels)} wheels")
    mats = m.materials()
    paint = "LimoPaint" if name == "limousine" else "Paint"
    if paint not in mats:
        faults.append(f"no body paint material {paint}")
    elif name == "limousine" and "baseColorTexture" not in mats[paint].get("pbrMetallicRoughness", {}):
        faults.append("LimoPaint has no paint picture (the garage swaps that picture)")
    elif name != "limousine" and colour:  # a template still drawn by its own shapes
        got = [srgb(c) for c in mats[paint]["pbrMetallicRoughness"]["baseColorFactor"][:3]]
        if max(abs(a - b) for a, b in zip(got, colour)) > 0.01:
            faults.append(f"paint {fmt(got)} is not the template's body colour {fmt(colour[:3])}")
    if name == "limousine":
        for anchor, want in LIMO_ANCHORS.items():
            i, n = m.node(anchor)
            if n is None:
                continue
            if "mesh" in n:
                faults.append(f"{anchor} should be an empty node")
            got = m.game_translation(anchor)
            if max(abs(a - b) for a, b in zip(got, want)) > 0.002:
                faults.append(f"{anchor} at {fmt(got)}, want {fmt(want)}")
    return budget, lo, hi


def check_wheel(name, m, faults):
    radius, width = WHEELS[name]
    missing = [n for n in WHEEL_NODES if n not in m.roots()]
    if missing:
        faults.append(f"missing root nodes {missing}")
    lo, hi = m.bounds()
    if abs(hi[1] - radius) > 0.005 or abs(-lo[1] - radius) > 0.005 or abs(hi[2] - radius) > 0.005:
        faults.append(f"radius {hi[1]:.3f}, want {radius}")
    if abs((hi[0] - lo[0]) - width) > 0.03:
        faults.append(f"width {hi[0] - lo[0]:.3f}, want {width}")
    hub_lo, hub_hi = m.bounds(["Hub"])
    if hub_hi[0] < 0.05:
        faults.append("the hub is not on the outer (+x) face")
    return 1200, lo, hi


def check_figure(name, m, faults):
    roots = m.roots()
    want = FIGURE_NODES + FIGURES[name]
    if sorted(roots) != sorted(want):
        faults.append(f"root nodes {roots}, want {want}")
    for extra in roots:
        if extra not in LIMB_NAMES and ("Leg" in extra or "Arm" in extra):
            faults.append(f"{extra} would be swung as a limb")
    for limb in LIMB_NAMES:
        i, n = m.node(limb)
        if n is None:
            continue
        x, y, z = m.game_translation(limb)
        side = -1 if limb.endswith("L") else 1
        joint_y = (0.85, 1.0) if limb.startswith("Leg") else (1.4, 1.56)
        if x * side <= 0.05 or not joint_y[0] <= y <= joint_y[1] or abs(z) > 0.01:
            faults.append(f"{limb} joint at {fmt((x, y, z))}: not at the figure's {'left' if side < 0 else 'right'} "
                          f"{'hip' if 'Leg' in limb else 'shoulder'}")
        lo, hi = m.bounds([limb])
        if hi[1] > y + 0.08 or lo[1] > y - 0.5:
            faults.append(f"{limb} does not hang down from its joint (y {lo[1]:.2f} to {hi[1]:.2f})")
    lo, hi = m.bounds()
    if not (1.75 <= hi[1] - min(lo[1], 0.0) <= 1.9) or lo[1] < -0.01:
        faults.append(f"stands from {lo[1]:.2f} to {hi[1]:.2f} m")
    eyes = m.bounds(["Head"], lambda mat: mat == "Eyes")
    if not eyes[0][2] > 0.05:
        faults.append("the face is not toward +z")
    if name in HELD:
        i, n = m.node("Arm R")
        kids = [m.doc["nodes"][c].get("name") for c in (n or {}).get("children", [])]
        if HELD[name] not in kids:
            faults.append(f"{HELD[name]} is not held in the right hand")
    return 2500, lo, hi


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else MODELS)
    expected = list(CARS) + list(WHEELS) + list(FIGURES)
    bad = 0
    for name in expected:
        path = os.path.join(folder, name + ".glb")
        faults = []
        if not os.path.exists(path):
            print(f"{name}.glb: missing")
            bad += 1
            continue
        try:
            m = Model(path)
        except (ValueError, KeyError, struct.error, json.JSONDecodeError) as e:
            print(f"{name}.glb: unreadable: {e}")
            bad += 1
            continue
        faults += m.faults
        check = check_car if name in CARS else check_wheel if name in WHEELS else check_figure
        budget, lo, hi = check(name, m, faults)
        check_materials(m, faults)
        tris = m.triangles()
        if tris > budget:
            faults.append(f"{tris} triangles, over the budget of {budget}")
        print(f"{name + '.glb':16s} {tris:5d} triangles  {fmt(lo)} .. {fmt(hi)}  "
              f"nodes: {', '.join(m.roots())}")
        for f in faults:
            print(f"    FAULT: {f}")
        bad += bool(faults)
    extra = sorted(f for f in os.listdir(folder) if f.endswith(".glb") and f[:-4] not in expected)
    for f in extra:
        print(f"{f}: not a model this check knows")
        bad += 1
    print("all models sound" if not bad else f"{bad} model(s) with faults")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
