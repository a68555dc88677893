#!/usr/bin/env python3
"""Writes the town: assets/templates/City/Town.json (streets, pavements, blocks of buildings,
parks, the ten landmarks, street lamps, the traffic path network, the light rings and the
spawner), the pieces it instances (City/Road, City/Buildings/..., City/Landmarks/...) and the
TestTown scene that shows it with the limousine. The plan (streets, crossings, forecourts)
comes from city_layout.py. Run it again after changing either; the written files are checked in.

Traffic: every road segment between two junctions is a road of two lanes; each lane runs from
the mouth of the junction behind it to a "Decider Node" at the mouth of the junction ahead,
which picks one of the ways on (straight, right, left; no U-turns). The nodes in the mouths
belong to their junction (Traffic/Junction Nodes), not to a lane, so that no car starts there.
Every junction has a ring of lights, one light per approach, so that one approach at a time has
green and no two ways through a junction are driven at once: the four crossings of
city_layout.SIGNALLED (with zebra crossings), the eight T junctions of the ring and its four
corners, where a long bus turning left cuts in far enough to meet a car turning right."""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import city_layout as L  # noqa: E402
import city_pieces as P  # noqa: E402
import city_landmarks as LM  # noqa: E402
import make_test_junction as tj  # noqa: E402
from asset_files import write_json  # noqa: E402
from scene_parts import button_sound, driver_input, skidmarks, sun  # noqa: E402

mesh, group, r = tj.mesh, tj.group, tj.r
ROOT = "Town"
BASE = ROOT + "/Traffic/Path Nodes/Double Lane"
STOP_LINE = 12.0
# Where along a lane its nodes lie, metres from the junction behind it (the grid is 100 m):
# the first at the mouth of that junction (a node of the junction's), the last (the decider)
# 5 m before the next centre; the light's trigger of a signalled approach lies 8.5 to 9.5 m
# before the centre. The node before the decider is the last a car may start on: a bus started
# there stands behind the stop line (make_test_junction.LAST_STOP).
LANE_STOPS = [4.5, 16, 27.7, 39.3, 51, 62.7, 74.3, 100 - tj.LAST_STOP, 95]
GREEN_CROSSING = 12     # seconds of green at the four-way crossings
GREEN_T = 9             # and at the T junctions
CARS = 0
CLEAR_AHEAD = 50        # metres of pavement kept free of lamp posts ahead of a level's start
HEADING_YAW = {"East": 90, "North": 0, "West": 270, "South": 180}
HEADINGS = tj.HEADINGS
RIGHT_OF, LEFT_OF = tj.RIGHT_OF, tj.LEFT_OF


def arms(x, z):
    """The headings leaving junction (x, z) along a road."""
    out = []
    if z < L.STREETS_Z[-1]:
        out.append("North")
    if z > L.STREETS_Z[0]:
        out.append("South")
    if x < L.AVENUES_X[-1]:
        out.append("East")
    if x > L.AVENUES_X[0]:
        out.append("West")
    return out


def point(j, heading, s, lateral):
    """World point s metres from junction j along `heading`, `lateral` to its right."""
    p = tj.at(heading, s, lateral)
    return [j[0] + p[0], 0.0, j[1] + p[2]]


def junctions():
    return [(x, z) for x in L.AVENUES_X for z in L.STREETS_Z]


def step(j, heading):
    fx, fz = HEADINGS[heading]
    return (j[0] + 100 * fx, j[1] + 100 * fz)


def segments():
    """Each road segment once, from its south or west junction: (j, heading, road name)."""
    out = []
    for x in L.AVENUES_X:
        for i, z in enumerate(L.STREETS_Z[:-1]):
            out.append(((x, z), "North", "Avenue %d %s" % (x, "ABC"[i])))
    for z in L.STREETS_Z:
        for i, x in enumerate(L.AVENUES_X[:-1]):
            out.append(((x, z), "East", "Street %d %s" % (z, "ABC"[i])))
    return out


OPPOSITE = {"North": "South", "South": "North", "East": "West", "West": "East"}
LANE_NAME = {"North": "Northbound", "South": "Southbound", "East": "Eastbound", "West": "Westbound"}

# ----------------------------------------------------------------- traffic


