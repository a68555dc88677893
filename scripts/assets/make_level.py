#!/usr/bin/env python3
"""Writes assets/scenes/Level.json: the town, the limousine, the cameras, the in-level interface
with its dialogs, and levels 1 to 10 under the level manager. Run it again after changing this
file, level_ui.py, level_content.py or city_layout.py; the scene file is checked in. The driving
interface's own pictures are make_hud_pictures.py's; its sizes come from hud_pictures.py."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from asset_files import write_json  # noqa: E402
from scene_parts import button_sound, driver_input, skidmarks, sun  # noqa: E402
import level_content  # noqa: E402
from capture_tool import movie_capture  # noqa: E402
from level_ui import (INK, PANEL, ROSE, WHITE, button, call, control_layouts,  # noqa: E402
                      full_rect, image, label, node, rect, slide_panel, stars_row, text)
from level_ui import MARGIN, PEDALS_H, bold, control_hints, gear_switch, pin, plate, round_button, stretch  # noqa: E402
from level_ui import LOOK, look_button, look_caption, look_dim, look_menu, look_panel  # noqa: E402


# The level-complete orbit turns at (camera's world x) * ORBIT_XSPEED degrees per second; the
# spots of levels 1-4 lie at x 63 to 100, so one turn takes about 11 s down to 7 s. At 8 m the
# camera circles inside the forecourt, clear of the landmark 9 m beyond the spot.
ORBIT_XSPEED = 0.53
ORBIT_DISTANCE = 8
SKY = [0.62, 0.78, 0.92, 1]
GP = "Canvas/GamePlay"


def car():
    """The player's limousine, woken by the level manager; the scene adds the checkpoint sensor,
    the door the bride gets in by, and the crash counting. It wakes on open ground outside the
    town, so that nothing has pushed it when the level's spawner moves it to its start."""
    return {"template": "Prefabs/Limousine", "name": "Limousine", "tag": "Car", "active": False,
            "position": [0, 0.3, -200],
            "components": [{"type": "CarCollisionDetectionScript", "fields": {
                "hit": "Canvas/HitBadge", "hit2Spr": "HitTwo", "hitAudio": "Limousine/Audio/Hit"}},
                # A knock on a post or pole: a thud and a jolt of the camera (it is no crash).
                {"type": "CarBumpScript", "fields": {"bumpSound": "Limousine/Bump"}}],
            "children": [
                {"name": "Bump", "components": [
                    {"type": "AudioSource", "fields": {"clip": "Crash", "pitch": 1.5, "playOnAwake": False}}]},
                {"name": "GateSensor", "components": [
                    {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.0, 0],
                                                       "size": [1.7, 1.2, 6.0]}},
                    {"type": "CarBodyCollisionScript", "fields": {"checkpointSound": "Limousine/GateSensor"}},
                    {"type": "AudioSource", "fields": {"clip": "Chime", "playOnAwake": False}}]},
                # Hinged at its front edge on the right side; it swings out to -50 degrees.
                # Flush with the body's side and in its paint (the garage's), so that only its
                # handle and seam show until it opens.
                {"name": "Door", "position": [0.945, 0.84, 0.25], "children": [
                    {"name": "Panel", "position": [0, 0, -0.55], "components": [
                        {"type": "MeshFilter", "fields": {"shape": "Box", "size": [0.05, 0.6, 1.1]}},
                        {"type": "MeshRenderer", "fields": {"material": "LimoPaint", "color": [1, 1, 1, 1]}}]},
                    {"name": "Seam", "position": [0.02, 0, -1.1], "components": [
                        {"type": "MeshFilter", "fields": {"shape": "Box", "size": [0.02, 0.6, 0.03]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.55, 0.55, 0.55, 1]}}]},
                    {"name": "Handle", "position": [0.04, 0.12, -0.95], "components": [
                        {"type": "MeshFilter", "fields": {"shape": "Box", "size": [0.04, 0.05, 0.2]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.75, 0.62, 0.3, 1]}}]}]}]}


