"""The town's repeated pieces, each a template under assets/templates/City/: the road segment,
the crossing square, the zebra, pavement slabs, street lamps, trees, benches and the kinds of
building. make_city.py instances them; city_landmarks.py builds the landmarks from the
same helpers.

A building template's root is the building itself: its box mesh (the facade with windows), its
BoxCollider and the "Vehicle" tag, so that an instance only needs a name ("building 12"), a pose
with y at half its height, and perhaps a colour override. Local +z is its front (the street)."""
import make_test_junction as tj

mesh, group, box_collider, r = tj.mesh, tj.group, tj.box_collider, tj.r

HALF_ROAD = 4.0
ROAD_LENGTH = 92.0        # between two crossing squares (the grid is 100 m)
KERB_HEIGHT = 0.15        # the pavements are raised by this much (to the eye only)
WHITE = [0.95, 0.95, 0.93, 1]
GLASS = [0.32, 0.42, 0.52, 1]
DARK = [0.2, 0.2, 0.22, 1]
WOOD = [0.45, 0.3, 0.18, 1]
TRUNK = [0.42, 0.3, 0.2, 1]
LEAF = [0.27, 0.5, 0.22, 1]


def road():
    # Lane markings come with the texture: edge lines and a dashed centre line, one dash every
    # 8 m, so the texture repeats ROAD_LENGTH / 8 times along the road.
    root = mesh("Road", [0, 0.01, 0], "Plane", [2 * HALF_ROAD, 1, ROAD_LENGTH], material="CityRoad")
    root["components"][1]["fields"]["textureScale"] = [1, ROAD_LENGTH / 8]
    return {"template": "City/Road", "object": root}


def crossing():
    root = mesh("Crossing", [0, 0.011, 0], "Plane", [2 * HALF_ROAD, 1, 2 * HALF_ROAD], material="CityAsphalt")
    return {"template": "City/Crossing", "object": root}


def zebra():
    """Stripes along the way cars go (local z), across the whole road (local x), 3 m deep."""
    stripes = []
    n = 8
    for i in range(n):
        x = -HALF_ROAD + 0.5 + i * (2 * HALF_ROAD - 1) / (n - 1)
        stripes.append(mesh("Stripe %d" % (i + 1), [x, 0.02, 0], "Plane", [0.5, 1, 3], WHITE, material="CityPaint"))
    return {"template": "City/Zebra", "object": group("Zebra", stripes)}


def slab():
    """A pavement slab; instances set its size ([width, KERB_HEIGHT, length]) by an override."""
    root = mesh("Pavement", [0, KERB_HEIGHT / 2, 0], "Box", [3, KERB_HEIGHT, 10], material="CityPavement")
    return {"template": "City/Pavement", "object": root}


def apron():
    """A flush paved apron (forecourts, drive-ins); instances set its size by an override."""
    root = mesh("Apron", [0, 0.012, 0], "Plane", [10, 1, 10], material="CityApron")
    return {"template": "City/Apron", "object": root}


def lamp_post():
    """A street lamp on the pavement: the arm reaches over the road along local +z."""
    root = {"name": "Lamp Post", "components": [box_collider([0, 2.5, 0], [0.25, 5, 0.25])], "children": [
        mesh("Foot", [0, 0.3, 0], "Cylinder", [0.34, 0.6, 0.34], DARK),
        mesh("Pole", [0, 2.6, 0], "Cylinder", [0.16, 5.2, 0.16], DARK),
        mesh("Arm", [0, 5.15, 0.7], "Box", [0.1, 0.1, 1.5], DARK),
        mesh("Head", [0, 5.05, 1.4], "RoundedBox", [0.34, 0.18, 0.7], DARK, radius=0.06),
        mesh("Glow", [0, 4.95, 1.4], "Box", [0.26, 0.04, 0.56], material="CityLampGlow"),
    ]}
    return {"template": "City/LampPost", "object": root}


def tree():
    root = group("Tree", [
        mesh("Trunk", [0, 1.3, 0], "Cylinder", [0.4, 2.6, 0.4], TRUNK),
        mesh("Crown", [0, 3.7, 0], "Sphere", [3.4, 3.2, 3.4], LEAF, extra=[]),
        mesh("Crown Top", [0.3, 4.9, -0.2], "Sphere", [2.2, 2.0, 2.2], [0.3, 0.56, 0.25, 1]),
    ])
    return {"template": "City/Tree", "object": root}


def pine():
    root = group("Pine", [
        mesh("Trunk", [0, 1.0, 0], "Cylinder", [0.35, 2.0, 0.35], TRUNK),
        mesh("Lower", [0, 3.0, 0], "Sphere", [3.0, 3.6, 3.0], [0.16, 0.38, 0.2, 1], extra=[]),
        mesh("Upper", [0, 5.2, 0], "Sphere", [1.9, 3.0, 1.9], [0.18, 0.42, 0.22, 1]),
    ])
    return {"template": "City/Pine", "object": root}


