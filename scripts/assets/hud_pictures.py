"""The driving interface's pictures, drawn in code in the menus' manner (menu_pictures): white
icons and shapes on transparent ground that a widget's colour tints, the pedals, the steering
wheel, the gear switch's two states and the rounded plates of the readouts. make_hud_pictures.py
writes them under assets/pictures/hud/ (run it again after changing this file; the pictures are
checked in); make_level.py takes the sizes from here and make_catalogue.py the sprite names."""
import math

from menu_pictures import cover, d_box, d_circle, d_polygon, d_segment, minus, shape_image, union

FOLDER = "pictures/hud"
S = 128  # icon size, as the menus' icons

# Plates in canvas units (width, height, corner radius). They are drawn at two pixels a unit,
# the canvas's scale on a 2560 x 1440 window, and at the proportions they are shown at: the
# engine stretches a sprite over its rectangle, so a plate drawn for another shape would bend
# its corners.
PLATES = {
    "PlateClock": (208, 50, 18),
    "PlateReadout": (208, 34, 17),
    "PlateObjective": (200, 72, 16),
    "PlateCaption": (200, 32, 16),
    "PlateKeys": (430, 84, 18),
    "PlatePad": (400, 84, 18),
    "PlateDistance": (76, 22, 11),
    "PlateMessage": (500, 64, 32),
    "PlateBadge": (420, 56, 28),
}
PEDAL = (120, 170)
WHEEL = 214
GEAR = (120, 60)
# The gear switch's halves: the chosen one in its colour (drive green as the accelerator,
# reverse rose as the brake), the other as dark glass.
GEAR_DRIVE = (51, 168, 128)
GEAR_REVERSE = (217, 64, 115)
GLASS = (40, 20, 45, 150)


def icons():
    out = {}
    out["IconPause"] = lambda x, y: union(d_box(x, y, 44, 64, 13, 38, 6), d_box(x, y, 84, 64, 13, 38, 6))
    # The views: a cine camera, two reels over the body and the lens to the side.
    out["IconViews"] = lambda x, y: union(
        d_box(x, y, 52, 80, 38, 24, 8), d_polygon(x, y, [(92, 72), (120, 56), (120, 104), (92, 88)]),
        d_circle(x, y, 34, 36, 17), d_circle(x, y, 72, 36, 17))
    # The snapshot: a photo camera with its lens in a ring and the shutter's bump on top.
    out["IconSnapshot"] = lambda x, y: union(
        minus(union(d_box(x, y, 64, 74, 54, 36, 12), d_box(x, y, 46, 36, 18, 8, 5)),
              union(d_circle(x, y, 64, 74, 25), d_circle(x, y, 100, 54, 6))),
        d_circle(x, y, 64, 74, 15))

    # Slow motion: a snail, its shell in two rings round a dot and its head up with feelers.
    def snail(x, y):
        shell = minus(d_circle(x, y, 54, 62, 36), d_circle(x, y, 54, 62, 28))
        shell = union(shell, minus(d_circle(x, y, 58, 66, 20), d_circle(x, y, 58, 66, 13)), d_circle(x, y, 60, 68, 6))
        foot = d_box(x, y, 66, 104, 52, 8, 8)
        head = union(d_box(x, y, 104, 90, 10, 20, 10), d_segment(x, y, 102, 74, 94, 44, 3.5),
                     d_segment(x, y, 110, 74, 120, 48, 3.5), d_circle(x, y, 94, 44, 6), d_circle(x, y, 120, 48, 6))
        return union(shell, foot, head)
    out["IconSlow"] = snail
    # The snapshot panel's: keep it (an arrow down into a tray), pass it on (three linked dots).
    out["IconSave"] = lambda x, y: union(
        d_segment(x, y, 64, 18, 64, 70, 10), d_polygon(x, y, [(34, 58), (94, 58), (64, 90)]),
        minus(d_box(x, y, 64, 96, 46, 18, 8), d_box(x, y, 64, 88, 32, 14, 2)))
    out["IconShare"] = lambda x, y: union(
        d_circle(x, y, 92, 30, 17), d_circle(x, y, 36, 64, 17), d_circle(x, y, 92, 98, 17),
        d_segment(x, y, 36, 64, 92, 30, 6), d_segment(x, y, 36, 64, 92, 98, 6))
    out["IconSteerLeft"] = lambda x, y: union(d_segment(x, y, 78, 26, 40, 64, 13), d_segment(x, y, 40, 64, 78, 102, 13))
    out["IconSteerRight"] = lambda x, y: union(d_segment(x, y, 50, 26, 88, 64, 13), d_segment(x, y, 88, 64, 50, 102, 13))
    return out


def pedal():
    """A pedal pad: a rounded block with grip ribs pressed into its lower part, darker at the foot."""
    w, h = PEDAL[0] * 2, PEDAL[1] * 2

    def shade(x, y):
        ribs = min(d_box(x, y, w / 2, h * (0.52 + 0.11 * i), w / 2 - 40, 7, 7) for i in range(4))
        return (1.0 - 0.18 * (y / h)) * (1.0 - 0.3 * cover(ribs))
    return w, h, shape_image(w, lambda x, y: d_box(x, y, w / 2, h / 2, w / 2 - 3, h / 2 - 3, 34), shade)


def wheel():
    """The steering wheel: its rim and three spokes meeting where the hub goes (the hub is a
    widget of its own, in the menus' round button look)."""
    n = 256
    c = n / 2

    def sdf(x, y):
        r = math.hypot(x - c, y - c)
        rim = max(r - 124, 96 - r)
        spokes = union(d_segment(x, y, c - 100, c - 4, c + 100, c - 4, 13), d_segment(x, y, c, c, c, c + 100, 13))
        return union(rim, spokes)
    return n, n, shape_image(n, sdf, lambda x, y: 1.0 - 0.14 * (y / n))


def plate(w, h, r):
    k = 2
    pw, ph = w * k, h * k
    return pw, ph, shape_image(pw, lambda x, y: d_box(x, y, pw / 2, ph / 2, pw / 2 - 1, ph / 2 - 1, r * k))


def gear(chosen):
    """The gear switch with drive (left) or reverse (right) chosen: a capsule of dark glass with
    the chosen half filled in its colour, in full colour (the widget's own colour stays white)."""
    w, h = GEAR[0] * 2, GEAR[1] * 2
    left = chosen == "D"
    fill = GEAR_DRIVE if left else GEAR_REVERSE

    def row(j):
        out = []
        for i in range(w):
            x, y = i + 0.5, j + 0.5
            glass = cover(d_box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2))
            inner = d_box(x, y, w / 2, h / 2, w / 2 - 8, h / 2 - 8, h / 2 - 8)
            half = (w / 2 - 3) - x if left else x - (w / 2 + 3)
            lit = cover(max(inner, -half))
            shade = 1.0 - 0.16 * (y / h)
            rgb = [GLASS[k] * (1 - lit) + fill[k] * shade * lit for k in range(3)]
            a = glass * (GLASS[3] / 255.0 * (1 - lit) + lit)
            out.append(tuple(int(max(0, min(255, v))) for v in rgb) + (int(255 * a),))
        return out
    return w, h, row


def pictures():
    """Every picture of the driving interface: (sprite name, width, height, row)."""
    out = [(name, S, S, shape_image(S, sdf)) for name, sdf in icons().items()]
    out.append(("Pedal",) + pedal())
    out.append(("Wheel",) + wheel())
    out.append(("GearD",) + gear("D"))
    out.append(("GearR",) + gear("R"))
    for name, (w, h, r) in PLATES.items():
        out.append((name,) + plate(w, h, r))
    return out