def cameras():
    main = {"name": "Main Camera", "tag": "MainCamera", "position": [52, 4, -48], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 900, "background": SKY}},
        {"type": "AudioListener"},
        {"type": "CameraManager", "fields": {
            "pauseDialog": "Canvas/PauseMenu", "innerView": GP + "/Car Inside",
            "carDecorations": "Limousine/Decorations", "controls": GP + "/Controls",
            "objDialog": "Canvas/ObjectiveDialog"}},
        {"type": "CamSmoothFollowScript", "fields": {"distance": 9.5, "height": 3.8, "viewHeightRatio": 0.35}},
        {"type": "TopViewCameraScript", "enabled": False, "fields": {"distance": 30}},
        {"type": "CameraOrbitScript", "enabled": False, "fields": {"xspeed": 12, "yspeed": 6, "distance": 11}},
        {"type": "RCCCameraOrbit", "enabled": False},
        # After the cameras above have placed it for the frame.
        {"type": "CameraJolt"}]}
    hit = {"name": "CarHitCamera", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 900, "background": SKY}},
        {"type": "AudioListener"},
        {"type": "CameraShakeScript", "fields": {"shakeDuration": 0.8, "shakeAmount": 0.35,
                                                 "crashText": "Canvas/CrashTextImage"}}]}
    orbit = {"name": "LevelCompleteCamera", "active": False, "components": [
        {"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 900, "background": SKY}},
        {"type": "AudioListener"},
        {"type": "AudioSource", "fields": {"clip": "StarChime", "playOnAwake": False}},
        {"type": "LevelCompleteCameraOrbitScript", "fields": {
            "xspeed": ORBIT_XSPEED, "distance": ORBIT_DISTANCE,
            "levelCompleteDialog": "Canvas/LevelCompleteDialog", "screenShotScript": "SnapShot",
            "carInsideView": GP + "/Car Inside"}}]}
    # The minimap: a camera high over the car, turned with it, drawn into its frame at the top
    # left of the driving interface wherever the window puts that (not over the objective, the
    # orbit or the dialogs).
    minimap = {"name": "MiniMapCamera", "position": [0, 150, 0], "rotation": [90, 0, 0], "components": [
        # A map: its flat green background, without the sky, haze or shadows of the views.
        {"type": "Camera", "fields": {"fieldOfView": 40, "nearClip": 5, "farClip": 400, "depth": 2, "smallestPixels": 6,
                                      "background": [0.3, 0.42, 0.3, 1], "sky": False, "shownWith": GP + "/MiniMap"}},
        {"type": "MapFrameScript", "fields": {"frame": GP + "/MiniMap"}},
        {"type": "VehicleMapSpotScript", "fields": {"target": "Limousine"}}]}
    marker = {"name": "CarMapMarker", "position": [0, 60, 0], "components": [
        {"type": "VehicleMapSpotScript", "fields": {"target": "Limousine"}}], "children": [
        {"name": "Arrow", "position": [0, 0, 1.5], "rotation": [0, 45, 0], "components": [
            {"type": "MeshFilter", "fields": {"shape": "Box", "size": [4.5, 0.2, 4.5]}},
            {"type": "MeshRenderer", "fields": {"material": "MapCar"}}]},
        {"name": "Tail", "position": [0, 0, -2], "components": [
            {"type": "MeshFilter", "fields": {"shape": "Box", "size": [2.2, 0.2, 5]}},
            {"type": "MeshRenderer", "fields": {"material": "MapCar"}}]}]}
    return [main, hit, orbit, minimap, marker]


def gameplay():
    """The driving interface: the cockpit overlay, both control layouts (or the key and pad hints
    in their place), the shared buttons, the minimap's frame, the route arrow and the readouts.
    Everything keeps to a corner or an edge (level_ui.pin), clear of the middle of the screen,
    where the car is in the top view, and of the ads' banner at the top middle."""
    def cockpit_overlay():
        """What the driver sees of the car from the seat, drawn over the road at the bottom of the
        screen: the dashboard with its two dials and the foot of the windscreen frame (its lower rail
        and the pillar stubs at the corners). It has no words: the picture says where the view is."""
        dash, rail, trim = [0.16, 0.12, 0.11, 1], [0.08, 0.07, 0.07, 1], [0.32, 0.27, 0.24, 1]
        dial = lambda name, x: image(name, [x, 20, 0], [86, 86], [0.05, 0.05, 0.06, 1], sprite="Disc", raycast=False,
                                     children=[image("Rim", [0, 0, 0], [86, 86], trim, sprite="Ring", raycast=False),
                                               image("Needle", [10, 10, 0], [34, 5], [0.95, 0.45, 0.2, 1],
                                                     raycast=False)])
        part = lambda name, color: image(name, [0, 0, 0], [0, 0], color, raycast=False)
        # The dashboard spans the bottom of every window; the pillars stand at its two ends.
        return stretch(image("Car Inside", [0, 0, 0], [0, 0], dash, active=False, raycast=False, children=[
            stretch(part("DashTop", trim), (0, 1), (1, 1), (0.5, 0), [0, 22], (0, -1)),
            stretch(part("WindscreenRail", rail), (0, 1), (1, 1), (0.5, 0), [0, 10], (0, 21)),
            pin(image("PillarLeft", [0, 0, 0], [36, 300], rail, raycast=False), (0, 0), (0, 72)),
            pin(image("PillarRight", [0, 0, 0], [36, 300], rail, raycast=False), (1, 0), (0, 72)),
            dial("Speedo", -150), dial("Revs", -40)]), (0, 0), (1, 0), (0.5, 0), [0, 124])

    def small(name, slot, color, icon, calls):
        """A round button of the 2 x 2 block at the top right; slot (column from the right, row)."""
        column, row = slot
        return pin(round_button(name, BUTTON, color, calls, icon), (1, 1),
                   (-M - column * (BUTTON + BUTTON_GAP), -M - row * (BUTTON + BUTTON_GAP)))

    def readout(name, top, size, words, font_size):
        """A plate with one line, in the right-hand column under the buttons."""
        return pin(plate(name, size, "PlateReadout", children=[
            stretch(bold("Value", (0, 0), [0, 0], words, font_size), (0, 0), (1, 1), (0.5, 0.5), [-8, 0])]),
            (1, 1), (-M, -top))

    edge = lambda i, a_min, a_max, pivot, size: stretch(image("Edge%d" % i, [0, 0, 0], [0, 0], [1, 1, 1, 0.9],
                                                              raycast=False), a_min, a_max, pivot, size)
    frame = [edge(0, (0, 1), (1, 1), (0.5, 1), [0, 5]), edge(1, (0, 0), (1, 0), (0.5, 0), [0, 5]),
             edge(2, (0, 0), (0, 1), (0, 0.5), [5, 0]), edge(3, (1, 0), (1, 1), (1, 0.5), [5, 0])]
    return off_the_focus(node("GamePlay", active=False, components=[
        {"type": "ControlHintsScript", "fields": {
            "touchControls": [GP + "/Controls", GP + "/Gear"], "keyHints": GP + "/KeyHints",
            "padHints": GP + "/PadHints"}}], children=[
        # First, so that the controls are drawn over the dashboard.
        cockpit_overlay(),
        control_layouts(GP + "/Controls"),
        # Above the accelerator: it says which way the accelerator drives.
        pin(gear_switch(GP + "/Gear"), (1, 0), (-M, M + PEDALS_H + 10)),
    ] + control_hints() + [
        # Pause in the corner, where players look for it; the view and slow motion beside and
        # under it, the snapshot last.
        small("PauseButton", (0, 0), LOOK.PINK, "IconPause", [call("Canvas/PauseMenu", "PauseClicked")]),
        small("CameraButton", (1, 0), LOOK.TEAL, "IconViews", [call("InputManager", "SwitchCamera")]),
        small("SlowMotion", (0, 1), LOOK.VIOLET, "IconSlow", [call("InputManager", "SlowMotion")]),
        with_shortcut(small("SnapButton", (1, 1), LOOK.GOLD, "IconSnapshot", [call("SnapShot", "SnapshotButtonClicked")]),
                      "Snapshot"),
        pin(node("MiniMap", size=[MAP, MAP], children=frame), (0, 1), (M, -M)),
        route_arrow(),
        # What the player is doing, how fast, and how many of the three crashes are used: the
        # objective under the minimap (and the level's caption), the rest under the buttons.
        node("Readouts", components=[{"type": "DrivingReadouts", "fields": {
            "objectiveText": GP + "/Readouts/Objective/Line", "speedText": GP + "/Readouts/Speed/Value",
            "hitsText": GP + "/Readouts/Hits/Value", "ring": "Canvas/ParkingRing", "wrapAt": 22,
            "objectivePanel": GP + "/Readouts/Objective"}}], children=[
            pin(plate("Objective", [MAP, 72], "PlateObjective", children=[
                stretch(text("Line", [0, 0, 0], [0, 0], "", 16, WHITE, align="MiddleLeft"), (0, 0), (1, 1), (0.5, 0.5),
                        [-14, -6])]), (0, 1), (M, -OBJECTIVE_TOP)),
            readout("Hits", HITS_TOP, [RIGHT_W, 34], "HITS 0/3", 20),
            readout("Speed", HITS_TOP + 40, [RIGHT_W, 34], "0 km/h", 20)]),
    ]))


def off_the_focus(tree):
    """Takes the buttons of `tree` out of the menus' keyboard and pad focus: while driving, the
    arrows steer and Enter is no press of a button on the screen (each has its own key)."""
    for c in tree.get("components", []):
        if c["type"] == "Button":
            c.setdefault("fields", {})["navigable"] = False
    for child in tree.get("children", []):
        off_the_focus(child)
    return tree


# The driving interface's grid, canvas units: the margin, the minimap's side (the left column's
# width), the round buttons of the top right and the right column's width.
M = MARGIN
MAP = 200
BUTTON, BUTTON_GAP = 64, 10
RIGHT_W = 208
CAPTION_TOP = M + MAP + 6  # the level's caption, under the minimap
OBJECTIVE_TOP = CAPTION_TOP + 32 + 6
CLOCK_TOP = M + 2 * BUTTON + BUTTON_GAP + 8  # the clock, under the buttons
HITS_TOP = CLOCK_TOP + 50 + 6
RING = 96
# Where the top middle is free: under the ads' banner (90 units high at most).
UNDER_BANNER = 98


def top_corner_widgets():
    """The widgets at the top corners, which move down below the ads' banner on a window too
    narrow for them beside it."""
    return [GP + "/MiniMap", "Canvas/Progressbar/Caption", GP + "/Readouts/Objective", "Canvas/ParkingRing",
            GP + "/CameraButton",
            GP + "/SlowMotion", GP + "/SnapButton", GP + "/PauseButton", "Canvas/Time", GP + "/Readouts/Hits",
            GP + "/Readouts/Speed"]


def route_arrow():
    """The arrow toward where to drive next, under the banner at the top middle, with the
    distance under it; it shows only while there is somewhere to drive to."""
    ra = GP + "/RouteArrow"
    gold = [1, 0.84, 0.25, 1]
    stroke = lambda name, pos, length, turn: dict(image(name, pos, [9, length], gold, raycast=False),
                                                   rotation=[0, 0, turn])
    arrow = pin(node("Arrow", size=[60, 60], children=[
        # The head's two strokes meet at the tip, 24 units above the middle.
        stroke("Shaft", [0, -4, 0], 44, 0), stroke("HeadL", [-9, 14, 0], 30, -45),
        stroke("HeadR", [9, 14, 0], 30, 45)]), (0.5, 1), (0, -30), pivot=(0.5, 0.5))
    pointer = node("Pointer", active=False, children=[
        pin(image("Dial", [0, 0, 0], [60, 60], [0, 0, 0, 0.45], sprite="Disc", raycast=False), (0.5, 1), (0, 0)),
        arrow,
        pin(plate("Plate", [76, 22], "PlateDistance"), (0.5, 1), (0, -62)),
        pin(bold("Distance", (0, 0), [120, 22], "", 15), (0.5, 1), (0, -62))])
    return pin(node("RouteArrow", size=[120, 84], children=[pointer], components=[
        {"type": "RouteArrowScript", "fields": {
            "content": "Level Manager", "pointer": ra + "/Pointer", "arrow": ra + "/Pointer/Arrow",
            "distanceText": ra + "/Pointer/Distance", "ring": "Canvas/ParkingRing"}}]), (0.5, 1), (0, -UNDER_BANNER))


def hud():
    # The spot's ring shows in the objective's place under the minimap (the objective goes while
    # it fills), clear of the car in the top view, where the player watches the wheels.
    ring = pin(image("ParkingRing", [0, 0, 0], [RING, RING], [0, 0, 0, 0.45], sprite="Disc", raycast=False, children=[
        image("ParkingFiller", [0, 0, 0], [RING - 8, RING - 8], [0.3, 0.95, 0.4, 1], sprite="Ring", raycast=False,
              fields={"fillAmount": 0, "fillMethod": "Radial360", "fillClockwise": True}),
        text("Hold", [0, 0, 0], [RING - 8, 30], "HOLD", 18, WHITE)]), (0, 1), (M + (MAP - RING) / 2, -OBJECTIVE_TOP))
    # Messages at the top middle, under the route arrow.
    message_top = UNDER_BANNER + 92
    banner = lambda name, words, color: pin(plate(name, [500, 64], "PlateMessage", color, active=False, children=[
        bold("Label", (0, 0), [480, 64], words, 30)]), (0.5, 1), (0, -message_top))
    # The clock with the stars still to be had: gold ones over the slots of those lost.
    stars = stars_row("Stars", [62, 0, 0], 24, 25)
    for s in stars["children"]:
        s["components"][1]["fields"].update({"sprite": "StarGold", "color": WHITE})
    slots = node("Slots", pos=[62, 0, 0], size=[75, 24], children=[
        image("Slot%d" % (i + 1), [(i - 1) * 25, 0, 0], [24, 24], [1, 1, 1, 0.25], sprite="IconStar", raycast=False)
        for i in range(3)])
    clock = pin(plate("Time", [RIGHT_W, 50], "PlateClock", children=[
        bold("Clock", (-36, 0), [120, 46], "00:00", 30), slots, stars]), (1, 1), (-M, -CLOCK_TOP))
    clock["components"].append(
        {"type": "TimeScript", "fields": {"timeText": "Canvas/Time/Clock", "stars": "Canvas/Time/Stars"}})
    # The level's caption on a pink ribbon, as the dialogs' titles.
    progress = node("Progressbar", pos=[0, 0, 0], children=[
        pin(plate("Caption", [MAP, 32], "PlateCaption", LOOK.PINK, children=[
            stretch(bold("LevelText", (0, 0), [0, 0], "LEVEL", 20), (0, 0), (1, 1), (0.5, 0.5), [0, 0])]),
            (0, 1), (M, -CAPTION_TOP))])
    # The hit badge grows from nothing about its middle.
    hit = pin(image("HitBadge", [0, 0, 0], [150, 150], [1, 0.3, 0.2, 0.95], sprite="HitOne", raycast=False,
                    scale=[0, 0, 0], children=[label("HIT!", 40)]), (0.5, 1), (0, -UNDER_BANNER - 75), pivot=(0.5, 0.5))
    return [progress, clock, ring,
            banner("CautionTextImage", "Pass every checkpoint first!", [0.85, 0.5, 0.1, 0.9]),
            banner("TurnAroundTextImage", "Wrong way! Turn around", [0.8, 0.2, 0.2, 0.9]),
            banner("CrashTextImage", "CRASHED!", [0.75, 0.1, 0.1, 0.92]),
            hit,
            node("CarRecoverTimer", active=False, children=[
                pin(plate("Badge", [420, 56], "PlateBadge", [0.18, 0.55, 0.62, 0.92],
                          children=[bold("Label", (0, 0), [400, 56], "Recovered: 5 s without crashes", 22)]),
                    (0.5, 1), (0, -message_top))])]


def objective_dialog():
    d = "Canvas/ObjectiveDialog"
    def typing_panel(children):
        # The panel lets taps through: a tap anywhere but on OK is a tap on the dialog's empty area.
        panel = look_panel("Dialog", [720, 340], "LEVEL", children, title_name="LevelText", catches=False)
        panel["components"] += [{"type": "AutoType", "fields": {"letterPause": 0.045}},
                                {"type": "AudioSource", "fields": {"clip": "Click", "playOnAwake": False, "volume": 0.3}}]
        return panel

    return look_dim("ObjectiveDialog", [
        typing_panel([
            look_caption("Heading", (0, 90), [640, 40], "OBJECTIVE", 26),
            LOOK.text("ObjText", (0, 10), [640, 110], "", 34, LOOK.INK, bold=False),
            look_button("OkButton", (0, -106), [230, 78], "OK", [call(d, "OkClicked")], LOOK.TEAL, "IconCheck", 34)])],
        extra=[
        {"type": "Button", "fields": {"onClick": [call(d, "EmptyAreaClicked")]}},
        {"type": "ObjectiveDialogScript", "fields": {
            "levelManager": "Level Manager", "dialog": d + "/Dialog", "okButton": d + "/Dialog/OkButton",
            "levelText": d + "/Dialog/Ribbon/LevelText", "objText": d + "/Dialog/ObjText",
            "autoType": d + "/Dialog", "buttonSound": "ButtonSound"}},
        # By the time the dialog opens the car stands at its start: the chase camera starts
        # from there rather than from the jump that put it there.
        {"type": "StartCalls", "fields": {"calls": [call("Main Camera", "ResetSmoothFollow")]}}])


def cover(name, pos, size):
    """What hides a part of an ending dialog until its entry uncovers it: the panel's own white."""
    return LOOK.pic(name, pos, size, "White", LOOK.WHITE)


def level_complete():
    d = "Canvas/LevelCompleteDialog"
    # The rating on the right: three star slots on the panel, the stars that were earned growing
    # in over them (the stars sit on the dialog, outside the sliding panel, and wake after it).
    stars_at, star, gap = (150, 72), 84, 100
    slots = LOOK.node("Slots", stars_at, [LOOK.rect([3 * gap, star])], [
        LOOK.pic("Slot%d" % (i + 1), ((i - 1) * gap, 0), [star, star], "StarSlot") for i in range(3)])
    stars = stars_row("Stars", [stars_at[0], stars_at[1], 0], star, gap, active=False, animated=True)
    for s in stars["children"]:
        s["components"][1]["fields"].update({"sprite": "StarGold", "color": WHITE})
    coins = text("Coins", [150, -68, 0], [900, 160], "0", 150, LOOK.INK, scale=[0.32, 0.32, 0.32],
                 extra=[{"type": "AudioSource", "fields": {"clip": "Chime", "playOnAwake": False}}])
    coins["components"][1]["fields"]["font"] = "Bold"
    return look_dim("LevelCompleteDialog", [look_panel("Dialog", [840, 360], "LEVEL COMPLETE", [
        # Nothing in a finished level captures the screen for it: the picture stays hidden.
        {"name": "Picture", "active": False, "components": [
            rect([300, 170]), {"type": "RawImage", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False}}]},
        slots,
        look_caption("CoinsCaption", (150, -10), [300, 36], "COINS", 24),
        coins,
        # After the last level: the day's closing words under the coins, beside the buttons,
        # which close up without "Next".
        dict(LOOK.text("DayDone", (150, -136), [440, 56],
                       "The wedding day is done!\nThank you for driving the couple.", 20, LOOK.ROSE), active=False),
        cover("Sheet", (150, -10), [460, 300]),
        look_menu(d, [("Next", "NEXT LEVEL", "NextLevelClicked", LOOK.PINK, "IconPlay"),
                      ("Restart", "RESTART", "RestartClicked", LOOK.VIOLET, None),
                      ("Levels", "LEVELS", "LevelsClicked", LOOK.TEAL, "IconGrid"),
                      ("MainMenu", "MAIN MENU", "MainMenuClicked", LOOK.ROSE, None)], -238, 96, 74, (280, 62))]),
        stars], extra=[
        {"type": "AudioSource", "fields": {"clip": "Swoosh", "playOnAwake": False}},
        {"type": "LevelCompleteScript", "fields": {
            "timer": "Canvas/Time", "stars": d + "/Stars", "screenShot": d + "/Dialog/Picture",
            "levelCoinsText": d + "/Dialog/Coins", "rateDialog": "Canvas/RateDialog",
            "nextButton": d + "/Dialog/Menu/Next", "closingLine": d + "/Dialog/DayDone"}},
        # The entry animation starts when the slide-in (0.2 s + 0.55 s) has ended.
        {"type": "StartCalls", "fields": {"calls": [call(d, "ShowMenu", 0.75, component="LevelCompleteScript")]}}])


