"""The town's ten landmarks (templates City/Landmarks/<name>) and its two parks, for make_city.py.

A landmark's own frame: the origin on the centre line of the road it faces, at the middle of its
forecourt; local x runs along the road, +z away from it. The forecourt is a flush apron from the
kerb (z = HALF_ROAD) to the landmark's front (z = LANDMARK_SETBACK), FORECOURT_LENGTH long; the
level's spot lies in it, so nothing there has a collider. The landmark's building stands behind
it, named "... building", tagged "Vehicle", with a BoxCollider; each has a big coloured sign
board and its own props."""
import math

import city_layout as L
import make_test_junction as tj

mesh, group, box_collider, r = tj.mesh, tj.group, tj.box_collider, tj.r
FRONT = L.LANDMARK_SETBACK
HALF = L.FORECOURT_LENGTH / 2
LOT_HALF = HALF + 8      # props may stand beside the forecourt, out to here along the road
LOT_DEPTH = 34           # from the landmark's front back
WHITE = [0.96, 0.96, 0.94, 1]
DARK = [0.18, 0.18, 0.2, 1]
GLASS = [0.36, 0.48, 0.6, 1]
WOOD = [0.5, 0.33, 0.2, 1]


def yaw_of(m):
    kind, _ = m["road"]
    if kind == "avenue":
        return 90 if m["side"] > 0 else 270
    return 0 if m["side"] > 0 else 180


def origin(m):
    kind, c = m["road"]
    return [float(c), 0.0, float(m["at"])] if kind == "avenue" else [float(m["at"]), 0.0, float(c)]


def to_world(m, x, z):
    o, a = origin(m), math.radians(yaw_of(m))
    return [o[0] + x * math.cos(a) + z * math.sin(a), o[2] - x * math.sin(a) + z * math.cos(a)]


def reserved_rects():
    """World rectangles (x0, z0, x1, z1) of the landmark lots, kept free of other buildings."""
    out = []
    for m in L.LANDMARKS.values():
        pts = [to_world(m, x, z) for x in (-LOT_HALF, LOT_HALF) for z in (L.HALF_ROAD, FRONT + LOT_DEPTH)]
        out.append((min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)))
    return out


# ----------------------------------------------------------------- shared parts


def building(name, w, h, d, colour, material="CityFacade", tex=None, x=0.0, z_front=FRONT, kids=None):
    """A landmark's building: w along the road, h high, d deep, front at z_front."""
    tex = tex or [w / 12.0, h / 12.0]
    fields = {"material": material, "textureScale": r(tex)}
    if colour:
        fields["color"] = r(colour)
    return {"name": name + " building", "tag": "Vehicle", "position": r([x, h / 2, z_front + d / 2]),
            "components": [{"type": "MeshFilter", "fields": {"shape": "Box", "size": r([w, h, d])}},
                           {"type": "MeshRenderer", "fields": fields},
                           box_collider([0, 0, 0], [w, h, d])],
            "children": kids or []}


def sign(colour, w=12, h=2.6, y=6, z=FRONT - 0.25, x=0.0, text_colour=WHITE):
    """A big sign board on the front, with a light band where lettering would go."""
    return group("Sign", [
        mesh("Board", [0, 0, 0], "RoundedBox", [w, h, 0.4], colour, radius=0.15),
        mesh("Band", [0, 0, -0.21], "Box", [w * 0.78, h * 0.34, 0.02], text_colour),
        mesh("Frame", [0, -h / 2 - 0.08, 0], "Box", [w + 0.2, 0.16, 0.5], DARK),
    ], pos=[x, y, z])


def pylon(colour, x=-(HALF + 3), z=FRONT - 12):
    """A tall sign on a post beside the forecourt, seen from down the street."""
    return group("Pylon", [
        mesh("Post", [0, 3.2, 0], "Cylinder", [0.35, 6.4, 0.35], DARK),
        mesh("Board", [0, 6.6, 0], "RoundedBox", [0.5, 2.6, 3.6], colour, radius=0.12),
        mesh("Band", [0.26, 6.6, 0], "Box", [0.02, 0.9, 2.8], WHITE),
        mesh("Band 2", [-0.26, 6.6, 0], "Box", [0.02, 0.9, 2.8], WHITE),
    ], pos=[x, 0, z])


