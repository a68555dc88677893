#!/usr/bin/env python3
"""Writes the traffic templates (assets/templates/Traffic/: Saloon, Van, Taxi, Bus and
TrafficLight; the cars show their models from assets/models/) and assets/scenes/TestJunction.json: two double-lane roads crossing, a ring of four
lights, a decider on every approach, turning loops at the road ends, the spawner and the parked
limousine. Run it again after changing this file; the written files are checked in.

Frames: left-handed, y up, z forward; yaw 90 heads along +x. Traffic keeps to the right."""
import math
from asset_files import write_json  # noqa: E402
from scene_parts import button_sound, driver_input, skidmarks, sun  # noqa: E402

# ----------------------------------------------------------------- small builders


def r(v):
    """Rounds numbers (and lists of them) so the files stay readable."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    return round(v, 3) if isinstance(v, float) else v


def mesh(name, pos, shape, size, color=None, material=None, rot=None, extra=None, radius=None):
    fields = {"shape": shape, "size": r(size)}
    if radius is not None:
        fields["radius"] = radius
    look = {}
    if color is not None:
        look["color"] = r(color)
    if material:
        look["material"] = material
    o = {"name": name, "position": r(pos), "components": [
        {"type": "MeshFilter", "fields": fields},
        {"type": "MeshRenderer", "fields": look}] + (extra or [])}
    if rot:
        o["rotation"] = r(rot)
    return o


def group(name, children, pos=None, rot=None, active=True, tag=None, components=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos:
        o["position"] = r(pos)
    if rot:
        o["rotation"] = r(rot)
    if components:
        o["components"] = components
    o["children"] = children
    return o


def box_collider(center, size, trigger=False):
    f = {"center": r(center), "size": r(size)}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


# ----------------------------------------------------------------- traffic cars

SENSOR_LENGTH = 2.5
BUS_LENGTH = 10.0    # the longest traffic car
# One speed for every type: a faster car would keep closing on a slower one ahead and go by
# fits and starts at the tip of its sensor behind it.
SPEED = 7
# The wheel models' radii (scripts/assets/models/wheels.py): each template's wheels stand at
# their radius above the car's origin, so the tyres touch the road the car drives on.
WHEEL_RADIUS = {"models/wheel_car.glb": 0.33, "models/wheel_van.glb": 0.36, "models/wheel_bus.glb": 0.45}


def model(name, file, rot=None):
    """An object showing a glTF model: its root nodes become the object's children."""
    o = {"name": name, "components": [{"type": "Model", "fields": {"file": file}}]}
    if rot:
        o["rotation"] = rot
    return o


def wheel(name, pos, file):
    # The wheel object itself is unturned, so spinning it about its right axis rolls the tyre.
    # The wheel model is a right-hand wheel (its face toward +x); a left one is the same model
    # turned round about y, so that its face looks outward too.
    return group(name, [model("Wheel", file, None if pos[0] > 0 else [0, 180, 0])], pos=pos)


def traffic_car(name, length, width, height, speed, turn, body_file, wheel_file, wheel_x, wheel_z):
    """A traffic car: kinematic body, solid "Body" box showing the body model, the "Car Front
    Collider" sensor at the nose and four spinning wheels showing the wheel model."""
    half = length / 2
    radius = WHEEL_RADIUS[wheel_file]
    wheels = []
    for side, sx in (("L", -1), ("R", 1)):
        for end, z in (("F", wheel_z[0]), ("R", wheel_z[1])):
            wheels.append(wheel("Wheel " + end + side, [sx * wheel_x, radius, z], wheel_file))
    wheel_paths = [name + "/" + w["name"] for w in wheels]
    body = group("Body", [model("Shell", body_file)], tag="Vehicle", components=[
        box_collider([0, 0.15 + (height - 0.15) / 2, 0], [width, height - 0.15, length])])
    # The sensor is the car's front collider: lights look for it by name, other cars' sensors
    # ignore it. It carries no "Vehicle" tag, so that nodes see the car's body arrive.
    sensor = {"name": "Car Front Collider", "position": r([0, 0.8, half + 0.05]), "components": [
        box_collider([0, 0, SENSOR_LENGTH / 2], [width - 0.2, 1.0, SENSOR_LENGTH], trigger=True),
        {"type": "VehicleColliderScript"}]}
    root = {"name": name, "tag": "Vehicle", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1200, "isKinematic": True, "useGravity": False}},
        {"type": "TrafficVehicleScript", "fields": {"moveSpeed": speed, "rotationSpeed": turn,
                                                     "wheels": wheel_paths}}],
        "children": [body, sensor] + wheels}
    return {"template": "Traffic/" + name, "object": root}