def level_fail():
    d = "Canvas/LevelFailDialog"
    # The crash on the right, in a frame whose cover lifts during the entry; why the level
    # failed under it; the stamp lands on the picture, at (155, -29).
    frame = LOOK.pic("Frame", (150, 22), [392, 224], "White", LOOK.VIOLET, children=[
        {"name": "Picture", "active": False, "components": [
            rect([380, 212]), {"type": "RawImage", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False}}]}])
    sheet = LOOK.pic("Sheet", (150, 22), [380, 212], "White", [0.93, 0.89, 0.96, 1], children=[
        LOOK.pic("Icon", (0, 0), [84, 84], "IconCar", [0.52, 0.33, 0.72, 0.35])])
    return look_dim("LevelFailDialog", [look_panel("Dialog", [840, 360], "LEVEL FAILED", [
        frame, sheet,
        LOOK.text("Reason", (150, -130), [440, 60], "The ride is over.", 24, LOOK.INK),
        dict(LOOK.pic("Failed", (300, 150), [230, 84], "Pill", [0.78, 0.1, 0.2, 0.95], children=[
            LOOK.text("Label", (0, 0), [230, 84], "FAILED", 44)]), active=False, scale=[3, 3, 3]),
        look_menu(d, [("Restart", "RESTART", "RestartClicked", LOOK.PINK, "IconPlay"),
                      ("Levels", "LEVELS", "LevelsClicked", LOOK.TEAL, "IconGrid"),
                      ("MainMenu", "MAIN MENU", "MainMenuClicked", LOOK.VIOLET, None)], -235, 72, 90, (280, 72))],
        ribbon_color=[0.55, 0.16, 0.3, 1])], extra=[
        {"type": "AudioSource", "fields": {"clip": "Crash", "playOnAwake": False}},
        {"type": "LevelFailScript", "fields": {"screenShot": d + "/Dialog/Frame/Picture", "failed": d + "/Dialog/Failed",
                                               "reasonText": d + "/Dialog/Reason"}},
        {"type": "StartCalls", "fields": {"calls": [call(d, "ShowMenu", 0.75, component="LevelFailScript")]}}])