def forecourt(material="CityApron", colour=None):
    o = mesh("Forecourt", [0, 0.012, (L.HALF_ROAD + FRONT) / 2], "Plane",
             [L.FORECOURT_LENGTH, 1, FRONT - L.HALF_ROAD], colour, material=material)
    o["components"][1]["fields"]["textureScale"] = [5, 3]
    return o


def door(x=0.0, w=1.6, h=2.4, colour=WOOD, z=FRONT, name="Door"):
    return mesh(name, [x, h / 2, z - 0.04], "Box", [w, h, 0.08], colour)


def window(x, y, w, h, z=FRONT, name="Window"):
    return mesh(name, [x, y, z - 0.03], "Box", [w, h, 0.06], GLASS)


def gable_roof(w, d, h, colour, z0=FRONT, pitch=30, name="Roof"):
    half = d / 2 + 0.4
    run = half / math.cos(math.radians(pitch))
    rise = half * math.tan(math.radians(pitch))
    zc = z0 + d / 2
    return [mesh(name + " Front", [0, h + rise / 2, zc - half / 2], "Box", [w + 0.8, 0.22, run], colour, rot=[-pitch, 0, 0]),
            mesh(name + " Back", [0, h + rise / 2, zc + half / 2], "Box", [w + 0.8, 0.22, run], colour, rot=[pitch, 0, 0]),
            mesh(name + " Gable", [0, h + rise / 2 - 0.1, zc], "Box", [w - 0.1, rise * 0.9, d * 0.55], WHITE)]


def stack(name, x, z, n=5):
    kids = [mesh("Tyre %d" % i, [0, 0.16 + 0.3 * i, 0], "Cylinder", [1.2, 0.28, 1.2], [0.07, 0.07, 0.08, 1]) for i in range(n)]
    kids.append(mesh("Rim", [0, 0.3 * n + 0.01, 0], "Cylinder", [0.6, 0.02, 0.6], [0.6, 0.6, 0.62, 1]))
    return group(name, kids, pos=[x, 0, z])


def balloons(name, x, z, colours):
    kids = [mesh("Weight", [0, 0.15, 0], "Box", [0.3, 0.3, 0.3], DARK)]
    for i, c in enumerate(colours):
        a = 2 * math.pi * i / len(colours)
        bx, bz, by = 0.45 * math.cos(a), 0.45 * math.sin(a), 3.0 + 0.35 * (i % 2)
        kids.append(mesh("String %d" % i, [bx / 2, by / 2, bz / 2], "Cylinder", [0.02, by, 0.02], WHITE))
        kids.append(mesh("Balloon %d" % i, [bx, by, bz], "Sphere", [0.6, 0.75, 0.6], c))
    return group(name, kids, pos=[x, 0, z])


def planter(name, x, z, colours, w=2.4):
    kids = [mesh("Box", [0, 0.35, 0], "Box", [w, 0.7, 0.9], WOOD)]
    for i, c in enumerate(colours):
        kids.append(mesh("Flowers %d" % i, [-w / 2 + (i + 0.5) * w / len(colours), 0.85, 0], "Sphere",
                         [w / len(colours), 0.5, 0.7], c))
    return group(name, kids, pos=[x, 0, z])


PINK, ROSE, GOLD = [0.98, 0.7, 0.78, 1], [0.86, 0.3, 0.45, 1], [0.93, 0.74, 0.3, 1]
FLOWERS = [[0.95, 0.3, 0.4, 1], [0.98, 0.85, 0.3, 1], [0.95, 0.55, 0.75, 1], [0.98, 0.98, 0.95, 1]]


# ----------------------------------------------------------------- the ten landmarks