def saloon():
    return traffic_car("Saloon", 4.4, 1.8, 1.42, SPEED, 3, "models/saloon.glb", "models/wheel_car.glb",
                       0.78, [1.35, -1.35])


def taxi():
    return traffic_car("Taxi", 4.4, 1.8, 1.56, SPEED, 3, "models/taxi.glb", "models/wheel_car.glb",
                       0.78, [1.35, -1.35])


def van():
    return traffic_car("Van", 5.0, 2.0, 2.25, SPEED, 2.8, "models/van.glb", "models/wheel_van.glb",
                       0.88, [1.65, -1.6])


def bus():
    return traffic_car("Bus", BUS_LENGTH, 2.5, 3.0, SPEED, 2.8, "models/bus.glb", "models/wheel_bus.glb",
                       1.13, [3.4, -3.1])


# ----------------------------------------------------------------- traffic light

def traffic_light():
    """Root at the stop line over the lane's centre, facing the traffic (+z = the way cars
    go); pole and head on the kerb to the right. The trigger sits 2.5 m past the line, so a car
    whose sensor touches it stands with its nose at the line."""
    head = [2.7, 3.2, 0.2]
    dy = 0.42
    face = head[2] - 0.19
    dim = {"red": [0.28, 0.06, 0.05, 1], "amber": [0.3, 0.2, 0.04, 1], "green": [0.04, 0.22, 0.08, 1]}
    lit = {"red": "TrafficLampRed", "amber": "TrafficLampAmber", "green": "TrafficLampGreen"}
    at = {"red": head[1] + dy, "amber": head[1], "green": head[1] - dy}

    def bulb(name, colour, scale, material=None):
        return mesh(name, [head[0], at[colour], face - (0.02 if material else 0)], "Sphere",
                    [scale, scale, scale * 0.6], None if material else dim[colour], material=material)

    def lamp(name, colours):
        return group(name, [bulb("Lit " + c.capitalize(), c, 0.3, lit[c]) for c in colours], active=False)

    lamps = group("Lamps", [
        lamp("State 1 Red", ["red"]),
        lamp("State 2 Red Amber", ["red", "amber"]),
        lamp("State 3 Green", ["green"]),
        lamp("State 4 Amber", ["amber"]),
    ])
    root = {"name": "TrafficLight", "components": [
        {"type": "TrafficLightScript", "fields": {
            "lights": ["TrafficLight/Lamps/" + n for n in
                       ("State 1 Red", "State 2 Red Amber", "State 3 Green", "State 4 Amber")],
            "signalDuration": 8}},
        box_collider([0, 1, SENSOR_LENGTH + 0.5], [2, 2, 1], trigger=True)],
        "children": [
            mesh("Pole", [head[0], 1.7, head[2]], "Cylinder", [0.16, 3.4, 0.16], [0.2, 0.21, 0.22, 1],
                 extra=[box_collider([0, 0, 0], [0.2, 3.4, 0.2])]),
            mesh("Head", head, "RoundedBox", [0.46, 1.34, 0.34], [0.08, 0.09, 0.09, 1], radius=0.06),
            mesh("Visor", [head[0], head[1] + 0.7, head[2] - 0.12], "Box", [0.5, 0.04, 0.36], [0.08, 0.09, 0.09, 1]),
            bulb("Bulb Red", "red", 0.28),
            bulb("Bulb Amber", "amber", 0.28),
            bulb("Bulb Green", "green", 0.28),
            mesh("Stop Line", [0, 0.02, 0], "Box", [3.6, 0.02, 0.4], [0.95, 0.95, 0.95, 1]),
            lamps,
        ]}
    return {"template": "Traffic/TrafficLight", "object": root}