def watch_video():
    d = "Canvas/WatchVideoDialog"
    return look_dim("WatchVideoDialog", [look_panel("Dialog", [640, 300], "CONTINUE?", [
        LOOK.pic("Icon", (-215, 30), [100, 100], "IconVideo", LOOK.VIOLET),
        LOOK.text("Offer", (55, 30), [420, 120], "Watch a short video\nand drive on from the crash.", 28, LOOK.INK,
                  bold=False),
        look_button("Yes", (-145, -82), [250, 80], "WATCH", [call(d, "YesClicked")], LOOK.PINK, "IconPlay", 32),
        look_button("NotNow", (145, -82), [250, 80], "NOT NOW", [call(d, "NotNowClicked")], LOOK.VIOLET, None, 30)],
        rest_y=-31, parked_y=-620)], extra=[
        {"type": "WatchVideoDialogScript", "fields": {"dialog": d + "/Dialog", "levelFailedDialog": "Canvas/LevelFailDialog"}}])


def rate_dialog():
    d = "Canvas/RateDialog"
    # It opens over the level-complete dialog, so it wears the same look.
    return look_dim("RateDialog", [look_panel("Dialog", [640, 300], "ENJOYING THE RIDE?", [
        LOOK.pic("Icon", (-215, 30), [100, 100], "IconStar", LOOK.GOLD),
        LOOK.text("Ask", (55, 30), [420, 120], "Rate the game,\nit helps a lot!", 30, LOOK.INK, bold=False),
        look_button("Rate", (-145, -82), [250, 80], "RATE", [call(d, "RateClicked")], LOOK.PINK, "IconStar", 32),
        look_button("NotNow", (145, -82), [250, 80], "NOT NOW", [call(d, "NotNowClicked")], LOOK.VIOLET, None, 30)],
        ribbon_width=460, title_size=32)],
        extra=[{"type": "RateScript", "fields": {"dialog": d + "/Dialog", "storeId": "com.vorlanix.limo"}}])


