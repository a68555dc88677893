"""The ten levels' own content under the level manager (make_level.py): the car's start, the
checkpoint chains, the pick-up and parking spots with their markings, icons and arrows, and the
story levels' figures and cameras. Every position comes from city_layout."""
import math

import city_layout as L

SPOT_W, SPOT_L = L.SPOT_SIZE
GATE_WIDTH = 2 * L.LANE         # posts on the centre line and the kerb of the player's lane
GATE_REACH = GATE_WIDTH + 1.0   # the trigger forgives a car a little off its lane

# The checkpoints of levels 1-4 on the route from the start to the spot: (road kind, road,
# distance along it, heading). Each lies on the right lane, clear of the crossings.
ROUTES = {
    # Level 1's last gate leaves the car room to swing into the car wash's forecourt.
    1: [("avenue", 50, -22, 0), ("avenue", 50, -6, 0)],
    2: [("street", -50, 5, 90), ("avenue", 50, 0, 0), ("avenue", 50, 72, 0)],
    3: [("street", -50, 30, 90), ("avenue", 50, -100, 180), ("street", -150, 70, 90)],
    4: [("avenue", 150, 0, 0), ("avenue", 150, 100, 0), ("street", 150, 120, 270)],
}


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz)) % 360


def look_at(eye, target):
    """Euler angles [pitch, yaw, 0] of a camera at `eye` looking at `target`."""
    dx, dy, dz = (target[i] - eye[i] for i in range(3))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 3), round(yaw_of(dx, dz), 3), 0]


def ahead(pos, yaw, forward, right=0.0, up=0.0):
    """The point `forward` metres ahead and `right` metres to the right of `pos` heading `yaw`."""
    fx, fz = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return [round(pos[0] + fx * forward + fz * right, 3), round(pos[1] + up, 3),
            round(pos[2] + fz * forward - fx * right, 3)]


def mesh(name, pos, size, color=None, material=None, shape="Box", rot=None, extra=None, children=None,
         active=True):
    r = {"material": material} if material else {"color": color}
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "fields": {"shape": shape, "size": size}},
        {"type": "MeshRenderer", "fields": r}] + (extra or [])}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def spawner(level):
    pos, yaw = L.LEVELS[level]["start"]
    return {"name": "Start", "position": [pos[0], 0.3, pos[2]], "rotation": [0, yaw, 0],
            "components": [{"type": "PlayerCarSpawnerScript"}]}


def on_lane_between_crossings(kind, road, along):
    """True when `along` metres down road (kind, road) is on the road and clear of the crossings."""
    roads = L.AVENUES_X if kind == "avenue" else L.STREETS_Z
    crossings = L.STREETS_Z if kind == "avenue" else L.AVENUES_X
    return road in roads and min(crossings) < along < max(crossings) and \
        all(abs(along - c) > L.BLOCK_EDGE for c in crossings)


def checkpoint(i, kind, road, along, heading):
    """A gate across the lane: a scrolling striped curtain between two posts. Its trigger waits
    disabled until the chain makes it the current one."""
    assert on_lane_between_crossings(kind, road, along), "checkpoint %d is off the streets" % i
    pos = L.lane_point(kind, road, along, heading)
    half = GATE_WIDTH / 2
    return {"name": "CheckPoint%d" % i, "position": pos, "rotation": [0, heading, 0], "components": [
        {"type": "BoxCollider", "enabled": False, "fields": {"isTrigger": True, "center": [0, 1.5, 0],
                                                             "size": [GATE_REACH, 3, 1.2]}},
        # The current gate swells and settles, calling the driver on.
        {"type": "Animator", "fields": {"clip": "Pulse", "parameter": "canAnimate", "speed": 1.2,
                                        "amplitude": 0.08}}],
        "children": [
            mesh("Curtain", [0, 1.45, 0], [GATE_WIDTH - 0.3, 2.5, 0.04], material="CheckpointIdle",
                 extra=[{"type": "CheckpointAnimScript", "fields": {"speed": 0.5}}]),
            mesh("PostLeft", [-half, 1.6, 0], [0.25, 3.2, 0.25], [0.96, 0.96, 0.96, 1], shape="Cylinder"),
            mesh("PostRight", [half, 1.6, 0], [0.25, 3.2, 0.25], [0.96, 0.96, 0.96, 1], shape="Cylinder"),
            mesh("Beam", [0, 3.15, 0], [GATE_WIDTH + 0.3, 0.3, 0.3], [0.85, 0.33, 0.45, 1]),
        ]}