def car_wash():
    blue, foam = [0.15, 0.45, 0.85, 1], [0.55, 0.8, 1.0, 1]
    bay = building("Car Wash", 20, 6, 14, [0.88, 0.93, 0.98, 1], tex=[1.5, 0.5])
    # The arch stands over the spot, brushes hanging at its sides: the car drives through.
    zc = L.SPOT_OFFSET
    arch = group("Wash Arch", [
        mesh("Post L", [0, 2.0, -2.9], "Box", [0.4, 4.0, 0.4], blue),
        mesh("Post R", [0, 2.0, 2.9], "Box", [0.4, 4.0, 0.4], blue),
        mesh("Beam", [0, 4.1, 0], "Box", [0.8, 0.5, 6.2], blue),
        mesh("Brush Top", [0, 3.55, 0], "Cylinder", [0.55, 4.6, 0.55], foam, rot=[90, 0, 0]),
        mesh("Brush L", [0, 1.9, -2.35], "Cylinder", [0.6, 3.2, 0.6], foam),
        mesh("Brush R", [0, 1.9, 2.35], "Cylinder", [0.6, 3.2, 0.6], foam),
        mesh("Lamp", [0.42, 4.1, 0], "Box", [0.04, 0.25, 4.0], material="TrafficLampGreen"),
    ], pos=[0, 0, zc])
    wet = mesh("Wet Floor", [0, 0.016, zc], "Plane", [10, 1, 5], [0.45, 0.6, 0.75, 1], material="CityApron")
    return [forecourt(), wet, arch, bay, sign(blue, w=14, y=6.8),
            door(-5, 6, 4.2, DARK, name="Bay Door"), door(5, 6, 4.2, DARK, name="Bay Door 2"),
            pylon(blue)]


def tyre_shop():
    orange = [0.95, 0.5, 0.1, 1]
    shed = building("Tyre Shop", 24, 7, 16, [0.82, 0.82, 0.84, 1], tex=[2, 0.6])
    kids = [forecourt(), shed, sign(orange, w=16, y=7.8), pylon(orange)]
    for i, x in enumerate((-8, 0, 8)):
        kids.append(door(x, 5, 4.5, [0.55, 0.57, 0.6, 1], name="Garage Door %d" % (i + 1)))
    for i, (x, z) in enumerate([(-18, 10), (-18, 13), (-20, 16), (18, 10), (19.5, 13), (18, 16), (-21, 20), (21, 20)]):
        kids.append(stack("Tyre Stack %d" % (i + 1), x, z, 4 + i % 3))
    return kids


def gas_station():
    red, yellow = [0.85, 0.12, 0.1, 1], [1.0, 0.82, 0.15, 1]
    shop = building("Gas Station", 16, 5, 12, [0.95, 0.95, 0.93, 1], tex=[1.3, 0.4], x=0)
    canopy_y = 5.4
    posts = [mesh("Canopy Post %d" % (i + 1), [x, canopy_y / 2, z], "Box", [0.35, canopy_y, 0.35], WHITE)
             for i, (x, z) in enumerate([(-12, 8.5), (12, 8.5), (-12, 19.5), (12, 19.5)])]
    canopy = group("Canopy", posts + [
        mesh("Roof", [0, canopy_y + 0.35, 14], "Box", [28, 0.7, 13], WHITE),
        mesh("Fascia", [0, canopy_y + 0.35, 7.45], "Box", [28.1, 0.72, 0.06], red),
        mesh("Fascia Stripe", [0, canopy_y + 0.1, 7.4], "Box", [28.1, 0.16, 0.06], yellow),
        mesh("Underlight", [0, canopy_y - 0.02, 14], "Box", [24, 0.04, 9], material="CityLampGlow"),
    ])
    pumps = []
    for i, x in enumerate((-9.5, 9.5)):
        pumps.append(group("Pump Island %d" % (i + 1), [
            mesh("Island", [0, 0.08, 0], "Box", [1.4, 0.16, 5], [0.7, 0.7, 0.7, 1]),
            mesh("Pump A", [0, 1.0, -1.2], "RoundedBox", [0.8, 1.8, 0.6], red, radius=0.08),
            mesh("Pump B", [0, 1.0, 1.2], "RoundedBox", [0.8, 1.8, 0.6], red, radius=0.08),
            mesh("Screen A", [0.41, 1.4, -1.2], "Box", [0.02, 0.35, 0.4], GLASS),
            mesh("Screen B", [0.41, 1.4, 1.2], "Box", [0.02, 0.35, 0.4], GLASS),
        ], pos=[x, 0, L.SPOT_OFFSET]))
    return [forecourt(), canopy, shop, sign(red, w=10, y=4.2), pylon(red)] + pumps + [
        window(-4.5, 2.0, 5, 2.2), door(3, 1.6, 2.3, GLASS)]