def pause_menu():
    d = "Canvas/PauseMenu"
    p = d + "/Dialog"
    def layout_toggle(name, pos, words, number, shown):
        # Gold when its layout is the one chosen, violet otherwise, as the garage's tabs.
        return LOOK.button(name, pos, [150, 66], shown, LOOK.WHITE, [call(d, "ControlsClicked", number)], [
            LOOK.shadowed("Label", (0, 0), [150, 66], words, 24)])
    def sound_toggle(name, pos, op, icon):
        # The icon inside shows the stored setting: crossed out while it is off.
        return LOOK.button(name, pos, [70, 70], "Round", LOOK.VIOLET, [call(d, op)], [
            LOOK.pic("Icon", (0, 0), [42, 42], icon)])
    def opener(name, pos, screen, icon):
        return LOOK.button(name, pos, [70, 70], "Round", LOOK.TEAL, [call(screen, "SetActive", True)], [
            LOOK.pic("Icon", (0, 0), [40, 40], icon)])
    return look_dim("PauseMenu", [look_panel("Dialog", [760, 360], "PAUSED", [
        look_button("Resume", (-178, 78), [330, 82], "RESUME", [call(d, "ResumeClicked")], LOOK.PINK, "IconPlay", 34),
        look_button("Restart", (178, 78), [330, 82], "RESTART", [call(d, "RestartClicked")], LOOK.VIOLET, None, 34),
        look_button("Levels", (-178, -16), [330, 72], "LEVELS", [call(d, "LevelsClicked")], LOOK.TEAL, "IconGrid", 30),
        look_button("MainMenu", (178, -16), [330, 72], "MAIN MENU", [call(d, "MainMenuClicked")], LOOK.ROSE, None, 30),
        look_caption("ControlsCaption", (-178, -76), [330, 30], "CONTROLS", 20),
        layout_toggle("ButtonControls", (-258, -120), "BUTTONS", 1, "CategoryOn"),
        layout_toggle("SteeringControls", (-98, -120), "WHEEL", 2, "CategoryOff"),
        # Sound, music, the options screen and the controls card, round buttons in a row.
        look_caption("SfxCaption", (88, -76), [80, 30], "SOUND", 15),
        look_caption("MfxCaption", (168, -76), [80, 30], "MUSIC", 15),
        look_caption("OptionsCaption", (248, -76), [80, 30], "OPTIONS", 15),
        look_caption("KeysCaption", (328, -76), [80, 30], "KEYS", 15),
        sound_toggle("Sfx", (88, -122), "SfxClicked", "SfxOn"),
        sound_toggle("Mfx", (168, -122), "MfxClicked", "MfxOn"),
        opener("Options", (248, -122), "Canvas/Options", "IconGear"),
        opener("Keys", (328, -122), "Canvas/ControlsCard", "IconGrid")])], extra=[
        {"type": "PauseScript", "fields": {
            "dialog": p, "steeringControls": p + "/SteeringControls", "buttonControls": p + "/ButtonControls",
            "sfxBtn": p + "/Sfx/Icon", "mfxBtn": p + "/Mfx/Icon",
            "steeringControlSelected": "CategoryOn", "steeringControlDisabled": "CategoryOff",
            "buttonControlSelected": "CategoryOn", "buttonControlDisabled": "CategoryOff",
            "sfxEnabled": "SfxOn", "sfxDisabled": "SfxOff", "mfxEnabled": "MfxOn", "mfxDisabled": "MfxOff",
            "buttonSound": "ButtonSound", "controls": [GP + "/Controls/Layout1", GP + "/Controls/Layout2"]}}])


