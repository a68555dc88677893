#!/usr/bin/env python3
"""Writes the menu screens: assets/scenes/Start.json, LoadingScene.json, MainMenu.json,
ModeSelection.json, LevelSelection.json and Garage.json. Their pictures are
make_menu_pictures.py's; the sprites they name (sprites()) are listed by make_catalogue.py. Run
it again after changing it; the files it writes are checked in. Layouts are in canvas units of
1280 x 720, origin at the centre (see menu_widgets for how they keep to windows of other
shapes)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import garage_scene  # noqa: E402
import menu_pictures  # noqa: E402
from asset_files import write_json  # noqa: E402

from menu_widgets import *  # noqa: E402,F401,F403


# ---------------------------------------------------------------- main menu

def main_menu():
    panel = "Canvas/Panel"
    menu = "Canvas/Panel"
    # The sound toggles rise above the settings button in the bottom left corner; the links
    # sit in a row in the bottom right. Both corners stay clear of the middle column (play,
    # garage and modes) at any window shape: the column is at most 610 wide and 400 high.
    toggles = []
    for key, y, on in (("Sfx", 174, "SfxOn"), ("Mfx", 284, "MfxOn")):
        toggles.append(anchored(pic(key + "Panel", (64, 64), [92, 92], "Round", VIOLET, active=False, extra=[
            {"type": "AnimationScript", "fields": {"InPosY": y, "OutPosY": 64, "time": 0.35}}], children=[
            button(key, (0, 0), [56, 56], on, WHITE, [call(menu, key + "Clicked")])]), BL))
    # The options screen's button rises with them, above the music.
    toggles.append(anchored(pic("OptionsPanel", (64, 64), [92, 92], "Round", TEAL, active=False, extra=[
        {"type": "AnimationScript", "fields": {"InPosY": 394, "OutPosY": 64, "time": 0.35}}], children=[
        button("Options", (0, 0), [56, 56], "IconGear", WHITE, [call("Canvas/Options", "SetActive", True)])]), BL))
    social = [("RateUs", "IconStar", GOLD, call(menu, "RateUsClicked", {"object": panel})),
              ("MoreApps", "IconGrid", TEAL, call(menu, "MoreAppsClicked")),
              ("Privacy", "IconShield", VIOLET, call(menu, "PPClicked")),
              ("Social", "IconThumb", [0.26, 0.4, 0.75, 1], call(menu, "FBLikedClicked"))]
    corner = [anchored(round_button(n, (-358 + 100 * i, 58), 84, c, [b], icon), BR)
              for i, (n, icon, c, b) in enumerate(social)]
    # Logo and line hang from the top, under the banner's band; the hearts from the corners.
    logo_y = -BANNER_BAND - 60
    objects = [
        camera(), click_sound(),
        canvas([
            panning_background([landmark(n, 1 + n % 3) for n in range(1, LEVELS + 1)]),
        ] + hearts() + [
            # The logo slides in from the right (partly off screen at first) and keeps moving.
            anchored(scaled(node("Logo", (0, logo_y), [rect([980, 144]), {"type": "LogoAnimationScript", "fields": {
                "text": "Canvas/Logo/Title"}}], [pic("Title", (0, 0), [980, 144], "Logo")]), 0.82), T),
            anchored(shadowed("Subtitle", (0, logo_y - 90), [900, 50], "drive the big day", 34), T),
            node("Panel", (0, -720), [{"type": "MainMenuScript", "fields": {
                "sfxBtn": "Canvas/SfxPanel/Sfx", "mfxBtn": "Canvas/MfxPanel/Mfx",
                "sfxEnabled": "SfxOn", "sfxDisabled": "SfxOff", "mfxEnabled": "MfxOn", "mfxDisabled": "MfxOff",
                "rateDialog": "Canvas/RateDialog", "exitDialog": "Canvas/ExitDialog", "buttonSound": "ButtonSound",
                "extraPanels": ["Canvas/OptionsPanel"]}}], [
                pill("Play", (0, -50), [420, 124], PINK, [call(menu, "PlayClicked", {"object": panel + "/Play"})],
                     "PLAY", "IconPlay", 56),
                pill("Garage", (-158, -176), [290, 96], VIOLET,
                     [call(menu, "GarageClicked", {"object": panel + "/Garage"})], "GARAGE", "IconPaint", 34),
                pill("Modes", (158, -176), [290, 96], TEAL,
                     [call(menu, "ModesClicked", {"object": panel + "/Modes"})], "MODES", "IconCar", 34)]),
        ] + toggles + [
            corner_button("Settings", BL, 96, ROSE, [call(menu, "SettingsClicked")], "IconGear"),
        ] + corner + [rate_dialog("Canvas/RateDialog"), exit_dialog("Canvas/ExitDialog"),
                      {"template": "Prefabs/Options", "overrides": {
                          "OptionsScript": {"soundHost": panel, "buttonSound": "ButtonSound"},
                          "BackKeyOwner": {"buttonSound": "ButtonSound"}}}]),
    ]
    return {"scene": "MainMenu", "objects": objects}


# ---------------------------------------------------------------- mode selection

# The middle of the space between a heading and the bottom edge (40 units of air there) is
# this far below the screen's middle, whatever the window's height. A block centred there
# is at most 570 - 176 - 40 = 354 high at the lowest window (8:3), and 940 wide at 1:1.
CONTENT_Y = (40 - (BANNER_BAND + 82)) / 2

def mode_selection():
    s = "ModeSelection"
    def card(name, x, color, title, sub, op, face, lock=None):
        # The face sits behind a card-coloured frame whose window hides its moving edges; a
        # lock cover goes over the face, under the frame.
        return scaled(button(name, (x, CONTENT_Y), [340, 420], "Card", color, [call(s, op)], [
            face] + ([lock] if lock else []) + [pic("Frame", (0, 0), [340, 420], "CardWindow", color),
            text("Title", (0, -60), [320, 70], title, 48),
            text("Sub", (0, -130), [300, 60], sub, 26, [1, 1, 1, 0.9], bold=False)]), 0.85)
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
    locked = below_banner("ModeLocked", [], [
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
            heading("CHOOSE MODE"),
            corner_button("Back", TL, 84, ROSE, [call(s, "BackClicked")], "IconBack"),
            card("Levels", -170, PINK, "CAREER", "ten wedding days", "LevelsClicked", career),
            card("FreeMode", 170, VIOLET, "FREE RIDE", "opens after level 5", "FreeModeClicked", video, free_lock),
            locked])]
    return {"scene": "ModeSelection", "objects": objects}


# ---------------------------------------------------------------- level selection

def level_selection():
    s = "LevelSelection"
    buttons = []
    for i in range(LEVELS):
        n = i + 1
        x, y = -440 + 220 * (i % 5), 112.5 if i < 5 else -112.5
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
            heading("SELECT LEVEL"),
            corner_button("Back", TL, 84, ROSE, [call(s, "BackClicked")], "IconBack"),
            # The tiles are scaled so that the corner's button clears them at every window shape.
            anchored(pill("Decorate", (-141, 55), [250, 78], TEAL, [call(s, "CarDecorationClicked")], "DECORATE",
                          "IconPaint", 28), BR),
            scaled(node("Levels", (0, CONTENT_Y), [rect([1080, 405])], buttons), 0.78),
            rate_dialog("Canvas/RateDialog")])]
    return {"scene": "LevelSelection", "objects": objects}


# ---------------------------------------------------------------- start and loading screens

def hearts():
    """The menus' floating hearts, pinned to the top corners."""
    return [anchored(pic("Heart1", (170, -190), [90, 90], "IconHeart", [1, 1, 1, 0.35]), TL),
            anchored(pic("Heart2", (-140, -160), [60, 60], "IconHeart", [1, 1, 1, 0.3]), TR),
            anchored(pic("Heart3", (-220, -270), [40, 40], "IconHeart", [1, 1, 1, 0.25]), TR)]