def traffic():
    """The path network and the spawner; and, per junction, the lights of its ring."""
    lanes = {}   # (junction it leaves, heading) -> (road name, lane name, nodes)
    mouths = {}  # junction -> the first nodes of the lanes leaving it (see tj.take_mouth)
    roads = []
    for j, h, name in segments():
        lane_groups = []
        for start, heading in ((j, h), (step(j, h), OPPOSITE[h])):
            lname = LANE_NAME[heading]
            pts = [point(start, heading, s, L.LANE) for s in LANE_STOPS]
            g, nodes = tj.lane(lname, pts, BASE + "/" + name)
            nodes[-1]["name"] = "Decider Node"
            nodes[-2]["components"][1]["fields"]["m_connectedNode"] = BASE + "/" + name + "/" + lname + "/Decider Node"
            mouths.setdefault(start, []).append(tj.take_mouth(g, nodes, name + " " + lname))
            lanes[(start, heading)] = (name, lname, nodes)
            lane_groups.append(g)
        roads.append(group(name, lane_groups))
    # Deciders: every way on from the junction ahead but back.
    for (start, heading), (name, lname, nodes) in lanes.items():
        ahead = step(start, heading)
        ways = [w for w in (heading, RIGHT_OF[heading], LEFT_OF[heading]) if w in arms(*ahead)]
        nodes[-1]["components"][1]["fields"]["m_possibleNodes"] = [
            mouth_path(ahead, *lanes[(ahead, w)][:2]) for w in ways]
    for _, _, nodes in lanes.values():
        nodes[:] = [as_instance(n) for n in nodes]
    junction_nodes = group("Junction Nodes", [
        group("Junction %d %d" % j, [as_instance(n) for n in mouths[j]]) for j in junctions()])
    path_nodes = group("Path Nodes", [group("Single Lane", []), group("Double Lane", roads)], tag="Path Nodes")
    spawner = {"name": "Spawner", "components": [{"type": "TrafficVehicleSpawner", "fields": {
        "isDoubleLane": True, "vehicleCount": CARS,
        "vehiclesArray": ["Traffic/Saloon", "Traffic/Van", "Traffic/Taxi", "Traffic/Bus"]}}]}
    return group("Traffic", [path_nodes, junction_nodes, spawner])


def mouth_path(j, road, lane):
    """The object path of the node at junction j's mouth into `lane` of `road`."""
    return ROOT + "/Traffic/Junction Nodes/Junction %d %d/%s %s" % (j[0], j[1], road, lane)


def node_template():
    """The node the lanes are made of (the test junction's node: a thin gate with its marker)."""
    n = tj.node("Node", [0, 0, 0], 270)
    del n["position"], n["rotation"]
    return {"template": "City/PathNode", "object": n}


def as_instance(n):
    """A node written by make_test_junction.lane as an instance of City/PathNode."""
    fields = n["components"][1]["fields"]
    o = {"template": "City/PathNode", "name": n["name"], "position": n["position"], "rotation": n["rotation"]}
    if fields:
        o["overrides"] = {"TrafficPathNode": fields}
    return o


def light_ring(j):
    """The lights of junction j, one per approach, in the order East, North, West, South."""
    lights = []
    for h in ("East", "North", "West", "South"):
        if OPPOSITE[h] not in arms(*j):
            continue   # no road comes in heading h
        green = GREEN_CROSSING if len(arms(*j)) == 4 else GREEN_T
        lights.append({"template": "Traffic/TrafficLight", "name": "Light " + h,
                       "position": r(point(j, h, -STOP_LINE, L.LANE)), "rotation": [0, HEADING_YAW[h], 0],
                       "overrides": {"TrafficLightScript": {"signalDuration": green}}})
    return lights


def junction_group(j):
    kids = [{"template": "City/Crossing", "name": "Crossing", "position": r([j[0], 0.011, j[1]])}]
    kids += light_ring(j)
    if tuple(j) in [tuple(s) for s in L.SIGNALLED]:
        for h in arms(*j):
            p = point(j, h, 8, 0)
            kids.append({"template": "City/Zebra", "name": "Zebra " + h, "position": r([p[0], 0, p[2]]),
                         "rotation": [0, HEADING_YAW[h], 0]})
    return group("Junction %d %d" % j, kids)


# ----------------------------------------------------------------- streets and pavements


def forecourts():
    """Each landmark's forecourt as (kind, road coordinate, side, from, to) along the road."""
    out = []
    for m in L.LANDMARKS.values():
        kind, c = m["road"]
        out.append((kind, c, m["side"], m["at"] - L.FORECOURT_LENGTH / 2, m["at"] + L.FORECOURT_LENGTH / 2))
    return out