def with_shortcut(pinned, action):
    """Gives the button of a pinned widget a key: the bound action taps it (ButtonShortcut)."""
    pinned["components"].append({"type": "ButtonShortcut", "fields": {"action": action}})
    return pinned


def over_pause(card_before_first_level=False):
    """The screens the pause menu opens over itself: the options (which switch the pause menu's
    own sound toggles and layouts) and the controls card (which also opens by itself before the
    first level is first played)."""
    pause = "Canvas/PauseMenu"
    card = {"beforeFirstLevel": card_before_first_level}
    if card_before_first_level:
        card["showWith"] = "Canvas/ObjectiveDialog"
    return [{"template": "Prefabs/Options", "overrides": {
                "OptionsScript": {"soundHost": pause, "layoutHost": pause, "buttonSound": "ButtonSound"},
                "BackKeyOwner": {"buttonSound": "ButtonSound"}}},
            {"template": "Prefabs/ControlsCard", "active": card_before_first_level, "overrides": {
                "ControlsCardScript": card,
                "BackKeyOwner": {"buttonSound": "ButtonSound"}}}]


def snapshot_panel():
    """The snapshot just taken, in the dialogs' look: the picture in a frame on the left of the
    menus' box, the buttons on the right. It opens in place (no slide): the picture is what the
    player just saw. The buttons are the panel's "Menu", which the snapshot shows once the
    picture is in."""
    s = "SnapShot"
    # The picture keeps the proportions of a 16:9 screen.
    frame = LOOK.pic("Frame", (SNAP_PICTURE_X, -22), [464, 266], "White", LOOK.VIOLET, children=[
        {"name": "Picture", "components": [rect([448, 252]), {"type": "RawImage", "fields": {
            "color": [1, 1, 1, 1], "raycastTarget": False}}]}])
    entry = lambda name, y, words, op, color, icon: look_button(name, (SNAP_MENU_X, y), [250, 74], words,
                                                                [call(s, *op)], color, icon, 30)
    return look_dim("SnapshotPanel", [
        look_panel("Dialog", list(SNAP_PANEL), "SNAPSHOT", [frame], parked_y=0),
        node("Menu", size=[0, 0], children=[
            entry("Save", 68, "SAVE", ("SaveToGalleryClicked",), LOOK.PINK, "IconSave"),
            entry("Share", -22, "SHARE", ("FBShareClicked", ""), LOOK.TEAL, "IconShare"),
            entry("Close", -112, "CLOSE", ("CrossClicked",), LOOK.VIOLET, "IconClose")])])