def decoration_shop():
    teal, awning = [0.2, 0.65, 0.65, 1], [0.95, 0.45, 0.6, 1]
    shop = building("Decoration Shop", 18, 8, 14, [0.98, 0.93, 0.85, 1], tex=[1.5, 0.66])
    kids = [forecourt(), shop, sign(teal, w=13, y=6.6), pylon(teal),
            mesh("Awning", [0, 3.6, FRONT - 1.0], "Box", [16, 0.14, 2.2], awning, rot=[-14, 0, 0]),
            window(-5, 1.8, 6, 2.4), window(5, 1.8, 6, 2.4), door(0, 1.8, 2.5, WOOD)]
    kids += [planter("Flowers %d" % (i + 1), x, FRONT - 1.0, FLOWERS, 2.6) for i, x in enumerate((-8, 8))]
    for i, (x, z) in enumerate([(-18, 9), (-19, 15), (18, 9), (19, 15), (-17, 20), (17, 20)]):
        kids.append(balloons("Balloons %d" % (i + 1), x, z, [PINK, GOLD, [0.5, 0.75, 0.98, 1], WHITE, ROSE]))
    kids += [planter("Flower Stand %d" % (i + 1), x, 19, FLOWERS[::-1], 2) for i, x in enumerate((-21, 21))]
    return kids


def house(name, colour, roof_colour, door_colour, w=14, d=12, h=6):
    body = building(name, w, h, d, colour, tex=[w / 10, h / 6], z_front=FRONT + 8)
    kids = [body] + gable_roof(w, d, h, roof_colour, z0=FRONT + 8)
    kids += [door(0, 1.5, 2.4, door_colour, z=FRONT + 8, name="Door"),
             window(-4, 3.5, 2.2, 1.6, z=FRONT + 8), window(4, 3.5, 2.2, 1.6, z=FRONT + 8),
             window(-4, 1.5, 2.2, 1.4, z=FRONT + 8), window(4, 1.5, 2.2, 1.4, z=FRONT + 8)]
    return kids


def brides_house():
    kids = [forecourt()] + house("Bride's House", [0.99, 0.88, 0.9, 1], [0.75, 0.32, 0.38, 1], [0.98, 0.98, 0.98, 1])
    # The garden between the forecourt and the house: lawn, a path to the door, flower beds, a
    # white picket fence and an arch of roses at the gate.
    kids += [mesh("Lawn", [0, 0.02, FRONT + 4], "Plane", [26, 1, 8], [0.45, 0.75, 0.38, 1], material="CityGrass"),
             mesh("Path", [0, 0.03, FRONT + 4], "Plane", [1.8, 1, 8], [0.85, 0.8, 0.72, 1])]
    for side in (-1, 1):
        kids.append(mesh("Fence %d" % (side + 2), [side * 7.5, 0.5, FRONT + 0.3], "Box", [12, 1, 0.1], WHITE))
        kids.append(planter("Bed %d" % (side + 2), side * 6, FRONT + 3, FLOWERS, 5))
        kids.append({"template": "City/Bush", "name": "Bush %d" % (side + 2), "position": r([side * 11, 0, FRONT + 5])})
    kids.append(group("Rose Arch", [
        mesh("Post L", [-1.2, 1.2, 0], "Box", [0.15, 2.4, 0.15], WHITE),
        mesh("Post R", [1.2, 1.2, 0], "Box", [0.15, 2.4, 0.15], WHITE),
        mesh("Roses", [0, 2.5, 0], "Cylinder", [2.8, 0.4, 0.5], [0.9, 0.35, 0.5, 1], rot=[90, 0, 0]),
    ], pos=[0, 0, FRONT + 0.3]))
    kids += [sign(ROSE, w=8, h=1.6, y=2.4, z=FRONT + 0.1, x=-10), pylon(ROSE)]
    return kids