# ----------------------------------------------------------------- the junction

HALF_ROAD = 4.0      # road half-width: two lanes of 4 m
LANE = 2.0           # lane centre from the road's centre line
ROAD_END = 44.0      # last straight node, metres from the junction centre
LOOP_CENTRE = 66.0   # turning loop beyond each end
LOOP_RADIUS = 12.0
STOP_LINE = 12.0     # from the junction centre; the light trigger lies 2.5 m past it
# The last node before an approach's decider, metres from the junction centre. The spawner may
# start a car on it (centred on the node): even a bus must stand behind the stop line there, or
# its nose sticks out where cars turning left from the next approach sweep past.
LAST_STOP = STOP_LINE + BUS_LENGTH / 2
# A node's trigger is a gate across the lane: thin along the way (local x, since the node is
# turned right of it) so that cars are inside it for a short time only. The two nodes of a link
# made by touch are boxes, so that they overlap.
GATE = [1, 2, 4.5]
LINK_BOX = [3.5, 2, 3.5]

# heading name → unit vector; right of heading f is (f.z, 0, −f.x)
HEADINGS = {"East": (1, 0), "North": (0, 1), "West": (-1, 0), "South": (0, -1)}
RIGHT_OF = {"East": "South", "South": "West", "West": "North", "North": "East"}
LEFT_OF = {v: k for k, v in RIGHT_OF.items()}


def at(heading, s, lateral):
    """World point s metres along `heading` from the centre, `lateral` to its right."""
    fx, fz = HEADINGS[heading]
    rx, rz = fz, -fx
    return [s * fx + lateral * rx, 0, s * fz + lateral * rz]


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


def node(name, pos, heading_yaw, tag="Traffic Node", extra=None):
    # A car spawned here faces 90 degrees left of the node, so the node is turned right of
    # the way traffic goes. The flat disc is the editor marker the spawner hides.
    comps = [box_collider([0, 1, 0], GATE, trigger=True),
             {"type": "TrafficPathNode", "fields": extra or {}}]
    o = {"name": name, "tag": tag, "position": r(pos), "rotation": r([0, (heading_yaw + 90) % 360, 0]),
         "components": comps, "children": [
             mesh("Marker", [0, 0.05, 0], "Cylinder", [1.2, 0.04, 1.2],
                  [1, 0.85, 0.2, 1] if tag == "Traffic Node" else [0.3, 0.7, 1, 1])]}
    return o


def lane(name, points, base):
    """A path: nodes at `points`, each linked to the next (the last one left to the scene).
    `base` is the path's object path, for the links."""
    nodes = []
    for i, p in enumerate(points):
        # The way through a node: halfway between the way in and the way out.
        way = [0.0, 0.0]
        for a, b in ((points[i - 1] if i > 0 else None, p), (p, points[i + 1] if i + 1 < len(points) else None)):
            if a and b:
                d = math.hypot(b[0] - a[0], b[2] - a[2])
                way = [way[0] + (b[0] - a[0]) / d, way[1] + (b[2] - a[2]) / d]
        nodes.append(node("Node %d" % i, p, yaw_of(way[0], way[1])))
    for i in range(len(nodes) - 1):
        nodes[i]["components"][1]["fields"]["m_connectedNode"] = base + "/" + name + "/" + nodes[i + 1]["name"]
    return group(name, nodes), nodes


