"""The town's plan, shared by the scripts that write the city (make_city.py) and the level scene
(make_level.py): where the streets run, where each landmark's forecourt and spot lie, and where
each level starts. Change the plan here and run both scripts again.

Frames: left-handed, y up, z forward (north); yaw 0 heads north (+z), 90 east (+x), 180 south,
270 west. Traffic keeps to the right: the right of heading (fx, fz) is (fz, -fx)."""

# Avenues run north-south at these x; streets run east-west at these z. The outermost ones
# close the grid into a ring, so every lane leads somewhere.
AVENUES_X = [-150, -50, 50, 150]
STREETS_Z = [-150, -50, 50, 150]
HALF_ROAD = 4.0          # two lanes of 4 m
LANE = 2.0               # lane centre from the road's centre line
PAVEMENT = 3.0           # kerb (at HALF_ROAD) to the back of the pavement
BLOCK_EDGE = HALF_ROAD + PAVEMENT   # where a block's lots begin, from the road's centre line
SIGNALLED = [(-50, -50), (50, -50), (-50, 50), (50, 50)]   # crossings with a ring of lights

# A forecourt: a paved apron flush with the road, between the pavement and a landmark's front,
# FORECOURT_DEPTH deep and FORECOURT_LENGTH long along the street; the spot lies in it,
# SPOT_OFFSET from the road's centre line, lined up with the street.
FORECOURT_DEPTH = 15.0
FORECOURT_LENGTH = 30.0
SPOT_OFFSET = 13.0
SPOT_SIZE = (3.6, 8.0)    # width, length of a spot's marking and trigger (the car is 1.9 x 6.4)
LANDMARK_SETBACK = BLOCK_EDGE + FORECOURT_DEPTH   # a landmark's front, from the road's centre line

# Each landmark: the road it faces ("avenue" x or "street" z), where along that road its
# forecourt is centred, the side of the road it is on (+1: the larger x or z), and the heading
# of a car that drives along the near lane past it (the spot's yaw).
LANDMARKS = {
    "Car Wash":         {"road": ("avenue", 50),   "at": 20,  "side": +1, "yaw": 0},
    "Tyre Shop":        {"road": ("avenue", 50),   "at": 100, "side": +1, "yaw": 0},
    "Gas Station":      {"road": ("street", -150), "at": 100, "side": -1, "yaw": 90},
    "Decoration Shop":  {"road": ("street", 150),  "at": 80,  "side": +1, "yaw": 270},
    "Bride's House":    {"road": ("avenue", -50),  "at": 100, "side": +1, "yaw": 0},
    "Marriage Hall":    {"road": ("street", 150),  "at": 0,   "side": -1, "yaw": 90},
    "Bridal Boutique":  {"road": ("avenue", -150), "at": 0,   "side": -1, "yaw": 180},
    "Beauty Salon":     {"road": ("street", -50),  "at": -100, "side": -1, "yaw": 90},
    "Groom's House":    {"road": ("street", -150), "at": 0,   "side": +1, "yaw": 270},
    "Reception Venue":  {"road": ("avenue", 150),  "at": -100, "side": +1, "yaw": 0},
}


def _check_sides():
    # A spot lies on the right of the lane that passes it, so it can be driven into.
    import math
    for name, m in LANDMARKS.items():
        fx, fz = round(math.sin(math.radians(m["yaw"]))), round(math.cos(math.radians(m["yaw"])))
        rx, rz = fz, -fx
        right = rx if m["road"][0] == "avenue" else rz
        assert right == m["side"], name + ": the spot is not on the right of its lane"


_check_sides()


def spot_pose(landmark):
    """World position [x, 0, z] and yaw of a landmark's spot."""
    m = LANDMARKS[landmark]
    kind, c = m["road"]
    off = c + m["side"] * SPOT_OFFSET
    pos = [off, 0.0, float(m["at"])] if kind == "avenue" else [float(m["at"]), 0.0, off]
    return pos, m["yaw"]


def lane_point(kind, c, along, heading_yaw, offset=LANE):
    """The centre of the lane of road (kind, c) that heads `heading_yaw`, at `along` metres
    (`offset` metres right of the road's centre line: LANE for the lane itself)."""
    import math
    fx, fz = round(math.sin(math.radians(heading_yaw))), round(math.cos(math.radians(heading_yaw)))
    rx, rz = fz, -fx
    if kind == "avenue":
        return [c + offset * rx, 0.0, float(along)]
    return [float(along), 0.0, c + offset * rz]


# A level's car starts parked at the kerb of its lane, out of the traffic's way (traffic cars
# are put on the lanes when the level starts, and one put where the car stands would hold it).
KERB_START = HALF_ROAD + 1.5

# Where each level's car starts (position at the kerb of its lane, yaw) and where its story goes: the
# landmark whose spot ends the level, and for the story levels (5 to 10) the pick-up on the way.
# The wedding day in order: the bride from her house, the dress from the boutique, the bride from
# the beauty salon, the groom from his house, the couple from the hall, and the reception.
LEVELS = {
    1: {"start": (lane_point("avenue", 50, -38, 0, KERB_START), 0), "park": "Car Wash"},
    2: {"start": (lane_point("street", -50, -30, 90, KERB_START), 90), "park": "Tyre Shop"},
    3: {"start": (lane_point("street", -50, 5, 90, KERB_START), 90), "park": "Gas Station"},
    4: {"start": (lane_point("avenue", 150, -20, 0, KERB_START), 0), "park": "Decoration Shop"},
    5: {"start": (lane_point("avenue", -150, -120, 0, KERB_START), 0), "pick": "Bride's House",
        "park": "Marriage Hall"},
    6: {"start": (lane_point("avenue", -150, 30, 180, KERB_START), 180), "pick": "Bridal Boutique",
        "park": "Bride's House"},
    7: {"start": (lane_point("avenue", -150, 20, 180, KERB_START), 180), "pick": "Beauty Salon",
        "park": "Marriage Hall"},
    8: {"start": (lane_point("street", -150, 110, 270, KERB_START), 270), "pick": "Groom's House",
        "park": "Marriage Hall"},
    9: {"start": (lane_point("avenue", -50, 60, 0, KERB_START), 0), "pick": "Marriage Hall",
        "park": "Groom's House"},
    10: {"start": (lane_point("street", -150, 110, 270, KERB_START), 270), "pick": "Groom's House",
         "park": "Reception Venue"},
}