def start_scene():
    """The start screen: the title on the menus' gradient while the game turns to landscape."""
    objects = [
        {"name": "Main Camera"},
        {"name": "Loader", "components": [{"type": "MainLoadingScene"}]},
        canvas([background()] + hearts() + [
            scaled(pic("Logo", (0, 60), [980, 144], "Logo"), 0.9),
            shadowed("Subtitle", (0, -70), [900, 60], "the big day starts here", 38)])]
    return {"scene": "Start", "objects": objects}


def loading_scene():
    """The loading screen: a line, the native ad's card and the bar that fills over the wait.
    The banner is hidden here, so the whole screen is the screen's own."""
    panel = "Canvas/NativeAd/Panel"
    grey = lambda v: [v, v, v, 1]

    def raw(name, pos, size):
        return node(name, pos, [rect(size), {"type": "RawImage"}])

    def line(name, pos, size, font_size, align, color):
        return node(name, pos, [rect(size), {"type": "Text", "fields": {
            "fontSize": font_size, "alignment": align, "color": color}}])
    ad = node("NativeAd", (0, -30), [rect([760, 220]), {"type": "AdmobNativeAd", "fields": {
        "nativeAdPanel": panel, "adChoices": panel + "/AdChoices", "adImage": panel + "/Image",
        "adIcon": panel + "/Icon", "adHeadline": panel + "/Headline", "adBodyText": panel + "/Body",
        "adAdvertiser": panel + "/Advertiser", "adCallToAction": panel + "/CallToAction/Label"}}], [
        node("Panel", (0, 0), [rect(stretch=True), image("Plate", [1, 1, 1, 0.94])], [
            raw("Image", (-250, 0), [240, 180]),
            raw("Icon", (-70, 60), [64, 64]),
            raw("AdChoices", (350, 85), [24, 24]),
            line("Headline", (140, 60), [340, 40], 24, "MiddleLeft", INK),
            line("Body", (110, 0), [400, 60], 18, "UpperLeft", grey(0.35)),
            line("Advertiser", (40, -60), [260, 30], 16, "MiddleLeft", grey(0.45)),
            node("CallToAction", (280, -60), [rect([150, 44]), image("Pill", PINK)], [
                node("Label", (0, 0), [rect(stretch=True), {"type": "Text", "fields": {
                    "fontSize": 20, "alignment": "MiddleCenter", "color": WHITE, "font": "Bold"}}])])],
            active=False)])
    bar = node("Bar", (0, -215), [rect([640, 36]), image("Track", [1, 1, 1, 0.55]),
                                   {"type": "LoadingBar", "fields": {"fill": "Canvas/Bar/Fill", "duration": 4}}], [
        node("Fill", (0, 0), [rect(stretch=True), {"type": "Image", "fields": {
            "sprite": "Track", "color": PINK, "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}}])])
    objects = [
        {"name": "Main Camera"},
        {"name": "Loading", "components": [{"type": "LoadingScript"}]},
        canvas([background()] + hearts() + [shadowed("LoadingText", (0, 160), [800, 80], "Loading...", 52), ad, bar])]
    return {"scene": "LoadingScene", "objects": objects}


# ---------------------------------------------------------------- catalogue

def sprites():
    """The catalogue's sprites of the menus: each picture, the tinted ones the screens name, the
    landmarks' pictures and the first frame of the loading loop (make_pictures.py's)."""
    out = [{"name": n, "file": PICS + "/" + n + ".png"} for n, _, _, _ in menu_pictures.pictures()]
    extra = [("SfxOn", "IconSpeaker", None), ("SfxOff", "IconSpeakerOff", [1, 1, 1, 0.7]),
             ("MfxOn", "IconNote", None), ("MfxOff", "IconNoteOff", [1, 1, 1, 0.7]),
             ("StarGold", "IconStar", GOLD), ("StarSlot", "IconStar", [0.2, 0.1, 0.2, 0.35]),
             ("CategoryOn", "Tile", [1, 0.8, 0.3]), ("CategoryOff", "Tile", [0.55, 0.4, 0.7])]
    for name, f, color in extra:
        e = {"name": name, "file": PICS + "/" + f + ".png"}
        if color:
            e["color"] = color
        out.append(e)
    return out + landmark_sprites() + [{"name": "LimoHearts1", "file": "streaming/LimoHearts/Frame1.png"}]


def main():
    for doc in [start_scene(), loading_scene(), main_menu(), mode_selection(), level_selection(), garage_scene.garage()]:
        write_json("scenes/" + doc["scene"] + ".json", doc)


if __name__ == "__main__":
    main()
