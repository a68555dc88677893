#!/usr/bin/env python3
"""Writes the options screen, assets/templates/Prefabs/Options.json: one template that the main
menu and the pause menus instance, each telling it which screen owns the sound toggles (and, in
a level, the control layouts). Pages: sound, display, the driving keys and the menu keys, each
shown by its tab, with reset and back below. In canvas units of 1280 x 720; the box sits below
the banner's band and fits the lowest window the game lays out for (588 units high)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from menu_widgets import (BANNER_BAND, DIM, GOLD, INK, PINK, ROSE, TEAL, VIOLET, WHITE, button, call,  # noqa: E402
                          image, node, pic, pill, rect, text)
from asset_files import write_json  # noqa: E402

ROOT = "Options"
BOX = "Options/Box"
BOX_W, BOX_H = 920, 440
LIGHT = [0.93, 0.9, 0.96, 1]
CELL = [0.45, 0.32, 0.6, 1]

DRIVING = ["Accelerate", "Brake", "Steer Left", "Steer Right", "Handbrake", "Camera", "Slow Motion", "Pause",
           "Snapshot"]
MENUS = ["Menu Up", "Menu Down", "Menu Left", "Menu Right", "Menu Select", "Menu Back"]
LABELS = {"Accelerate": "Accelerate", "Brake": "Brake / reverse", "Steer Left": "Steer left",
          "Steer Right": "Steer right", "Handbrake": "Handbrake", "Camera": "Camera", "Slow Motion": "Slow motion",
          "Pause": "Pause", "Snapshot": "Snapshot", "Menu Up": "Up", "Menu Down": "Down", "Menu Left": "Left",
          "Menu Right": "Right", "Menu Select": "Press", "Menu Back": "Back"}
TABS = ["SOUND", "DISPLAY", "DRIVING", "MENUS"]
# The binding cells' columns: two keys, then two pad controls.
CELL_X = [-150, 20, 190, 360]
CELL_W = 160


def nav(obj, **neighbours):
    """Explicit neighbours of the menus' focus (up, down, left, right: object paths)."""
    obj["components"].append({"type": "Navigation", "fields": {
        "selectOn" + d.capitalize(): path for d, path in neighbours.items()}})
    return obj


def label(name, pos, size, words, font_size=22, color=INK, align="MiddleLeft", bold=True):
    return text(name, pos, size, words, font_size, color, bold=bold, align=align)


def placed_slider(parent, name, pos, width, lo, hi, step):
    """A bar with a pink fill and a round handle; whole numbers from `lo` to `hi`."""
    me = parent + "/" + name
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        rect([width, 22]), image("Pill", LIGHT),
        {"type": "Slider", "fields": {"minValue": lo, "maxValue": hi, "wholeNumbers": True, "step": step,
                                      "fill": me + "/Fill", "handle": me + "/Area/Handle"}}], "children": [
        node("Fill", (0, 0), [rect([width, 22]), {"type": "Image", "fields": {
            "sprite": "Pill", "color": PINK, "fillMethod": "Horizontal", "fillAmount": 1, "raycastTarget": False}}]),
        node("Area", (0, 0), [rect([-30, 0], stretch=True)], [
            node("Handle", (0, 0), [rect([34, 34]), image("Round", WHITE, catches=False)], [
                pic("Dot", (0, 0), [16, 16], "Round", VIOLET)])])]}


def small_button(name, pos, size, words, calls, color=VIOLET, font_size=22):
    return button(name, pos, size, "Pill", color, calls, [text("Label", (0, 0), size, words, font_size)])