def cut(kind, c, side, a, b):
    """The stretch [a, b] along road (kind, c) on `side`, less the forecourts' drive-ins."""
    pieces = [(a, b)]
    for fk, fc, fs, f0, f1 in forecourts():
        if (fk, fc, fs) != (kind, c, side):
            continue
        nxt = []
        for p0, p1 in pieces:
            if f1 <= p0 or f0 >= p1:
                nxt.append((p0, p1))
                continue
            if f0 > p0:
                nxt.append((p0, f0))
            if f1 < p1:
                nxt.append((f1, p1))
        pieces = nxt
    return [(p0, p1) for p0, p1 in pieces if p1 - p0 > 0.5]


def slab(name, cx, cz, sx, sz):
    return {"template": "City/Pavement", "name": name, "position": r([cx, P.KERB_HEIGHT / 2, cz]),
            "overrides": {"MeshFilter": {"size": r([sx, P.KERB_HEIGHT, sz])},
                          "MeshRenderer": {"textureScale": r([sx / 6, sz / 6])}}}


def near_a_level_start(pos):
    # A level's car starts parked at the kerb: no lamp post where it stands, nor on the line it
    # takes when the player simply drives off straight ahead.
    for (p, yaw) in (lvl["start"] for lvl in L.LEVELS.values()):
        fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        dx, dz = pos[0] - p[0], pos[2] - p[2]
        ahead, across = dx * fx + dz * fz, abs(dx * fz - dz * fx)
        if (abs(dx) < 7 and abs(dz) < 7) or (-7 < ahead < CLEAR_AHEAD and across < 2.5):
            return True
    return False


def streets():
    roads, slabs, lamps = [], [], []
    w = L.PAVEMENT
    for j, h, name in segments():
        mid = step(j, h)
        cx, cz = (j[0] + mid[0]) / 2, (j[1] + mid[1]) / 2
        roads.append({"template": "City/Road", "name": name, "position": r([cx, 0.01, cz]),
                      "rotation": [0, 0 if h == "North" else 90, 0]})
        avenue = h == "North"
        c = j[0] if avenue else j[1]
        a0 = (j[1] if avenue else j[0]) + (4 if avenue else 7)
        a1 = (mid[1] if avenue else mid[0]) - (4 if avenue else 7)
        for side in (-1, 1):
            off = c + side * (L.HALF_ROAD + w / 2)
            for p0, p1 in cut("avenue" if avenue else "street", c, side, a0, a1):
                n = "Pavement %d" % (len(slabs) + 1)
                if avenue:
                    slabs.append(slab(n, off, (p0 + p1) / 2, w, p1 - p0))
                else:
                    slabs.append(slab(n, (p0 + p1) / 2, off, p1 - p0, w))
            # Lamps every 23 m, clear of the junction corners and of the drive-ins.
            lat = c + side * (L.HALF_ROAD + 1.4)
            s = a0 + 8
            while s < a1 - 8:
                pos = [lat, 0.15, s] if avenue else [s, 0.15, lat]
                if any(p0 + 2 < s < p1 - 2 for p0, p1 in cut("avenue" if avenue else "street", c, side, a0, a1)) \
                        and not near_a_level_start(pos):
                    yaw = (270 if side > 0 else 90) if avenue else (180 if side > 0 else 0)
                    lamps.append({"template": "City/LampPost", "name": "Lamp %d" % (len(lamps) + 1),
                                  "position": r(pos), "rotation": [0, yaw, 0]})
                s += 23
    # Where a junction has no road on one side, the pavement runs on across it.
    for j in junctions():
        for h in HEADINGS:
            if h in arms(*j):
                continue
            half = L.HALF_ROAD + w if h in ("North", "South") else L.HALF_ROAD
            p = point(j, h, L.HALF_ROAD + w / 2, 0)
            n = "Pavement %d" % (len(slabs) + 1)
            if h in ("North", "South"):
                slabs.append(slab(n, p[0], p[2], 2 * half, w))
            else:
                slabs.append(slab(n, p[0], p[2], w, 2 * half))
    return group("Roads", roads), group("Pavements", slabs), group("Street Lamps", lamps)


# ----------------------------------------------------------------- blocks, parks, outskirts

PALETTE = [[0.93, 0.86, 0.76, 1], [0.86, 0.9, 0.95, 1], [0.95, 0.8, 0.72, 1], [0.85, 0.9, 0.8, 1],
           [0.97, 0.93, 0.84, 1], [0.9, 0.82, 0.88, 1], [0.8, 0.84, 0.9, 1], [0.96, 0.9, 0.7, 1]]
PARKS = [(0, 0), (-100, 100)]        # block centres given over to parks
# Landmark lots: nothing else is built in them (forecourt, building, props beside).
RESERVED = LM.reserved_rects()