def chain(gates):
    return {"name": "CheckPoints", "components": [
        {"type": "CheckPointsScript", "fields": {"green": "CheckpointGreen", "orange": "CheckpointOrange"}}],
        "children": [checkpoint(i + 1, *c) for i, c in enumerate(gates)]}


def arrow(name="Arrow", y=0.06):
    """A flat arrow on the ground pointing into the spot (along its local z)."""
    col = [1, 1, 1, 0.9]
    return {"name": name, "position": [0, y, -2.2], "children": [
        mesh("Shaft", [0, 0, -0.4], [0.35, 0.02, 1.6], col),
        mesh("HeadL", [-0.32, 0, 0.55], [0.3, 0.02, 1.0], col, rot=[0, 40, 0]),
        mesh("HeadR", [0.32, 0, 0.55], [0.3, 0.02, 1.0], col, rot=[0, -40, 0])]}


def marking_children():
    """The painted outline of a spot, in its own frame (z along the spot)."""
    line = [1, 0.85, 0.2, 1]
    w, l = SPOT_W, SPOT_L
    return [mesh("EdgeL", [-w / 2, 0.05, 0], [0.18, 0.02, l], line),
            mesh("EdgeR", [w / 2, 0.05, 0], [0.18, 0.02, l], line),
            mesh("EdgeFront", [0, 0.05, l / 2], [w + 0.18, 0.02, 0.18], line),
            mesh("EdgeBack", [0, 0.05, -l / 2], [w + 0.18, 0.02, 0.18], line)]


def destination_icon(name, color):
    """A floating marker high over the spot, seen from afar and on the minimap."""
    return {"name": name, "position": [0, 0, 0], "children": [
        mesh("Beacon", [0, 7, 0], [2.2, 2.2, 2.2], material=color, shape="Sphere"),
        # The pole starts well above a car's roof, so that a car parked in the spot stands under
        # it and, seen from the chase camera, clear of it.
        mesh("Pole", [0, 5.2, 0], [0.2, 3.6, 0.2], material=color, shape="Cylinder"),
        mesh("MapDot", [0, 55, 0], [9, 0.2, 9], material=color, shape="Cylinder")]}


def spot_trigger(name, component):
    return {"name": name, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0.6, 0],
                                           "size": [SPOT_W, 1.2, SPOT_L]}}, component]}


def parking_point(level_path, landmark, level_script=None, name="Parking Point"):
    """'Parking Point' at the landmark's spot: its trigger first, then the marking, the arrow and
    the destination icon."""
    pos, yaw = L.spot_pose(landmark)
    me = level_path + "/" + name
    fields = {"isDirectionEnabled": yaw != 0, "destinationIcon": me + "/DestinationIcon"}
    if level_script:
        fields["levelScript"] = level_script
    return {"name": name, "position": [pos[0], 0.0, pos[2]], "rotation": [0, yaw, 0], "components": [
        {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [SPOT_W, 1, SPOT_L]}},
        {"type": "MeshRenderer", "fields": {"material": "SpotFloor"}}],
        "children": [spot_trigger("Spot", {"type": "ParkingSpotColliderScript", "fields": fields})]
        + marking_children() + [arrow(), destination_icon("DestinationIcon", "SpotIcon")]}


def level_1_to_4(level):
    path = "Level Manager/Level%d" % level
    return {"name": "Level%d" % level, "active": False, "children": [
        spawner(level), chain(ROUTES[level]), parking_point(path, L.LEVELS[level]["park"])]}


