#!/usr/bin/env python3
"""Writes assets/scenes/Level.json: the town, the limousine, the cameras, the in-level interface
with its dialogs, and levels 1 to 10 under the level manager. Run it again after changing this
file, level_ui.py, level_content.py or city_layout.py; the scene file is checked in."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from scene_parts import button_sound, driver_input, skidmarks, sun, write_json  # noqa: E402
import level_content  # noqa: E402
from level_ui import (BUTTON_BG, INK, PANEL, ROSE, WHITE, button, call, control_layouts, dim,  # noqa: E402
                      full_rect, image, label, node, rect, slide_panel, stars_row, text)

OUT = os.path.join(HERE, "..", "..", "assets", "scenes", "Level.json")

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
                # Flush with the chassis side (the same white), so that only its handle and
                # seam show until it opens.
                {"name": "Door", "position": [0.945, 0.84, 0.25], "children": [
                    {"name": "Panel", "position": [0, 0, -0.55], "components": [
                        {"type": "MeshFilter", "fields": {"shape": "Box", "size": [0.05, 0.6, 1.1]}},
                        {"type": "MeshRenderer", "fields": {"color": [0.97, 0.97, 0.95, 1]}}]},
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
    # The minimap: a camera high over the car in the top-left corner, turned with it, shown with
    # its frame on the driving interface (not over the objective, the orbit or the dialogs).
    minimap = {"name": "MiniMapCamera", "position": [0, 150, 0], "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "fields": {"fieldOfView": 40, "nearClip": 5, "farClip": 400, "depth": 2, "smallestPixels": 6,
                                      "background": [0.3, 0.42, 0.3, 1], "shownWith": GP + "/MiniMap",
                                      "viewportPosition": [0.0234, 0.6528], "viewportSize": [0.1719, 0.3056]}},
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
    """The driving interface: the cockpit overlay, both control layouts, the shared buttons and
    the minimap's frame."""
    def cockpit_overlay():
        """What the driver sees of the car from the seat, drawn over the road at the bottom of the
        screen: the dashboard with its two dials and the foot of the windscreen frame (its lower rail
        and the pillar stubs at the corners). It has no words: the picture says where the view is."""
        dash, rail, trim = [0.16, 0.12, 0.11, 1], [0.08, 0.07, 0.07, 1], [0.32, 0.27, 0.24, 1]
        dial = lambda name, x: image(name, [x, 20, 0], [86, 86], [0.05, 0.05, 0.06, 1], sprite="Disc", raycast=False,
                                     children=[image("Rim", [0, 0, 0], [86, 86], trim, sprite="Ring", raycast=False),
                                               image("Needle", [10, 10, 0], [34, 5], [0.95, 0.45, 0.2, 1],
                                                     raycast=False)])
        return image("Car Inside", [0, -298, 0], [1280, 124], dash, active=False, raycast=False, children=[
            image("DashTop", [0, 72, 0], [1280, 22], trim, raycast=False),
            image("WindscreenRail", [0, 88, 0], [1280, 10], rail, raycast=False),
            image("PillarLeft", [-622, 160, 0], [36, 300], rail, raycast=False),
            image("PillarRight", [622, 160, 0], [36, 300], rail, raycast=False),
            dial("Speedo", -150), dial("Revs", -40)])

    small = lambda name, pos, words, calls, w=104: button(name, pos, [w, 66], words, calls, color=BUTTON_BG,
                                                          font_size=22)
    frame = [image("Edge%d" % i, p, s, [1, 1, 1, 0.9], raycast=False) for i, (p, s) in enumerate([
        ([-500, 330, 0], [226, 6]), ([-500, 110, 0], [226, 6]),
        ([-613, 220, 0], [6, 226]), ([-387, 220, 0], [6, 226])])]
    frame.append(text("MapCaption", [-500, 96, 0], [220, 24], "MAP", 18, WHITE))
    return node("GamePlay", active=False, children=[
        # First, so that the controls are drawn over the dashboard.
        cockpit_overlay(),
        control_layouts(GP + "/Controls"),
        button("Gear", [545, -45, 0], [110, 80], "D/R", [call("InputManager", "SwitchGear", {"object": GP + "/Gear"})],
               color=BUTTON_BG, font_size=26),
        small("CameraButton", [585, 312, 0], "CAM", [call("InputManager", "SwitchCamera")]),
        small("SlowMotion", [470, 312, 0], "SLOW", [call("InputManager", "SlowMotion")]),
        # The ads' banner spans the top middle (canvas x -365 to 365, above y 270): the buttons
        # a player must reach stay clear of it.
        small("SnapButton", [585, 230, 0], "SNAP", [call("SnapShot", "SnapshotButtonClicked")]),
        small("PauseButton", [470, 230, 0], "PAUSE", [call("Canvas/PauseMenu", "PauseClicked")]),
        node("MiniMap", children=frame),
        # What the player is doing, how fast, and how many of the three crashes are used.
        node("Readouts", components=[{"type": "DrivingReadouts", "fields": {
            "objectiveText": GP + "/Readouts/Objective/Line", "speedText": GP + "/Readouts/Speed/Value",
            "hitsText": GP + "/Readouts/Hits/Value", "ring": "Canvas/ParkingRing"}}], children=[
            image("Objective", [0, 178, 0], [640, 40], [0, 0, 0, 0.4], raycast=False, children=[
                text("Line", [0, 0, 0], [630, 36], "", 22, WHITE)]),
            image("Speed", [-30, -318, 0], [170, 52], [0, 0, 0, 0.45], raycast=False, children=[
                text("Value", [0, 0, 0], [160, 48], "0 km/h", 28, WHITE)]),
            image("Hits", [200, 228, 0], [150, 56], [0, 0, 0, 0.4], raycast=False, children=[
                text("Value", [0, 0, 0], [140, 50], "HITS 0/3", 24, WHITE)])]),
    ])