def bush():
    return {"template": "City/Bush", "object": mesh("Bush", [0, 0.5, 0], "Sphere", [1.6, 1.1, 1.6],
                                                    [0.3, 0.52, 0.24, 1])}


def bench():
    root = group("Bench", [
        mesh("Seat", [0, 0.45, 0], "Box", [1.8, 0.08, 0.5], WOOD),
        mesh("Back", [0, 0.75, -0.22], "Box", [1.8, 0.4, 0.06], WOOD),
        mesh("Leg L", [-0.75, 0.22, 0], "Box", [0.08, 0.44, 0.45], DARK),
        mesh("Leg R", [0.75, 0.22, 0], "Box", [0.08, 0.44, 0.45], DARK),
    ])
    return {"template": "City/Bench", "object": root}


# ----------------------------------------------------------------- buildings
# name: footprint width (along the street), height, depth; roof kind; storey height for the
# window texture (4 x 4 windows each repeat).
KINDS = {
    "Shop":      (12, 7, 10, "flat"),
    "House":     (10, 6, 9, "gable"),
    "Townhouse": (8, 10, 10, "gable"),
    "Apartment": (18, 15, 14, "flat"),
    "Office":    (14, 24, 14, "flat"),
    "Terrace":   (22, 9, 10, "flat"),
    "Villa":     (14, 7, 12, "gable"),
}


def gable(w, h, d, colour):
    # Two slopes meeting over the middle, running along the width; the gables are left open
    # to the sky, which a chase camera never sees from below.
    import math
    pitch = 32
    half = d / 2 + 0.4
    run = half / math.cos(math.radians(pitch))
    rise = half * math.tan(math.radians(pitch))
    y = h / 2 + rise / 2
    return [
        mesh("Roof Front", [0, y, half / 2], "Box", [w + 0.6, 0.2, run], colour, rot=[pitch, 0, 0]),
        mesh("Roof Back", [0, y, -half / 2], "Box", [w + 0.6, 0.2, run], colour, rot=[-pitch, 0, 0]),
        mesh("Gable L", [-w / 2 + 0.01, h / 2 + rise / 2 - 0.05, 0], "Box", [0.02, rise * 0.9, d * 0.6],
             [0.85, 0.8, 0.72, 1]),
        mesh("Gable R", [w / 2 - 0.01, h / 2 + rise / 2 - 0.05, 0], "Box", [0.02, rise * 0.9, d * 0.6],
             [0.85, 0.8, 0.72, 1]),
    ]


def flat(w, h, d, colour):
    return [
        mesh("Roof", [0, h / 2 + 0.05, 0], "Box", [w - 0.3, 0.1, d - 0.3], colour),
        mesh("Parapet", [0, h / 2 + 0.25, 0], "Box", [w + 0.2, 0.5, d + 0.2], [0.78, 0.76, 0.72, 1],
             material="CityParapet"),
    ]


def building(kind):
    w, h, d, roof = KINDS[kind]
    roof_colour = [0.62, 0.28, 0.2, 1] if roof == "gable" else [0.34, 0.34, 0.36, 1]
    children = (gable if roof == "gable" else flat)(w, h, d, roof_colour)
    # A door on the street side, and for shops an awning and a shop window.
    children.append(mesh("Door", [0, -h / 2 + 1.1, d / 2 + 0.03], "Box", [1.2, 2.2, 0.06], WOOD))
    if kind in ("Shop", "Terrace"):
        children.append(mesh("Awning", [0, -h / 2 + 3.0, d / 2 + 0.7], "Box", [w * 0.8, 0.12, 1.4],
                             [0.8, 0.25, 0.3, 1], rot=[-12, 0, 0]))
        children.append(mesh("Shop Window", [w * 0.25, -h / 2 + 1.5, d / 2 + 0.02], "Box",
                             [w * 0.3, 1.8, 0.04], GLASS))
    root = {"name": "building", "tag": "Vehicle", "components": [
        {"type": "MeshFilter", "fields": {"shape": "Box", "size": [w, h, d]}},
        {"type": "MeshRenderer", "fields": {"material": "CityFacade",
                                            "textureScale": r([w / 12.0, h / 12.0])}},
        box_collider([0, 0, 0], [w, h, d])], "children": children}
    return {"template": "City/Buildings/" + kind, "object": root}


def pieces():
    """Every template of this file."""
    out = [road(), crossing(), zebra(), slab(), apron(), lamp_post(), tree(), pine(), bush(), bench()]
    out += [building(k) for k in KINDS]
    return out