def take_mouth(lane_group, nodes, name):
    """Takes a lane's first node, at the mouth of the junction it leaves, out of the lane and
    names it `name`. The spawner starts a car on any node of a lane but its last; one started in
    a junction's mouth would stand in the way of the cars that turn there, so the mouths belong
    to the junction (under "Junction Nodes") and not to a lane. Returns the node."""
    first = nodes[0]
    kids = lane_group["children"]
    kids.remove(first)
    if nodes is not kids:
        nodes.remove(first)
    first["name"] = name
    return first


def junction_scene():
    base = "Traffic/Path Nodes/Double Lane"
    roads = {}
    approaches, exits = {}, {}
    mouths = []
    for h in HEADINGS:
        road = "Road " + ("East West" if h in ("East", "West") else "North South")
        roads.setdefault(road, [])
        rb = base + "/" + road
        # Approach: from the road end, where the other way comes back round its loop, to the
        # decider at the junction mouth.
        pts = [at(h, s, LANE) for s in (-ROAD_END, -33, -22, -LAST_STOP)] + [at(h, -5, LANE)]
        g, nodes = lane("Approach " + h, pts, rb)
        nodes[0]["components"][0]["fields"]["size"] = LINK_BOX
        nodes[-1]["name"] = "Decider Node"
        nodes[-2]["components"][1]["fields"]["m_connectedNode"] = rb + "/Approach " + h + "/Decider Node"
        approaches[h] = (g, nodes, rb)
        # Exit: from the junction mouth (a node of the junction's own) to the road end and round
        # the turning loop beyond it; its last node links by touch to the first node of the other
        # way's approach.
        pts = [at(h, s, LANE) for s in (4.5, 16, 28, ROAD_END)]
        for deg in (60, 120, 180, 240, 300):
            a = math.radians(deg)
            pts.append(at(h, LOOP_CENTRE - LOOP_RADIUS * math.cos(a), LOOP_RADIUS * math.sin(a)))
        pts.append(at(h, ROAD_END + 2.5, -LANE - 1))
        g, nodes = lane("Exit " + h, pts, rb)
        nodes[-1]["components"][0]["fields"]["size"] = LINK_BOX
        nodes[-1]["tag"] = "Straight Path Node"
        nodes[-1]["components"].append({"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}})
        mouths.append(take_mouth(g, nodes, "Exit " + h))
        exits[h] = (g, nodes, rb)
        roads[road] += [approaches[h][0], exits[h][0]]
    # Deciders: straight on, right or left, into the mouth of each exit.
    for h, (g, nodes, rb) in approaches.items():
        choices = ["Traffic/Junction Nodes/Exit " + to for to in (h, RIGHT_OF[h], LEFT_OF[h])]
        nodes[-1]["components"][1]["fields"]["m_possibleNodes"] = choices

    path_nodes = group("Path Nodes", [
        group("Single Lane", []),
        group("Double Lane", [group(name, lanes) for name, lanes in roads.items()]),
    ], tag="Path Nodes")
    spawner = {"name": "Spawner", "components": [{"type": "TrafficVehicleSpawner", "fields": {
        "isDoubleLane": True,
        "vehiclesArray": ["Traffic/Saloon", "Traffic/Van", "Traffic/Taxi", "Traffic/Bus"]}}]}
    traffic = group("Traffic", [path_nodes, group("Junction Nodes", mouths), spawner])

    # The ring: one light per approach, in the order the junction serves them.
    lights = []
    for h in ("East", "North", "West", "South"):
        fx, fz = HEADINGS[h]
        lights.append({"template": "Traffic/TrafficLight", "name": "Light " + h,
                       "position": r(at(h, -STOP_LINE, LANE)), "rotation": [0, r(yaw_of(fx, fz)), 0],
                       "overrides": {"TrafficLightScript": {"signalDuration": 12}}})
    junction = group("Junction", lights)

    objects = [
        sun((48, -35, 0)),
        {"name": "Main Camera", "tag": "MainCamera", "position": [-30, 36, -30], "rotation": [40, 45, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 600,
                                                      "background": [0.62, 0.78, 0.92, 1]}},
                        {"type": "AudioListener"}]},
        {"name": "Ground", "components": [
            {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [300, 1, 300]}},
            {"type": "MeshRenderer", "fields": {"material": "JunctionGrass", "textureScale": [30, 30]}},
            {"type": "MeshCollider", "fields": {"planeSize": [300, 300], "planeDivisions": 4}}]},
        scenery(),
        traffic,
        junction,
        {"template": "Prefabs/Limousine", "name": "Limousine", "position": [11, 0.2, -30]},
        skidmarks(),
        driver_input(),
        button_sound(),
    ]
    return {"scene": "TestJunction", "objects": objects}