def hud():
    ring = image("ParkingRing", [0, 150, 0], [150, 150], [0, 0, 0, 0.45], sprite="Disc", raycast=False, children=[
        image("ParkingFiller", [0, 0, 0], [140, 140], [0.3, 0.95, 0.4, 1], sprite="Ring", raycast=False,
              fields={"fillAmount": 0, "fillMethod": "Radial360", "fillClockwise": True}),
        text("Hold", [0, 0, 0], [140, 40], "HOLD", 24, WHITE)])
    banner = lambda name, words, color: image(name, [0, 60, 0], [620, 70], color, active=False, raycast=False,
                                              children=[label(words, 32)])
    clock = {"name": "Time", "position": [0, 228, 0], "components": [
        rect([220, 70]), {"type": "Image", "fields": {"sprite": "White", "color": [0, 0, 0, 0.45], "raycastTarget": False}},
        {"type": "TimeScript", "fields": {"timeText": "Canvas/Time/Clock", "stars": "Canvas/Time/Stars"}}],
        "children": [text("Clock", [-35, 0, 0], [130, 60], "00:00", 36, WHITE),
                     stars_row("Stars", [68, 0, 0], 22, 24)]}
    progress = node("Progressbar", pos=[0, 0, 0], children=[
        image("Caption", [-235, 228, 0], [220, 56], [0, 0, 0, 0.4], raycast=False, children=[
            text("LevelText", [0, 0, 0], [210, 50], "LEVEL", 28, WHITE)])])
    return [progress, clock, ring,
            banner("CautionTextImage", "Pass every checkpoint first!", [0.85, 0.5, 0.1, 0.9]),
            banner("TurnAroundTextImage", "Wrong way! Turn around", [0.8, 0.2, 0.2, 0.9]),
            banner("CrashTextImage", "CRASHED!", [0.75, 0.1, 0.1, 0.92]),
            image("HitBadge", [0, 200, 0], [150, 150], [1, 0.3, 0.2, 0.95], sprite="HitOne", raycast=False,
                  scale=[0, 0, 0], children=[label("HIT!", 40)]),
            node("CarRecoverTimer", active=False, children=[
                image("Badge", [0, 230, 0], [420, 60], [0.15, 0.45, 0.8, 0.9], raycast=False,
                      children=[label("Recovered: 5 s without crashes", 26)])])]