def sound_page():
    p = BOX + "/Pages/Sound"
    rows = [("Master", "MASTER", 80, None), ("Music", "MUSIC", 0, "MusicClicked"),
            ("Effects", "EFFECTS", -80, "EffectsClicked")]
    kids = []
    for name, words, y, toggle in rows:
        kids.append(label(name + "Label", (-300, y), [200, 40], words, 26))
        bar = placed_slider(p, name + "Volume", (20, y), 380, 0, 100, 5)
        kids.append(nav(bar, up=BOX + "/Tab0") if name == "Master" else bar)
        kids.append(label(name + "Value", (270, y), [90, 40], "100%", 22, VIOLET, align="MiddleCenter"))
        if toggle:
            kids.append(button(name + "Toggle", (365, y), [64, 64], "Round", VIOLET, [call(ROOT, toggle)], [
                pic("Icon", (0, 0), [38, 38], "MfxOn" if name == "Music" else "SfxOn")]))
    return node("Sound", (0, 0), [rect([BOX_W, 300])], kids)


def display_page():
    p = ROOT
    rows = [("Fullscreen", "FULLSCREEN", "fullscreen"), ("WindowSize", "WINDOW SIZE", "size"),
            ("Vsync", "VSYNC", "vsync"), ("FrameCap", "FRAME CAP", "cap"), ("UiScale", "INTERFACE SCALE", "scale")]
    kids = []
    for i, (name, words, row) in enumerate(rows):
        y = 104 - 48 * i
        kids.append(label(name + "Label", (-250, y), [300, 40], words, 24))
        less = small_button(name + "Less", (80, y), [56, 40], "<", [call(p, "DisplayStep", row + "-")])
        more = small_button(name + "More", (340, y), [56, 40], ">", [call(p, "DisplayStep", row + "+")])
        if i == 0:
            less, more = nav(less, up=BOX + "/Tab1"), nav(more, up=BOX + "/Tab1")
        kids.append(less)
        kids.append(label(name + "Value", (210, y), [190, 40], "", 24, VIOLET, align="MiddleCenter"))
        kids.append(more)
    kids.append(label("Note", (0, -124), [820, 30], "", 18, VIOLET, align="MiddleCenter", bold=False))
    return node("Display", (0, 0), [rect([BOX_W, 300])], kids, active=False)


def binding_rows(actions, top, step, tab):
    kids = [label("KeysHeading", (CELL_X[0] + 85, top + step), [340, 24], "KEYS", 16, VIOLET, "MiddleCenter"),
            label("PadHeading", (CELL_X[2] + 85, top + step), [340, 24], "GAMEPAD", 16, VIOLET, "MiddleCenter")]
    for i, a in enumerate(actions):
        y = top - step * i
        cells = [label("Name", (-330, 0), [220, step], LABELS[a], 19)]
        for s in range(4):
            cell = button("Slot%d" % (s + 1), (CELL_X[s], 0), [CELL_W, step - 3], "Pill",
                          CELL if s < 2 else TEAL, [], [text("Label", (0, 0), [CELL_W - 10, step - 3], "", 17)])
            cells.append(nav(cell, up=BOX + "/Tab%d" % tab) if i == 0 else cell)
        kids.append(node(a, (0, y), [rect([BOX_W - 40, step])], cells))
    return kids


def driving_page():
    p = BOX + "/Pages/Driving"
    kids = binding_rows(DRIVING, 92, 23, 2)
    y = -122
    kids += [label("SteeringLabel", (-330, y), [220, 30], "Key steering", 19),
             placed_slider(p, "Steering", (-110, y), 220, 1, 10, 1),
             label("SteeringValue", (25, y), [40, 30], "3", 19, VIOLET, "MiddleCenter"),
             label("LayoutLabel", (145, y), [170, 30], "On screen", 19),
             button("Layout1", (272, y), [96, 30], "CategoryOff", WHITE, [call(ROOT, "LayoutClicked", 1)], [
                 text("Label", (0, 0), [96, 30], "BUTTONS", 15)]),
             button("Layout2", (378, y), [96, 30], "CategoryOff", WHITE, [call(ROOT, "LayoutClicked", 2)], [
                 text("Label", (0, 0), [96, 30], "WHEEL", 15)])]
    return node("Driving", (0, 0), [rect([BOX_W, 300])], kids, active=False)