def figure(name, file, active=False, pos=None):
    """A person shown by their model (assets/models/): body, head, hair, their own things, and
    the legs and arms the walk swings, which the model gives as this object's direct children."""
    # Figures face along their walk frame's local x, the way they walk (a model faces +z).
    o = {"name": name, "position": pos or [0, 0, 0], "rotation": [0, 90, 0], "components": [
        {"type": "Model", "fields": {"file": "models/" + file}},
        # "Play" from the story sets the figure walking: arms and legs swing, the body bobs.
        {"type": "Animator", "fields": {"clip": "Walk", "speed": 1.6, "amplitude": 24}}]}
    if not active:
        o["active"] = False
    return o


def bride(name, pos):
    """The bride: a white gown with its train, a veil and a bouquet of roses in her right hand."""
    return figure(name, "bride.glb", pos=pos)


def groom(name, pos):
    """The groom: a dark suit with a white shirt front and a rose buttonhole."""
    return figure(name, "groom.glb", pos=pos)


def walk_frame(name, start, toward, children):
    """A parent whose local +x runs from `start` toward `toward`, so that a figure tweened along
    local x walks that way."""
    dx, dz = toward[0] - start[0], toward[2] - start[2]
    psi = math.degrees(math.atan2(-dz, dx)) % 360
    return {"name": name, "position": [round(start[0], 3), 0.0, round(start[2], 3)],
            "rotation": [0, round(psi, 3), 0], "children": children}


def shop_assistant(name, pos):
    """The boutique's assistant in her pink uniform, carrying the bridal gown in its cover."""
    return figure(name, "assistant.glb", pos=pos)


def stylist(name, pos):
    """The salon's stylist in black, with her kit bag."""
    return figure(name, "stylist.glb", pos=pos)


def guest(name, pos, yaw, file, speed):
    """A guest waiting at the reception, bobbing on their toes with excitement (`speed` bobs a
    second, a little different for each, so that they do not bob as one)."""
    o = figure(name, file, active=True, pos=pos)
    o["rotation"] = [0, yaw, 0]
    o["components"] = [o["components"][0], {"type": "Animator", "fields": {
        "clip": "Bob", "speed": speed, "amplitude": 0.06, "playOnAwake": True}}]
    return o


def confetti(colour, seed_dir):
    """Confetti thrown over the couple as they walk in (it stays where it falls)."""
    return {"name": "Confetti", "position": [0, 2.8, 0], "components": [{"type": "ParticleEmitter", "fields": {
        "emitting": True, "rate": 28, "lifetime": 2.4, "startSize": 0.09, "endSize": 0.07,
        "startColor": colour, "endColor": colour[:3] + [0.0], "speed": 1.6, "direction": seed_dir,
        "spread": 0.9, "buoyancy": -1.6, "drag": 1.5, "maxParticles": 160, "texture": "circle"}}]}


def couple_with_confetti(name_bride, name_groom):
    b = bride(name_bride, [0, 0, 0.45])
    g = groom(name_groom, [0, 0, -0.45])
    b["children"] = [confetti([1, 0.55, 0.72, 1], [0.4, 1, 0])]
    g["children"] = [confetti([1, 0.9, 0.45, 1], [-0.4, 1, 0])]
    return [b, g]


def reception_guests(door, front):
    """Two rows of guests either side of the couple's way in, facing it."""
    # Three looks (lilac dress and hat, blue suit, green dress), laid out so that no guest stands
    # beside or across the way from one dressed the same.
    left = ["guest_a.glb", "guest_b.glb", "guest_c.glb"]
    right = ["guest_c.glb", "guest_a.glb", "guest_b.glb"]
    kids = []
    for i, x in enumerate((3.2, 4.8, 6.4)):
        kids.append(guest("Guest L%d" % (i + 1), [x, 0, 1.7], 180, left[i], 1.4 + 0.1 * i))
        kids.append(guest("Guest R%d" % (i + 1), [x + 0.6, 0, -1.7], 0, right[i], 1.45 + 0.1 * ((i + 1) % 3)))
    return walk_frame("Guests", door, front, kids)


