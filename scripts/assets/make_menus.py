#!/usr/bin/env python3
"""Writes the menu screens: assets/scenes/MainMenu.json, ModeSelection.json, LevelSelection.json and
Garage.json, their pictures under assets/pictures/menus/, and their entries in the catalogue
(scene names appended to the list, sprites appended at the end). Run it again after changing
it; the files it writes are checked in. Layouts are in canvas units of 1280 x 720, origin at
the centre."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")
sys.path.insert(0, HERE)
import menu_pictures  # noqa: E402

from make_menus_widgets import *  # noqa: E402,F401,F403


# ---------------------------------------------------------------- main menu

def main_menu():
    panel = "Canvas/Panel"
    menu = "Canvas/Panel"
    toggles = []
    for key, y, on in (("Sfx", -170, "SfxOn"), ("Mfx", -60, "MfxOn")):
        toggles.append(pic(key + "Panel", (-570, -290), [92, 92], "Round", VIOLET, active=False, extra=[
            {"type": "AnimationScript", "fields": {"InPosY": y, "OutPosY": -290, "time": 0.35}}], children=[
            button(key, (0, 0), [56, 56], on, WHITE, [call(menu, key + "Clicked")])]))
    social = [("RateUs", "IconStar", GOLD, call(menu, "RateUsClicked", {"object": panel})),
              ("MoreApps", "IconGrid", TEAL, call(menu, "MoreAppsClicked")),
              ("Privacy", "IconShield", VIOLET, call(menu, "PPClicked")),
              ("Social", "IconThumb", [0.26, 0.4, 0.75, 1], call(menu, "FBLikedClicked"))]
    corner = [round_button(n, (270 + 100 * i, -290), 84, c, [b], icon) for i, (n, icon, c, b) in enumerate(social)]
    objects = [
        camera(), click_sound(),
        canvas([
            panning_background([landmark(n, 1 + n % 3) for n in range(1, LEVELS + 1)]),
            pic("Heart1", (-470, 170), [90, 90], "IconHeart", [1, 1, 1, 0.35]),
            pic("Heart2", (500, 200), [60, 60], "IconHeart", [1, 1, 1, 0.3]),
            pic("Heart3", (420, 90), [40, 40], "IconHeart", [1, 1, 1, 0.25]),
            # The logo slides in from the right (partly off screen at first) and keeps moving.
            node("Logo", (0, 190), [rect([980, 144]), {"type": "LogoAnimationScript", "fields": {
                "text": "Canvas/Logo/Title"}}], [pic("Title", (0, 0), [980, 144], "Logo")]),
            shadowed("Subtitle", (0, 96), [900, 50], "drive the big day", 34),
            node("Panel", (0, -720), [{"type": "MainMenuScript", "fields": {
                "sfxBtn": "Canvas/SfxPanel/Sfx", "mfxBtn": "Canvas/MfxPanel/Mfx",
                "sfxEnabled": "SfxOn", "sfxDisabled": "SfxOff", "mfxEnabled": "MfxOn", "mfxDisabled": "MfxOff",
                "rateDialog": "Canvas/RateDialog", "exitDialog": "Canvas/ExitDialog", "buttonSound": "ButtonSound"}}], [
                pill("Play", (0, -40), [420, 124], PINK, [call(menu, "PlayClicked", {"object": panel + "/Play"})],
                     "PLAY", "IconPlay", 56),
                pill("Garage", (-165, -170), [300, 96], VIOLET,
                     [call(menu, "GarageClicked", {"object": panel + "/Garage"})], "GARAGE", "IconPaint", 34),
                pill("Modes", (165, -170), [300, 96], TEAL,
                     [call(menu, "ModesClicked", {"object": panel + "/Modes"})], "MODES", "IconCar", 34)]),
        ] + toggles + [
            round_button("Settings", (-570, -290), 96, ROSE, [call(menu, "SettingsClicked")], "IconGear"),
        ] + corner + [rate_dialog("Canvas/RateDialog"), exit_dialog("Canvas/ExitDialog")]),
    ]
    return {"scene": "MainMenu", "objects": objects}


# ---------------------------------------------------------------- mode selection

def mode_selection():
    s = "ModeSelection"
    def card(name, x, color, title, sub, op, face, lock=None):
        # The face sits behind a card-coloured frame whose window hides its moving edges; a
        # lock cover goes over the face, under the frame.
        return button(name, (x, -30), [340, 420], "Card", color, [call(s, op)], [
            face] + ([lock] if lock else []) + [pic("Frame", (0, 0), [340, 420], "CardWindow", color),
            text("Title", (0, -60), [320, 70], title, 48),
            text("Sub", (0, -130), [300, 60], sub, 26, [1, 1, 1, 0.9], bold=False)])
    window = [280, 156]
    # Career: the town's landmarks, one after another (level 1 draws entries 1 to 3).
    career = slideshow("Intro", (0, 95), window, [8, 5], 4, ("LevelIntroAnimationSpriteScript", {
        "levelNum": 1, "levelImages": [landmark(n, 1) for n in (1, 2, 5, 8)]}), landmark(2, 1))
    # Free ride: the limousine-with-hearts loop; "Bg" is the banner shown between runs.
    video = node("Video", (0, 95), [rect(window), {"type": "RawImage", "fields": {
        "texture": "LimoHearts1", "raycastTarget": False}}, {"type": "VIdeoPlayerScript", "fields": {
        "numberOfFrames": 12, "repeatAfterTime": 3, "framePrefix": "/LimoHearts/Frame"}}], [
        pic("Bg", (0, -52), [280, 52], "White", [0.3, 0.14, 0.4, 0.72], children=[
            pic("Heart", (-112, 0), [32, 32], "IconHeart", [1, 0.55, 0.7, 1]),
            text("Text", (16, 0), [230, 52], "JUST MARRIED", 26)])])
    locked = node("ModeLocked", (0, 0), [rect(stretch=True)], [
        node("Dim", (0, 0), [rect(stretch=True), image("White", DIM)]),
        pic("Dialog", (0, 0), [640, 400], "Box", WHITE, catches=True, children=[
            pic("Ribbon", (0, 190), [450, 72], "Pill", PINK, children=[text("Title", (0, 0), [450, 72], "LOCKED", 36)]),
            pic("Lock", (-220, 40), [110, 110], "IconLock", VIOLET),
            text("Body", (60, 40), [440, 170], "Finish five levels\nto drive the town\nfreely.", 30, INK, bold=False),
            pill("Ok", (0, -120), [260, 90], TEAL, [call(s, "OkClicked")], "OK", "IconCheck", 36)])], active=False)
    # Free mode's lock cover, as on a locked level tile. It lets taps through: a locked press
    # must still reach the card, which then explains the lock. The screen's script takes the
    # cover away and changes the card's line once free mode is open.
    free_lock = pic("Lock", (0, 95), [300, 176], "White", [0.2, 0.12, 0.25, 0.72], children=[
        pic("Icon", (0, 0), [80, 80], "IconLock", [1, 1, 1, 0.92])])
    objects = [
        camera(), click_sound(),
        {"name": s, "components": [{"type": "ModeSelectionScript", "fields": {
            "buttonSound": "ButtonSound", "modeLockedDialog": "Canvas/ModeLocked",
            "freeModeLock": "Canvas/FreeMode/Lock", "freeModeLine": "Canvas/FreeMode/Sub"}}]},
        canvas([
            panning_background([landmark(n, 2) for n in range(1, LEVELS + 1)]),
            shadowed("Title", (0, 250), [900, 100], "CHOOSE MODE", 64),
            round_button("Back", (-570, 250), 96, ROSE, [call(s, "BackClicked")], "IconBack"),
            card("Levels", -200, PINK, "CAREER", "ten wedding days", "LevelsClicked", career),
            card("FreeMode", 200, VIOLET, "FREE RIDE", "opens after level 5", "FreeModeClicked", video, free_lock),
            locked])]
    return {"scene": "ModeSelection", "objects": objects}


# ---------------------------------------------------------------- level selection

def level_selection():
    s = "LevelSelection"
    buttons = []
    for i in range(LEVELS):
        n = i + 1
        x, y = -440 + 220 * (i % 5), 105 if i < 5 else -120
        color = PINK if i % 2 == 0 else VIOLET
        stars = [pic("Star%d" % k, (-40 + 40 * k, 0), [36, 36], "StarGold", active=False) for k in range(3)]
        slots = [pic("Slot%d" % k, (-40 + 40 * k, 0), [36, 36], "StarSlot") for k in range(3)]
        tile = "Canvas/Levels/Level%d" % n
        # The level's landmark pans in the tile's window; the frame over it (second child, as
        # the stars' holder must be) hides the picture's moving edges.
        intro = slideshow("Intro", (0, 28), [156, 92], [5, 3], 2.5, ("LevelIntroAnimationScript", {
            "levelNum": n, "levelNumText": tile + "/Caption", "stars": tile + "/Frame/Stars"}),
            landmark(n, 1), raw=True)
        buttons.append(button("Level%d" % n, (x, y), [200, 180], "Tile", color, [call(s, "LevelClicked", n)], [
            intro,
            node("Frame", (0, 0), [rect([200, 180])], [
                pic("Window", (0, 0), [200, 180], "TileWindow", color),
                node("Slots", (0, -68), [rect([180, 40])], slots),
                node("Stars", (0, -68), [rect([180, 40])], stars)]),
            text("Caption", (0, -34), [190, 36], "Level %d" % n, 26),
            button("Lock", (0, 0), [200, 180], "Tile", [0.2, 0.12, 0.25, 0.72], [call(s, "CancelClicked")], [
                pic("Icon", (0, 14), [80, 80], "IconLock", [1, 1, 1, 0.92])])]))
    objects = [
        camera(), click_sound(),
        {"name": s, "components": [{"type": "LevelSelectionScript", "fields": {
            "levels": "Canvas/Levels", "rateDialog": "Canvas/RateDialog", "buttonSound": "ButtonSound"}}]},
        canvas([
            panning_background([landmark(n, 3) for n in range(1, LEVELS + 1)]),
            shadowed("Title", (0, 250), [900, 100], "SELECT LEVEL", 64),
            round_button("Back", (-570, 250), 96, ROSE, [call(s, "BackClicked")], "IconBack"),
            pill("Decorate", (470, 250), [300, 96], TEAL, [call(s, "CarDecorationClicked")], "DECORATE", "IconPaint", 32),
            node("Levels", (0, -50), [rect([1200, 520])], buttons),
            rate_dialog("Canvas/RateDialog")])]
    return {"scene": "LevelSelection", "objects": objects}


# ---------------------------------------------------------------- catalogue

def sprites(files):
    out = [{"name": n, "file": PICS + "/" + f} for n, f in files.items()]
    extra = [("SfxOn", "IconSpeaker", None), ("SfxOff", "IconSpeakerOff", [1, 1, 1, 0.7]),
             ("MfxOn", "IconNote", None), ("MfxOff", "IconNoteOff", [1, 1, 1, 0.7]),
             ("StarGold", "IconStar", GOLD), ("StarSlot", "IconStar", [0.2, 0.1, 0.2, 0.35]),
             ("CategoryOn", "Tile", [1, 0.8, 0.3]), ("CategoryOff", "Tile", [0.55, 0.4, 0.7])]
    for name, f, color in extra:
        e = {"name": name, "file": PICS + "/" + f + ".png"}
        if color:
            e["color"] = color
        out.append(e)
    return out


def streamed_sprites():
    return landmark_sprites() + [{"name": "LimoHearts1", "file": "streaming/LimoHearts/Frame1.png"}]


def update_catalogue(scene_names, new_sprites):
    path = os.path.join(ASSETS, "catalogue.json")
    lines = open(path).read().split("\n")
    cat = json.loads("\n".join(lines))
    have_sprites = {s["name"] for s in cat["sprites"]}
    scenes = [n for n in scene_names if n not in cat["scenes"]]
    # Scenes: one name a line, so that screens added side by side merge cleanly.
    out = []
    for line in lines:
        if line.startswith('  "scenes": [') and line.rstrip().endswith("],"):
            out.append('  "scenes": [')
            out += ['    "%s",' % n for n in cat["scenes"]]
            out.append("  ],")
            continue
        out.append(line)
    if scenes:
        end = out.index("  ],")
        out[end - 1] = out[end - 1].rstrip(",") + ","
        out[end:end] = ['    "%s",' % n for n in scenes]
        out[end + len(scenes) - 1] = out[end + len(scenes) - 1].rstrip(",")
    text = "\n".join(out)
    add = [s for s in new_sprites if s["name"] not in have_sprites]
    if add:
        i = text.index('  ],\n  "sounds"')
        text = text[:i].rstrip("\n") + ",\n" + ",\n".join("    " + json.dumps(s) for s in add) + "\n" + text[i:]
    json.loads(text)
    open(path, "w").write(text)


def write_scene(doc):
    path = os.path.join(ASSETS, "scenes", doc["scene"] + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    files = menu_pictures.make_all(os.path.join(ASSETS, PICS))
    scenes = [main_menu(), mode_selection(), level_selection()]
    import make_garage  # noqa: E402  (the garage needs the limousine's decorations)
    garage = make_garage.garage()
    if garage:
        scenes.append(garage)
    for doc in scenes:
        write_scene(doc)
    update_catalogue([d["scene"] for d in scenes], sprites(files) + streamed_sprites())


if __name__ == "__main__":
    main()