def menus_page():
    kids = binding_rows(MENUS, 82, 32, 3)
    kids.append(label("Hint", (0, -118), [820, 30], "Arrows or the d-pad move, Enter or A presses, Esc or B goes back",
                      18, VIOLET, "MiddleCenter", bold=False))
    return node("Menus", (0, 0), [rect([BOX_W, 300])], kids, active=False)


def conflict_prompt():
    """Over the pages while the bindings table asks whether to swap two actions' controls."""
    return node("Prompt", (0, -10), [rect([BOX_W - 40, 270]), image("White", [1, 1, 1, 0.85])], [
        pic("Panel", (0, 0), [560, 180], "Box", LIGHT, catches=True, children=[
            label("Text", (0, 36), [500, 80], "", 24, INK, "MiddleCenter"),
            small_button("Swap", (-120, -50), [200, 56], "SWAP", [call(ROOT, "SwapClicked")], PINK, 26),
            small_button("Cancel", (120, -50), [200, 56], "KEEP", [call(ROOT, "CancelClicked")], VIOLET, 26)])],
        active=False)


def options():
    # Down from a tab goes into its page (the nearest widget below a tab is not always its page's).
    firsts = [BOX + "/Pages/Sound/MasterVolume", BOX + "/Pages/Display/FullscreenLess",
              BOX + "/Pages/Driving/Accelerate/Slot1", BOX + "/Pages/Menus/Menu Up/Slot1"]
    tabs = [nav(button("Tab%d" % i, (-300 + 200 * i, 158), [190, 48], "CategoryOff", WHITE, [call(ROOT, "ShowTab", i)],
                       [text("Label", (0, 0), [190, 48], t, 22)]), down=firsts[i]) for i, t in enumerate(TABS)]
    box = pic("Box", (0, 0), [BOX_W, BOX_H], "Box", WHITE, catches=True, children=tabs + [
        node("Pages", (0, 0), [rect([BOX_W, 300])], [sound_page(), display_page(), driving_page(), menus_page()]),
        conflict_prompt(),
        pill("Reset", (-330, -180), [210, 56], ROSE, [call(ROOT, "ResetClicked")], "RESET", None, 26),
        label("Status", (0, -180), [440, 50], "", 18, VIOLET, "MiddleCenter", bold=False),
        pill("Back", (330, -180), [210, 56], TEAL, [call(ROOT, "Close", component="BackKeyOwner")], "BACK",
             "IconCheck", 26),
        pic("Ribbon", (0, BOX_H / 2 - 14), [420, 64], "Pill", PINK, children=[
            text("Title", (0, 0), [380, 64], "OPTIONS", 34)])])
    s, d, dr, m = BOX + "/Pages/Sound", BOX + "/Pages/Display", BOX + "/Pages/Driving", BOX + "/Pages/Menus"
    script = {"type": "OptionsScript", "fields": {
        "pages": [s, d, dr, m], "tabs": [BOX + "/Tab%d" % i for i in range(4)], "tabOn": "CategoryOn",
        "tabOff": "CategoryOff",
        "masterVolume": s + "/MasterVolume", "musicVolume": s + "/MusicVolume", "effectsVolume": s + "/EffectsVolume",
        "masterValue": s + "/MasterValue", "musicValue": s + "/MusicValue", "effectsValue": s + "/EffectsValue",
        "musicToggle": s + "/MusicToggle/Icon", "effectsToggle": s + "/EffectsToggle/Icon",
        "musicOn": "MfxOn", "musicOff": "MfxOff", "effectsOn": "SfxOn", "effectsOff": "SfxOff",
        "steering": dr + "/Steering", "steeringValue": dr + "/SteeringValue",
        "layoutButtons": [dr + "/Layout1", dr + "/Layout2"], "layoutOn": "CategoryOn", "layoutOff": "CategoryOff",
        "fullscreenValue": d + "/FullscreenValue", "windowSizeValue": d + "/WindowSizeValue",
        "vsyncValue": d + "/VsyncValue", "frameCapValue": d + "/FrameCapValue", "uiScaleValue": d + "/UiScaleValue",
        "displayNote": d + "/Note"}}
    panel = {"type": "BindingsPanel", "fields": {
        "rows": [dr + "/" + a for a in DRIVING] + [m + "/" + a for a in MENUS],
        "prompt": BOX + "/Prompt", "promptText": BOX + "/Prompt/Panel/Text", "status": BOX + "/Status"}}
    # Below the banner's band, as the menus' dialogs are; the dimmer covers the whole window and
    # keeps the screen underneath out of reach.
    root = node(ROOT, (0, -BANNER_BAND / 2), [rect([0, -BANNER_BAND], stretch=True), script, panel,
                                             {"type": "BackKeyOwner"}], [
        node("Dim", (0, BANNER_BAND / 2), [rect([0, BANNER_BAND], stretch=True), image("White", DIM)]), box],
        active=False)
    return {"template": "Prefabs/Options", "object": root}