def objective_dialog():
    d = "Canvas/ObjectiveDialog"
    def typing_panel(children, raycast):
        panel = slide_panel("Dialog", [720, 380], children, raycast=raycast)
        panel["components"] += [{"type": "AutoType", "fields": {"letterPause": 0.045}},
                                {"type": "AudioSource", "fields": {"clip": "Click", "playOnAwake": False, "volume": 0.3}}]
        return panel

    # A tap anywhere but on OK is a tap on the dialog's empty area (the panel lets taps through).
    return dim("ObjectiveDialog", [
        typing_panel([
            image("Ribbon", [0, 150, 0], [720, 80], ROSE, raycast=False, children=[
                text("LevelText", [0, 0, 0], [700, 76], "LEVEL", 28, WHITE)]),
            text("Heading", [0, 80, 0], [640, 40], "OBJECTIVE", 24, [0.55, 0.3, 0.38, 1]),
            text("ObjText", [0, 0, 0], [640, 110], "", 34, INK),
            button("OkButton", [0, -130, 0], [200, 70], "OK", [call(d, "OkClicked")], sound=None)],
            raycast=False)], extra=[
        {"type": "Button", "fields": {"onClick": [call(d, "EmptyAreaClicked")]}},
        {"type": "ObjectiveDialogScript", "fields": {
            "levelManager": "Level Manager", "dialog": d + "/Dialog", "okButton": d + "/Dialog/OkButton",
            "levelText": d + "/Dialog/Ribbon/LevelText", "objText": d + "/Dialog/ObjText",
            "autoType": d + "/Dialog", "buttonSound": "ButtonSound"}},
        # By the time the dialog opens the car stands at its start: the chase camera starts
        # from there rather than from the jump that put it there.
        {"type": "StartCalls", "fields": {"calls": [call("Main Camera", "ResetSmoothFollow")]}}])


def menu_buttons(dialog_path, entries, x_in):
    """Buttons parked left of the panel; the dialog's entry slides each to local x `x_in`."""
    return node("Menu", size=[0, 0], children=[
        button(name, [x_in - 700, 95 - 78 * i, 0], [250, 64], words, [call(dialog_path, op)], font_size=26,
               sound="Swoosh") for i, (name, words, op) in enumerate(entries)])


def level_complete():
    d = "Canvas/LevelCompleteDialog"
    return dim("LevelCompleteDialog", [slide_panel("Dialog", [820, 500], [
        image("Ribbon", [0, 215, 0], [820, 70], ROSE, raycast=False, children=[label("LEVEL COMPLETE", 36)]),
        menu_buttons(d, [("Next", "NEXT LEVEL", "NextLevelClicked"), ("Restart", "RESTART", "RestartClicked"),
                         ("Levels", "LEVELS", "LevelsClicked"), ("MainMenu", "MAIN MENU", "MainMenuClicked")], -238),
        # Nothing in a finished level captures the screen for it: the picture stays hidden.
        {"name": "Picture", "active": False, "components": [
            rect([300, 170]), {"type": "RawImage", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False}}]},
        text("CoinsCaption", [150, -45, 0], [300, 36], "COINS", 24, [0.55, 0.3, 0.38, 1]),
        text("Coins", [150, -105, 0], [900, 160], "0", 150, INK, scale=[0.32, 0.32, 0.32],
             extra=[{"type": "AudioSource", "fields": {"clip": "Chime", "playOnAwake": False}}]),
        # After the last level: the day's closing words below the buttons, which close up
        # without "Next". Under the sheet, so that they show with the rest of the dialog.
        text("DayDone", [0, -200, 0], [780, 80], "The wedding day is done!\nThank you for driving the couple.",
             26, ROSE, active=False),
        image("Sheet", [0, -35, 0], [820, 430], PANEL, raycast=False)])] + [
        stars_row("Stars", [150, 75, 0], 90, 105, active=False, animated=True)], extra=[
        {"type": "AudioSource", "fields": {"clip": "Swoosh", "playOnAwake": False}},
        {"type": "LevelCompleteScript", "fields": {
            "timer": "Canvas/Time", "stars": d + "/Stars", "screenShot": d + "/Dialog/Picture",
            "levelCoinsText": d + "/Dialog/Coins", "rateDialog": "Canvas/RateDialog",
            "nextButton": d + "/Dialog/Menu/Next", "closingLine": d + "/Dialog/DayDone"}},
        # The entry animation starts when the slide-in (0.2 s + 0.55 s) has ended.
        {"type": "StartCalls", "fields": {"calls": [call(d, "ShowMenu", 0.75, component="LevelCompleteScript")]}}])