def free(x0, z0, x1, z1):
    return not any(x0 < b[2] and x1 > b[0] and z0 < b[3] and z1 > b[1] for b in RESERVED)


class Builder:
    def __init__(self):
        self.rng = random.Random(7)
        self.items = []

    def place(self, kind, x, z, yaw):
        """A building of `kind` whose front faces yaw, centred at (x, z), if its lot is free."""
        w, h, d, _ = P.KINDS[kind]
        sx, sz = (w, d) if yaw in (0, 180) else (d, w)
        if not free(x - sx / 2 - 1, z - sz / 2 - 1, x + sx / 2 + 1, z + sz / 2 + 1):
            return False
        o = {"template": "City/Buildings/" + kind, "name": "building %d" % (len(self.items) + 1),
             "position": r([x, h / 2, z]), "rotation": [0, yaw, 0],
             "overrides": {"MeshRenderer": {"color": self.rng.choice(PALETTE)}}}
        self.items.append(o)
        return True

    def row(self, kinds, start, end, lateral_of, along_axis, yaw, front):
        """Buildings side by side from `start` to `end` along one axis, fronts `front` metres
        from the road's centre line (lateral_of(depth) gives their centre across)."""
        s = start
        while True:
            kind = self.rng.choice(kinds)
            w, h, d, _ = P.KINDS[kind]
            if s + w > end:
                break
            c = s + w / 2
            lat = lateral_of(d)
            x, z = (c, lat) if along_axis == "x" else (lat, c)
            self.place(kind, x, z, yaw)
            s += w + self.rng.choice([1.5, 2.5, 4])


FRONT = L.BLOCK_EDGE + 1.5   # building fronts from the road's centre line: 6.5 m from the lane