# The story levels: who walks to the car at the pick-up ("bride" and "groom" are the story
# script's two walkers, whoever they are), the objective after it, the checkpoints on the way to
# the level's last spot, and who walks off there. Later levels cross more of the town.
STORIES = {
    5: {"pick": {"bride": ("Bride", bride)},
        "next": "Take the Bride to the Marriage Hall",
        "gates": [],
        "drop": {"parkingBride": ("Bride", bride), "parkingGroom": ("Groom", groom)}},
    6: {"pick": {"bride": ("Assistant", shop_assistant)},
        "next": "Take the Dress to the Bride's House",
        "gates": [("street", -50, -120, 90), ("avenue", -50, 20, 0)],
        "drop": {"parkingBride": ("Assistant", shop_assistant)}},
    7: {"pick": {"bride": ("Bride", bride), "groom": ("Stylist", stylist)},
        "next": "Take the Bride to the Marriage Hall",
        "gates": [("street", -50, -20, 90), ("avenue", 50, 0, 0), ("street", 50, 0, 270), ("avenue", -50, 125, 0)],
        "drop": {"parkingBride": ("Bride", bride), "parkingGroom": ("Stylist", stylist)}},
    8: {"pick": {"groom": ("Groom", groom)},
        "next": "Take the Groom to the Marriage Hall",
        "gates": [("street", -150, -100, 270), ("avenue", -150, -100, 0), ("avenue", -150, 100, 0),
                  ("street", 150, -100, 90)],
        "drop": {"parkingGroom": ("Groom", groom)}},
    9: {"pick": {"bride": ("Bride", bride), "groom": ("Groom", groom)},
        "next": "Take the Couple to the Groom's House",
        "gates": [("street", 150, 30, 90), ("avenue", 50, 100, 180), ("avenue", 50, -20, 180),
                  ("avenue", 50, -100, 180)],
        "drop": {"parkingBride": ("Bride", bride), "parkingGroom": ("Groom", groom)}},
    # The wedding day's last drive: a parade round the town to the reception, where the guests
    # wait and the couple walks in under confetti.
    10: {"pick": {"bride": ("Bride", bride), "groom": ("Groom", groom)},
         "next": "Parade the Couple through Town to the Reception",
         "gates": [("street", -150, -25, 270), ("avenue", -50, -100, 0), ("street", -50, 0, 90),
                   ("avenue", 50, -100, 180), ("street", -150, 100, 90)],
         "drop": "couple with confetti", "guests": True},
}

# The walkers' two places side by side along the car (the walk frame's local z).
SIDE_BY_SIDE = {"bride": 0.45, "groom": -0.45, "parkingBride": 0.45, "parkingGroom": -0.45}


def story_camera(name, eye, at):
    return {"name": name, "active": False, "position": eye, "rotation": look_at(eye, at),
            "components": [{"type": "Camera", "fields": {
                "fieldOfView": 55, "depth": 1, "background": [0.62, 0.78, 0.92, 1]}}]}