def level_fail():
    d = "Canvas/LevelFailDialog"
    return dim("LevelFailDialog", [slide_panel("Dialog", [820, 500], [
        image("Ribbon", [0, 215, 0], [820, 70], [0.45, 0.12, 0.16, 1], raycast=False, children=[label("LEVEL FAILED", 36)]),
        menu_buttons(d, [("Restart", "RESTART", "RestartClicked"), ("Levels", "LEVELS", "LevelsClicked"),
                         ("MainMenu", "MAIN MENU", "MainMenuClicked")], -235),
        image("Frame", [150, 20, 0], [420, 260], [1, 1, 1, 1], raycast=False, children=[
            {"name": "Picture", "active": False, "components": [
                rect([410, 250]), {"type": "RawImage", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False}}]}]),
        image("Failed", [300, 150, 0], [240, 90], [0.8, 0.1, 0.15, 0.9], active=False, raycast=False,
              scale=[3, 3, 3], children=[label("FAILED", 44)]),
        image("Sheet", [0, -35, 0], [820, 430], PANEL, raycast=False)])], extra=[
        {"type": "AudioSource", "fields": {"clip": "Crash", "playOnAwake": False}},
        {"type": "LevelFailScript", "fields": {"screenShot": d + "/Dialog/Frame/Picture", "failed": d + "/Dialog/Failed"}},
        {"type": "StartCalls", "fields": {"calls": [call(d, "ShowMenu", 0.75, component="LevelFailScript")]}}])


def watch_video():
    d = "Canvas/WatchVideoDialog"
    return dim("WatchVideoDialog", [slide_panel("Dialog", [640, 320], [
        image("Ribbon", [0, 125, 0], [640, 70], ROSE, raycast=False, children=[label("CONTINUE?", 34)]),
        text("Offer", [0, 20, 0], [560, 100], "Watch a short video to carry on from the crash", 28, INK),
        button("Yes", [-130, -100, 0], [220, 70], "WATCH", [call(d, "YesClicked")]),
        button("NotNow", [130, -100, 0], [220, 70], "NOT NOW", [call(d, "NotNowClicked")], color=[0.5, 0.5, 0.55, 1])],
        y=-620)], extra=[
        {"type": "WatchVideoDialogScript", "fields": {"dialog": d + "/Dialog", "levelFailedDialog": "Canvas/LevelFailDialog"}}])


def rate_dialog():
    d = "Canvas/RateDialog"
    return dim("RateDialog", [slide_panel("Dialog", [600, 300], [
        image("Ribbon", [0, 115, 0], [600, 70], ROSE, raycast=False, children=[label("ENJOYING THE RIDE?", 30)]),
        text("Ask", [0, 20, 0], [540, 80], "Rate the game, it helps a lot!", 28, INK),
        button("Rate", [-120, -90, 0], [200, 66], "RATE", [call(d, "RateClicked")]),
        button("NotNow", [120, -90, 0], [200, 66], "NOT NOW", [call(d, "NotNowClicked")], color=[0.5, 0.5, 0.55, 1])])],
        extra=[{"type": "RateScript", "fields": {"dialog": d + "/Dialog", "storeId": "com.vorlanix.limo"}}])