def grooms_house():
    kids = [forecourt()] + house("Groom's House", [0.82, 0.88, 0.97, 1], [0.25, 0.3, 0.42, 1], [0.2, 0.3, 0.55, 1], w=16)
    kids += [mesh("Lawn", [0, 0.02, FRONT + 4], "Plane", [26, 1, 8], [0.45, 0.72, 0.38, 1], material="CityGrass"),
             mesh("Driveway", [-5, 0.03, FRONT + 4], "Plane", [4, 1, 8], [0.6, 0.6, 0.6, 1], material="CityApron"),
             mesh("Garage", [-11, 1.6, FRONT + 12], "Box", [6, 3.2, 8], [0.75, 0.8, 0.88, 1],
                  extra=[box_collider([0, 0, 0], [6, 3.2, 8])]),
             sign([0.2, 0.35, 0.75, 1], w=8, h=1.6, y=2.4, z=FRONT + 0.1, x=10), pylon([0.2, 0.35, 0.75, 1])]
    kids[-3]["name"] = "Garage building"
    kids[-3]["tag"] = "Vehicle"
    for side in (-1, 1):
        kids.append({"template": "City/Bush", "name": "Hedge %d" % (side + 2), "position": r([side * 9, 0, FRONT + 1.2]),
                     "scale": [3, 0.8, 0.6]})
    return kids


def bridal_boutique():
    lilac = [0.72, 0.55, 0.85, 1]
    shop = building("Bridal Boutique", 20, 9, 14, [0.99, 0.96, 0.97, 1], tex=[1.6, 0.75])
    kids = [forecourt(), shop, sign(lilac, w=14, y=7.4), pylon(lilac),
            window(-5.5, 2.2, 7, 3.4, name="Display L"), window(5.5, 2.2, 7, 3.4, name="Display R"),
            door(0, 2, 2.8, [0.9, 0.85, 0.95, 1]),
            mesh("Canopy", [0, 4.3, FRONT - 1.2], "Box", [18, 0.12, 2.4], lilac, rot=[-10, 0, 0])]
    # Gowns in the windows: a white dress (a capsule skirt) and a head, on stands.
    for i, x in enumerate((-7.5, -3.5, 3.5, 7.5)):
        kids.append(group("Gown %d" % (i + 1), [
            mesh("Skirt", [0, 0.9, 0], "Capsule", [1.0, 1.8, 1.0], WHITE),
            mesh("Bodice", [0, 1.9, 0], "Capsule", [0.5, 0.8, 0.4], WHITE),
            mesh("Head", [0, 2.5, 0], "Sphere", [0.3, 0.35, 0.3], [0.9, 0.8, 0.72, 1]),
        ], pos=[x, 0.3, FRONT - 0.7]))
    return kids


def beauty_salon():
    magenta = [0.85, 0.25, 0.6, 1]
    shop = building("Beauty Salon", 16, 7, 13, [0.95, 0.8, 0.88, 1], tex=[1.3, 0.6])
    kids = [forecourt(), shop, sign(magenta, w=12, y=5.9), pylon(magenta),
            window(-4, 2.0, 5, 2.6), window(4.5, 2.0, 4, 2.6), door(0.2, 1.6, 2.5, [0.95, 0.95, 0.95, 1])]
    for i in range(8):   # a striped awning
        c = magenta if i % 2 == 0 else WHITE
        kids.append(mesh("Awning %d" % (i + 1), [-7 + i * 2 + 1, 3.5, FRONT - 0.9], "Box", [2, 0.12, 1.8], c,
                         rot=[-15, 0, 0]))
    kids += [planter("Pots %d" % (i + 1), x, FRONT - 0.8, [PINK, ROSE], 1.4) for i, x in enumerate((-8.2, 8.2))]
    return kids