def story_level(n):
    """A chapter of the wedding day: drive to the pick-up spot, where the story's figures walk to
    the car, then on (through the checkpoints, if any) to the last spot and its final scene."""
    story = STORIES[n]
    path = "Level Manager/Level%d" % n
    pick_pos, pick_yaw = L.spot_pose(L.LEVELS[n]["pick"])
    drop_pos, drop_yaw = L.spot_pose(L.LEVELS[n]["park"])
    # The car stands in the spot; its right-hand rear door faces the landmark. The walkers come
    # along local x from the landmark's doorstep (-4.6) to the car door (1.3).
    door = ahead(pick_pos, pick_yaw, -0.3, 1.3)
    one = len(story["pick"]) == 1
    pick_walk = walk_frame("PickWalk", ahead(pick_pos, pick_yaw, -0.3, 2.6), door, [
        make(name, [-4.6, 0, 0 if one else SIDE_BY_SIDE[field]]) for field, (name, make) in story["pick"].items()])
    drop_door = ahead(drop_pos, drop_yaw, -0.3, 1.4)
    drop_front = ahead(drop_pos, drop_yaw, -0.3, 12)
    if story["drop"] == "couple with confetti":
        drop_fields = {"parkingBride": "Bride", "parkingGroom": "Groom"}
        walkers = couple_with_confetti("Bride", "Groom")
    else:
        one = len(story["drop"]) == 1
        drop_fields = {field: name for field, (name, _) in story["drop"].items()}
        walkers = [make(name, [0, 0, 0 if one else SIDE_BY_SIDE[field]])
                   for field, (name, make) in story["drop"].items()]
    drop_walk = walk_frame("DropWalk", drop_door, drop_front, walkers)

    pick_group = {"name": "PickUp", "position": [pick_pos[0], 0.0, pick_pos[2]], "rotation": [0, pick_yaw, 0],
                  "children": [
                      {"name": "Parking Point", "components": [
                          {"type": "MeshFilter", "fields": {"shape": "Plane", "size": [SPOT_W, 1, SPOT_L]}},
                          {"type": "MeshRenderer", "fields": {"material": "SpotFloor"}}],
                       "children": marking_children() + [arrow()]},
                      spot_trigger("PickSpot", {"type": "PickSpotColliderScript", "fields": {
                          "gameplayUI": "Canvas/GamePlay",
                          "parkingFiller": "Canvas/ParkingRing/ParkingFiller",
                          "parkingFillerBg": "Canvas/ParkingRing",
                          "isDirectionEnabled": pick_yaw != 0,
                          "caution": "Canvas/CautionTextImage",
                          "turnAround": "Canvas/TurnAroundTextImage",
                          "levelScript": path,
                          "destinationIcon": path + "/PickUp/DestinationIcon"}}),
                      destination_icon("DestinationIcon", "PickIcon")]}
    # Hidden until the pick-up scene ends; a chain here holds the last spot back until passed.
    drop_kids = [chain(story["gates"])] if story["gates"] else []
    drop_group = {"name": "DropOff", "children": drop_kids + [
        parking_point(path + "/DropOff", L.LEVELS[n]["park"], level_script=path)]}
    fields = {
        "spotCam": path + "/SpotCam",
        "sheet": "Canvas/StoryFlash",
        "carDoor": "Limousine/Door",
        "nextPickSpot": path + "/DropOff",
        "objDialog": "Canvas/ObjectiveDialog",
        "objText": story["next"],
        "parkingCamera": path + "/DropCam",
        "levelCompleteDialog": "Canvas/LevelCompleteDialog"}
    for field, (name, _) in story["pick"].items():
        fields[field] = path + "/PickWalk/" + name
    for field, name in drop_fields.items():
        fields[field] = path + "/DropWalk/" + name
    spot_cam = story_camera("SpotCam", ahead(pick_pos, pick_yaw, 7.5, 7.0, 3.2), [door[0], 1.2, door[2]])
    if story.get("guests"):
        # From behind the car, on the road side and above it: the couple's way in between the
        # guests' rows, and the venue's front with its door behind them.
        mid = ahead(drop_pos, drop_yaw, -0.3, 6.0)
        drop_cam = story_camera("DropCam", ahead(drop_pos, drop_yaw, -9, -5, 3.5), [mid[0], 1.2, mid[2]])
    else:
        drop_cam = story_camera("DropCam", ahead(drop_pos, drop_yaw, 9.0, 8.5, 3.6), [drop_door[0], 1.2, drop_door[2]])
    extras = [reception_guests(drop_door, drop_front)] if story.get("guests") else []
    return {"name": "Level%d" % n, "active": False, "components": [{"type": "LevelScript", "fields": fields}],
            "children": [spawner(n), pick_group, drop_group, pick_walk, drop_walk, spot_cam, drop_cam] + extras}


def levels():
    return [level_1_to_4(n) for n in (1, 2, 3, 4)] + [story_level(n) for n in range(5, 11)]