# The snapshot panel: the frame 30 units in from the left edge, the buttons as far from the right.
SNAP_PANEL = (810, 360)
SNAP_PICTURE_X = -SNAP_PANEL[0] / 2 + 30 + 464 / 2
SNAP_MENU_X = SNAP_PANEL[0] / 2 - 30 - 250 / 2


def banner_clearance(widgets):
    return {"type": "BannerClearanceScript", "fields": {"widgets": widgets, "bannerSize": [728, 90],
                                                        "gap": UNDER_BANNER - 90}}


def canvas():
    return {"name": "Canvas", "components": [{"type": "Canvas"}, full_rect(), banner_clearance(top_corner_widgets())],
            "children": [
        gameplay()] + hud() + [
        objective_dialog(), snapshot_panel(), level_complete(), watch_video(), level_fail(),
        rate_dialog(), pause_menu()] + over_pause(card_before_first_level=True) + [
        # The story scenes' cut: a white flash that fades.
        {"name": "StoryFlash", "active": False, "components": [
            full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": [1, 1, 1, 0.9], "raycastTarget": False}},
            {"type": "FadeSheet", "fields": {"duration": 0.6}}]},
        # The fade sheet over everything while the level sets up.
        {"name": "Sheet", "components": [full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": [0.05, 0.03, 0.05, 1]}}],
         "children": [text("Loading", [0, 0, 0], [600, 60], "", 30, WHITE)]}]}


def services(capture_level=None):
    """The scene's helpers; `capture_level` names the capture tool's pictures (see capture_tool)."""
    gears = driver_input("GearShift")
    # The gear switch shows which way the accelerator drives in its own pictures.
    gears["components"][0]["fields"].update({"gearDImage": "GearD", "gearRImage": "GearR"})
    return [
        gears,
        button_sound(),
        {"name": "SnapShot", "components": [
            {"type": "ScreenShotScript", "fields": {
                "snapShot": "Canvas/SnapshotPanel/Dialog/Frame/Picture", "gamePlay": GP, "snapshotStuff": "Canvas/SnapshotPanel",
                "buttonSound": "ButtonSound", "cameraSound": "SnapShot"}},
            {"type": "AudioSource", "fields": {"clip": "CameraShutter", "playOnAwake": False}}]},
        {"name": "Toast", "components": [{"type": "ShowToast"}]},
        movie_capture(capture_level),
    ]


def scene():
    manager = {"name": "Level Manager", "components": [
        {"type": "LevelManagerScript", "fields": {
            "gameUI": GP, "cars": ["Limousine"],
            "controls": [GP + "/Controls/Layout1", GP + "/Controls/Layout2"],
            "objectiveDialog": "Canvas/ObjectiveDialog", "sheet": "Canvas/Sheet",
            "levelText": "Canvas/Progressbar/Caption/LevelText"}}],
        "children": level_content.levels()}
    return {"scene": "Level", "objects": [
        sun((50, -30, 0)),
        {"template": "City/Town", "position": [0, 0, 0]},
        skidmarks(),
        car()] + cameras() + services() + [canvas(),
        # Last, so that everything it wakes finds the rest of the scene awake.
        manager]}


def main():
    write_json("scenes/Level.json", scene())


if __name__ == "__main__":
    main()