def marriage_hall():
    gold = [0.9, 0.72, 0.3, 1]
    w, h, d = 30, 10, 22
    hall = building("Marriage Hall", w, h, d, WHITE, material="CityStone", tex=[3, 1], z_front=FRONT + 4)
    kids = [forecourt(), hall,
            mesh("Steps", [0, 0.3, FRONT + 2.5], "Box", [20, 0.6, 3], [0.9, 0.9, 0.88, 1]),
            mesh("Portico Roof", [0, 8.3, FRONT + 1.8], "Box", [22, 0.8, 5.2], WHITE),
            mesh("Pediment L", [-5.6, 9.4, FRONT + 1.8], "Box", [11.6, 0.5, 5.4], WHITE, rot=[0, 0, 14]),
            mesh("Pediment R", [5.6, 9.4, FRONT + 1.8], "Box", [11.6, 0.5, 5.4], WHITE, rot=[0, 0, -14]),
            mesh("Tympanum", [0, 9.3, FRONT - 0.3], "Box", [14, 1.1, 0.3], [0.92, 0.9, 0.85, 1]),
            mesh("Carpet", [0, 0.02, (FRONT + L.HALF_ROAD + 4) / 2 + 6], "Plane", [2.6, 1, FRONT - 6], [0.75, 0.08, 0.12, 1]),
            door(0, 3, 4.5, [0.55, 0.35, 0.2, 1], z=FRONT + 4),
            sign(gold, w=16, h=2.2, y=12.4, z=FRONT + 3.8, text_colour=[0.98, 0.96, 0.9, 1]), pylon(gold)]
    for i in range(8):
        kids.append(mesh("Column %d" % (i + 1), [-9.8 + i * 2.8, 4.2, FRONT + 0.6], "Cylinder", [0.8, 7.6, 0.8], WHITE))
    return kids


def reception_venue():
    green = [0.25, 0.6, 0.35, 1]
    hall = building("Reception Venue", 26, 9, 18, [0.93, 0.9, 0.84, 1], tex=[2.2, 0.75], x=4)
    kids = [forecourt(), hall, sign(green, w=16, y=7.6, x=4), pylon(green),
            mesh("Glass Front", [4, 3.2, FRONT - 0.04], "Box", [18, 5, 0.08], GLASS), door(4, 2.4, 3, DARK)]
    # A white marquee beside the hall, strung with lights.
    kids.append(group("Marquee", [
        mesh("Tent", [0, 1.6, 0], "Box", [8, 3.2, 10], WHITE),
        mesh("Roof L", [-2.1, 3.9, 0], "Box", [4.6, 0.15, 10.4], WHITE, rot=[0, 0, 28]),
        mesh("Roof R", [2.1, 3.9, 0], "Box", [4.6, 0.15, 10.4], WHITE, rot=[0, 0, -28]),
        mesh("Pennant", [0, 5.2, 0], "Cylinder", [0.08, 1.4, 0.08], GOLD),
    ], pos=[-14, 0, FRONT + 8]))
    for i in range(12):
        kids.append(mesh("Bulb %d" % (i + 1), [-15.5 + i * 2.8, 4.6 - 0.4 * math.sin(i * 0.9), FRONT - 1.5],
                         "Sphere", [0.25, 0.25, 0.25], material="CityLampGlow"))
    return kids


BUILDERS = {
    "Car Wash": car_wash, "Tyre Shop": tyre_shop, "Gas Station": gas_station,
    "Decoration Shop": decoration_shop, "Bride's House": brides_house, "Marriage Hall": marriage_hall,
    "Bridal Boutique": bridal_boutique, "Beauty Salon": beauty_salon, "Groom's House": grooms_house,
    "Reception Venue": reception_venue,
}


def template_name(name):
    return "City/Landmarks/" + name.replace("'", "").replace(" ", "")


def templates():
    return [{"template": template_name(n), "object": group(n, BUILDERS[n]())} for n in L.LANDMARKS]


def landmarks():
    kids = []
    for n, m in L.LANDMARKS.items():
        o = origin(m)
        kids.append({"template": template_name(n), "name": n, "position": r(o), "rotation": [0, yaw_of(m), 0]})
    return group("Landmarks", kids)


# ----------------------------------------------------------------- parks