def pause_menu():
    d = "Canvas/PauseMenu"
    p = d + "/Dialog"
    toggle = lambda name, pos, words, op, arg=None: button(name, pos, [150, 60], words, [call(d, op, arg)],
                                                           color=[1, 1, 1, 1], font_size=22, text_color=INK)
    return dim("PauseMenu", [slide_panel("Dialog", [640, 470], [
        image("Ribbon", [0, 200, 0], [640, 70], ROSE, raycast=False, children=[label("PAUSED", 36)]),
        button("Resume", [0, 110, 0], [280, 64], "RESUME", [call(d, "ResumeClicked")]),
        button("Restart", [0, 35, 0], [280, 64], "RESTART", [call(d, "RestartClicked")]),
        button("Levels", [-150, -40, 0], [260, 60], "LEVELS", [call(d, "LevelsClicked")]),
        button("MainMenu", [150, -40, 0], [260, 60], "MAIN MENU", [call(d, "MainMenuClicked")]),
        text("ControlsCaption", [0, -95, 0], [400, 30], "CONTROLS", 22, [0.55, 0.3, 0.38, 1]),
        toggle("ButtonControls", [-85, -135, 0], "BUTTONS", "ControlsClicked", 1),
        toggle("SteeringControls", [85, -135, 0], "WHEEL", "ControlsClicked", 2),
        toggle("Sfx", [-85, -205, 0], "SOUND", "SfxClicked"),
        toggle("Mfx", [85, -205, 0], "MUSIC", "MfxClicked")])], extra=[
        {"type": "PauseScript", "fields": {
            "dialog": p, "steeringControls": p + "/SteeringControls", "buttonControls": p + "/ButtonControls",
            "sfxBtn": p + "/Sfx", "mfxBtn": p + "/Mfx",
            "steeringControlSelected": "ToggleOn", "steeringControlDisabled": "ToggleOff",
            "buttonControlSelected": "ToggleOn", "buttonControlDisabled": "ToggleOff",
            "sfxEnabled": "ToggleOn", "sfxDisabled": "ToggleOff", "mfxEnabled": "ToggleOn", "mfxDisabled": "ToggleOff",
            "buttonSound": "ButtonSound", "controls": [GP + "/Controls/Layout1", GP + "/Controls/Layout2"]}}])


def snapshot_panel():
    s = "SnapShot"
    return dim("SnapshotPanel", [
        image("Frame", [0, 40, 0], [760, 440], [1, 1, 1, 1], raycast=False, children=[
            {"name": "Picture", "components": [rect([740, 420]), {"type": "RawImage", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False}}]}]),
        node("Menu", size=[0, 0], children=[
            button("Save", [-170, -260, 0], [220, 66], "SAVE", [call(s, "SaveToGalleryClicked")]),
            button("Share", [60, -260, 0], [200, 66], "SHARE", [call(s, "FBShareClicked", "")]),
            button("Close", [260, -260, 0], [160, 66], "CLOSE", [call(s, "CrossClicked")], color=[0.5, 0.5, 0.55, 1])])])


def canvas():
    return {"name": "Canvas", "components": [{"type": "Canvas"}, full_rect()], "children": [
        gameplay()] + hud() + [
        objective_dialog(), snapshot_panel(), level_complete(), watch_video(), level_fail(),
        rate_dialog(), pause_menu(),
        # The story scenes' cut: a white flash that fades.
        {"name": "StoryFlash", "active": False, "components": [
            full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": [1, 1, 1, 0.9], "raycastTarget": False}},
            {"type": "FadeSheet", "fields": {"duration": 0.6}}]},
        # The fade sheet over everything while the level sets up.
        {"name": "Sheet", "components": [full_rect(), {"type": "Image", "fields": {"sprite": "White", "color": [0.05, 0.03, 0.05, 1]}}],
         "children": [text("Loading", [0, 0, 0], [600, 60], "", 30, WHITE)]}]}


def services():
    return [
        driver_input("GearShift"),
        button_sound(),
        {"name": "SnapShot", "components": [
            {"type": "ScreenShotScript", "fields": {
                "snapShot": "Canvas/SnapshotPanel/Frame/Picture", "gamePlay": GP, "snapshotStuff": "Canvas/SnapshotPanel",
                "buttonSound": "ButtonSound", "cameraSound": "SnapShot"}},
            {"type": "AudioSource", "fields": {"clip": "CameraShutter", "playOnAwake": False}}]},
        {"name": "Toast", "components": [{"type": "ShowToast"}]},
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
    write_json(OUT, scene())


if __name__ == "__main__":
    main()