def blocks(b):
    town = ["Shop", "House", "Townhouse", "Apartment", "Terrace", "Office"]
    for x0, x1 in zip(L.AVENUES_X, L.AVENUES_X[1:]):
        for z0, z1 in zip(L.STREETS_Z, L.STREETS_Z[1:]):
            if ((x0 + x1) // 2, (z0 + z1) // 2) in PARKS:
                continue
            # South and north sides run the whole block; west and east sides fit between them.
            b.row(town, x0 + FRONT, x1 - FRONT, lambda d, z0=z0: z0 + FRONT + d / 2, "x", 180, FRONT)
            b.row(town, x0 + FRONT, x1 - FRONT, lambda d, z1=z1: z1 - FRONT - d / 2, "x", 0, FRONT)
            b.row(town, z0 + FRONT + 17, z1 - FRONT - 17, lambda d, x0=x0: x0 + FRONT + d / 2, "z", 270, FRONT)
            b.row(town, z0 + FRONT + 17, z1 - FRONT - 17, lambda d, x1=x1: x1 - FRONT - d / 2, "z", 90, FRONT)
            # Behind them, houses round a courtyard of gardens.
            homes = ["House", "Villa", "Townhouse"]
            b.row(homes, x0 + 30, x1 - 30, lambda d, z0=z0: z0 + 30 + d / 2, "x", 0, 30)
            b.row(homes, x0 + 30, x1 - 30, lambda d, z1=z1: z1 - 30 - d / 2, "x", 180, 30)
    # Outside the ring: houses and villas facing it, then the countryside.
    out = ["House", "Villa", "Shop", "Townhouse"]
    lo, hi = L.AVENUES_X[0], L.AVENUES_X[-1]
    b.row(out, lo - 30, hi + 30, lambda d: L.STREETS_Z[0] - FRONT - d / 2, "x", 0, FRONT)
    b.row(out, lo - 30, hi + 30, lambda d: L.STREETS_Z[-1] + FRONT + d / 2, "x", 180, FRONT)
    b.row(out, L.STREETS_Z[0] + 0, L.STREETS_Z[-1] - 0, lambda d: lo - FRONT - d / 2, "z", 90, FRONT)
    b.row(out, L.STREETS_Z[0] + 0, L.STREETS_Z[-1] - 0, lambda d: hi + FRONT + d / 2, "z", 270, FRONT)
    # Farms and a few far houses on the way to the hills.
    for i in range(26):
        a = 2 * math.pi * i / 26 + b.rng.uniform(-0.08, 0.08)
        dist = b.rng.uniform(235, 330)
        yaw = b.rng.choice([0, 90, 180, 270])
        b.place(b.rng.choice(["House", "Villa", "Terrace"]), round(dist * math.cos(a), 1),
                round(dist * math.sin(a), 1), yaw)


def trees_and_parks():
    rng = random.Random(11)
    kids = []

    def tree(x, z, kind=None):
        kids.append({"template": kind or rng.choice(["City/Tree", "City/Tree", "City/Pine"]),
                     "name": "Tree %d" % (len(kids) + 1), "position": r([x, 0, z]),
                     "rotation": [0, rng.randrange(0, 360, 15), 0],
                     "scale": r([rng.uniform(0.85, 1.25)] * 3)})

    parks = [LM.town_square(), LM.pond_park()]
    # Trees round the parks' edges.
    for cx, cz in PARKS:
        e = 50 - FRONT - 3
        for t in range(-4, 5):
            for x, z in ((cx + t * e / 4.5, cz - e), (cx + t * e / 4.5, cz + e), (cx - e, cz + t * e / 4.5),
                         (cx + e, cz + t * e / 4.5)):
                tree(x, z, "City/Tree")
    # Back gardens inside the built blocks.
    for x0, x1 in zip(L.AVENUES_X, L.AVENUES_X[1:]):
        for z0, z1 in zip(L.STREETS_Z, L.STREETS_Z[1:]):
            if ((x0 + x1) // 2, (z0 + z1) // 2) in PARKS:
                continue
            for _ in range(6):
                x, z = rng.uniform(x0 + 32, x1 - 32), rng.uniform(z0 + 32, z1 - 32)
                if free(x - 2, z - 2, x + 2, z + 2):
                    tree(x, z)
    # Countryside: scattered trees and woods out to the hills.
    lo, hi = L.AVENUES_X[0] - 40, L.AVENUES_X[-1] + 40
    while len(kids) < 420:
        x, z = rng.uniform(-420, 420), rng.uniform(-420, 420)
        if lo < x < hi and lo < z < hi:
            continue
        if not free(x - 3, z - 3, x + 3, z + 3):
            continue
        tree(x, z)
    hills = []
    for i in range(14):
        a = 2 * math.pi * i / 14 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(470, 540)
        s = [rng.uniform(180, 280), rng.uniform(36, 70), rng.uniform(120, 200)]
        hills.append(mesh("Hill %d" % (i + 1), [d * math.cos(a), -s[1] * 0.15, d * math.sin(a)], "Sphere", s,
                          [0.3, 0.5, 0.27, 1], rot=[0, math.degrees(-a), 0]))
    return group("Parks", parks), group("Trees", kids), group("Hills", hills)


def ground():
    return {"name": "Ground", "components": [
        {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [1400, 1, 1400]}},
        {"type": "MeshRenderer", "fields": {"material": "CityGrass", "textureScale": [140, 140]}},
        {"type": "MeshCollider", "fields": {"planeSize": [1400, 1400], "planeDivisions": 8}}]}


def town():
    roads, slabs, lamps = streets()
    b = Builder()
    blocks(b)
    parks, trees, hills = trees_and_parks()
    kids = [ground(), roads, group("Junctions", [junction_group(j) for j in junctions()]), slabs, lamps,
            group("Buildings", b.items), LM.landmarks(), parks, trees, hills, traffic()]
    return {"template": "City/" + ROOT, "object": group(ROOT, kids)}


def test_scene():
    start, yaw = L.LEVELS[1]["start"]
    objects = [
        sun((50, -35, 0), ambient=(0.45, 0.47, 0.52, 1)),
        {"name": "Main Camera", "tag": "MainCamera", "position": r([start[0], 6, start[2] - 12]),
         "rotation": [18, yaw, 0], "components": [
             {"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 900,
                                           "background": [0.66, 0.8, 0.93, 1]}},
             {"type": "AudioListener"},
             {"type": "CamSmoothFollowScript", "fields": {"distance": 11, "height": 4.5, "target": "Limousine"}}]},
        {"template": "City/Town", "name": "Town"},
        {"template": "Prefabs/Limousine", "name": "Limousine", "position": r([start[0], 0.2, start[2]]),
         "rotation": [0, yaw, 0]},
        skidmarks(),
        {"name": "Start", "components": [{"type": "StartCalls", "fields": {
            "calls": [{"target": "Limousine", "op": "EnableSounds"}]}}]},
        driver_input(),
        button_sound(),
    ]
    return {"scene": "TestTown", "objects": objects}


if __name__ == "__main__":
    for t in P.pieces() + LM.templates() + [node_template()]:
        write_json("templates/" + t["template"] + ".json", t)
    write_json("templates/City/Town.json", town())
    write_json("scenes/TestTown.json", test_scene())