# The controls card: what each control does, keys or pad as the player last used.
CARD_ACTIONS = [("{Accelerate}", "{Accelerate}", "accelerate"), ("{Brake}", "{Brake}", "brake, reverse"),
                ("{Steer Left#1}  {Steer Right#1}", "{Steer Left#1}  {Steer Right#1}", "steer"),
                ("{Handbrake}", "{Handbrake}", "handbrake"), ("{Camera}", "{Camera}", "camera"),
                ("{Slow Motion}", "{Slow Motion}", "slow motion"), ("{Pause}", "{Pause}", "pause"),
                ("{Snapshot}", "{Snapshot}", "snapshot")]


def controls_card():
    card = "ControlsCard"
    panel = card + "/Panel"
    lines = len(CARD_ACTIONS)
    keys = "\n".join(k for k, _, _ in CARD_ACTIONS)
    pad = "\n".join(p for _, p, _ in CARD_ACTIONS)
    what = "\n".join(w for _, _, w in CARD_ACTIONS)
    h = 28 * lines
    box = pic("Panel", (0, 0), [720, 430], "Box", WHITE, catches=True, children=[
        label("Device", (0, 150), [600, 34], "KEYBOARD", 22, VIOLET, "MiddleCenter"),
        node("Keys", (-130, 0), [rect([380, h]), {"type": "Text", "fields": {
            "text": "", "fontSize": 21, "alignment": "MiddleRight", "color": PINK, "font": "Bold",
            "raycastTarget": False}},
            {"type": "BindingText", "fields": {"keysFormat": keys, "padFormat": pad, "device": "in use",
                                               "deviceName": panel + "/Device"}}]),
        label("What", (215, 0), [270, h], what, 21, INK, "MiddleLeft", bold=False),
        pill("GotIt", (0, -172), [240, 64], TEAL, [call(card, "Close")], "GOT IT", "IconCheck", 28),
        pic("Ribbon", (0, 430 / 2 - 14), [380, 64], "Pill", PINK, children=[
            text("Title", (0, 0), [340, 64], "CONTROLS", 34)])])
    root = node(card, (0, -BANNER_BAND / 2), [rect([0, -BANNER_BAND], stretch=True),
                                             {"type": "BackKeyOwner"}, {"type": "ControlsCardScript"}], [
        node("Dim", (0, BANNER_BAND / 2), [rect([0, BANNER_BAND], stretch=True), image("White", DIM)]), box],
        active=False)
    return {"template": "Prefabs/ControlsCard", "object": root}


def main():
    write_json("templates/Prefabs/Options.json", options())
    write_json("templates/Prefabs/ControlsCard.json", controls_card())


if __name__ == "__main__":
    main()