def town_square():
    """The centre block: lawns, paths crossing to a fountain, benches, flower beds."""
    e = 50 - L.BLOCK_EDGE
    water = [0.35, 0.6, 0.85, 1]
    kids = [mesh("Lawn", [0, 0.02, 0], "Plane", [2 * e, 1, 2 * e], [0.9, 1.0, 0.85, 1], material="CityGrass"),
            mesh("Path NS", [0, 0.03, 0], "Plane", [4, 1, 2 * e], [0.86, 0.82, 0.74, 1], material="CityApron"),
            mesh("Path EW", [0, 0.03, 0], "Plane", [2 * e, 1, 4], [0.86, 0.82, 0.74, 1], material="CityApron"),
            mesh("Plaza", [0, 0.035, 0], "Cylinder", [22, 0.01, 22], [0.86, 0.82, 0.74, 1], material="CityApron"),
            group("Fountain", [
                mesh("Basin", [0, 0.35, 0], "Cylinder", [11, 0.7, 11], [0.85, 0.84, 0.8, 1],
                     extra=[box_collider([0, 0, 0], [8, 0.7, 8])]),
                mesh("Water", [0, 0.62, 0], "Cylinder", [10.2, 0.1, 10.2], water, material="CityWater"),
                mesh("Column", [0, 1.6, 0], "Cylinder", [0.9, 2.6, 0.9], [0.85, 0.84, 0.8, 1]),
                mesh("Bowl", [0, 2.9, 0], "Cylinder", [3.2, 0.35, 3.2], [0.85, 0.84, 0.8, 1]),
                mesh("Spout", [0, 3.6, 0], "Sphere", [0.9, 1.6, 0.9], [0.75, 0.88, 0.98, 0.7]),
                mesh("Jet", [0, 4.6, 0], "Sphere", [0.35, 1.4, 0.35], [0.85, 0.93, 1.0, 0.6]),
            ])]
    for i, (x, z, yaw) in enumerate([(8, 3.5, 180), (-8, 3.5, 180), (8, -3.5, 0), (-8, -3.5, 0),
                                     (3.5, 20, 90), (-3.5, -20, 270)]):
        kids.append({"template": "City/Bench", "name": "Bench %d" % (i + 1), "position": [x, 0, z], "rotation": [0, yaw, 0]})
    for i, (x, z) in enumerate([(15, 15), (-15, 15), (15, -15), (-15, -15)]):
        kids.append(mesh("Bed %d" % (i + 1), [x, 0.15, z], "Cylinder", [7, 0.3, 7], [0.9, 0.45, 0.55, 1]))
    return group("Town Square", kids, pos=[0, 0, 0])


def pond_park():
    e = 50 - L.BLOCK_EDGE
    kids = [mesh("Lawn", [0, 0.02, 0], "Plane", [2 * e, 1, 2 * e], [0.85, 1.0, 0.8, 1], material="CityGrass"),
            mesh("Shore", [4, 0.03, -3], "Cylinder", [38, 0.02, 28], [0.8, 0.75, 0.6, 1]),
            mesh("Pond", [4, 0.05, -3], "Cylinder", [34, 0.04, 24], [0.3, 0.55, 0.8, 1], material="CityWater"),
            mesh("Island", [8, 0.2, -1], "Sphere", [6, 0.8, 4], [0.4, 0.6, 0.3, 1]),
            mesh("Jetty", [-10, 0.25, -3], "Box", [8, 0.2, 2], [0.5, 0.35, 0.2, 1]),
            mesh("Path", [0, 0.03, 28], "Plane", [2 * e, 1, 3], [0.86, 0.82, 0.74, 1], material="CityApron"),
            mesh("Gazebo Roof", [-22, 3.6, 20], "Cylinder", [7, 1.2, 7], [0.7, 0.3, 0.25, 1]),
            mesh("Gazebo Floor", [-22, 0.2, 20], "Cylinder", [6, 0.4, 6], WHITE)]
    kids[-2]["components"][0]["fields"]["segments"] = 8
    for i in range(6):
        a = 2 * math.pi * i / 6
        kids.append(mesh("Gazebo Post %d" % (i + 1), [-22 + 2.7 * math.cos(a), 1.7, 20 + 2.7 * math.sin(a)],
                         "Cylinder", [0.2, 3.2, 0.2], WHITE))
    for i, (x, z) in enumerate([(-14, 28), (10, 28), (22, 20)]):
        kids.append({"template": "City/Bench", "name": "Bench %d" % (i + 1), "position": [x, 0, z - 1.5]})
    return group("Pond Park", kids, pos=[-100, 0, 100])