def scenery():
    span = LOOP_CENTRE * 2
    parts = [
        mesh("Road East West", [0, 0.01, 0], "Plane", [2 * HALF_ROAD, 1, span], material="JunctionRoad",
             rot=[0, 90, 0], extra=[]),
        mesh("Road North South", [0, 0.011, 0], "Plane", [2 * HALF_ROAD, 1, span], material="JunctionRoad"),
        mesh("Crossing", [0, 0.03, 0], "Plane", [2 * HALF_ROAD, 1, 2 * HALF_ROAD], material="JunctionAsphalt"),
    ]
    # The road planes' texture repeats every 8 m along the road.
    for p in parts[:2]:
        p["components"][1]["fields"]["textureScale"] = [1, span / 8]
    for h in HEADINGS:
        c = at(h, LOOP_CENTRE, 0)
        d = 2 * (LOOP_RADIUS + HALF_ROAD / 2 + 0.5)
        parts.append(mesh("Loop " + h, [c[0], 0.008, c[2]], "Cylinder", [d, 0.01, d], material="JunctionAsphalt"))
    # A few buildings in each corner, set back from the kerbs (centre x, centre z, width, height,
    # depth in the first quadrant; mirrored into the others).
    palette = [[0.86, 0.8, 0.7, 1], [0.75, 0.8, 0.86, 1], [0.9, 0.72, 0.62, 1], [0.8, 0.84, 0.74, 1]]
    blocks = [(20, 20, 12, 14, 10), (38, 19, 10, 10, 18), (19, 38, 10, 9, 12), (52, 21, 9, 8, 8)]
    n = 0
    for sx in (-1, 1):
        for sz in (-1, 1):
            for (x, z, w, hgt, dpt) in blocks:
                if sx < 0 and sz < 0 and x < 30 and z < 30:
                    continue  # keep the camera's view of the crossing clear
                n += 1
                parts.append(mesh("Building %d" % n, [sx * x, hgt / 2, sz * z], "Box", [w, hgt, dpt],
                                  palette[n % 4], material="JunctionBuilding",
                                  extra=[box_collider([0, 0, 0], [w, hgt, dpt])]))
    # Trees along the roads.
    for h in HEADINGS:
        for s in (20, 32, 44):
            for side in (-1, 1):
                p = at(h, s + 6, side * (HALF_ROAD + 3))
                parts.append(group("Tree %d" % (len(parts) + 1), [
                    mesh("Trunk", [0, 1.2, 0], "Cylinder", [0.35, 2.4, 0.35], [0.42, 0.3, 0.2, 1]),
                    mesh("Crown", [0, 3.2, 0], "Sphere", [2.6, 2.6, 2.6], [0.25, 0.52, 0.24, 1]),
                ], pos=p))
    return group("Scenery", parts)


if __name__ == "__main__":
    for make in (saloon, van, taxi, bus):
        t = make()
        write_json("templates/" + t["template"] + ".json", t)
    write_json("templates/Traffic/TrafficLight.json", traffic_light())
    write_json("scenes/TestJunction.json", junction_scene())
