"""The menus' pictures, drawn in code (no borrowed art): white shapes and icons on transparent
ground, so that a sprite's or image's colour tints them, and the menus' background, each shape
anti-aliased from its distance. A picture is (name, width, height, row): row(j) gives the
pixels of row j (top first) as (r, g, b, a) tuples, 0..255, so that asset_files.write_pictures
can draw the rows of every picture side by side. make_menu_pictures.py writes them."""
import math

FOLDER = "pictures/menus"


def cover(d, aa=1.0):
    """Coverage of a pixel whose centre is `d` pixels outside a shape (negative: inside)."""
    return max(0.0, min(1.0, 0.5 - d / aa))


# Signed distances in pixels, (x, y) with y down.
def d_circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def d_box(x, y, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def d_segment(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t) - r


def d_polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, d_segment(x, y, ax, ay, bx, by, 0))
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def star_points(cx, cy, ro, ri, n=5, turn=-90):
    pts = []
    for k in range(n * 2):
        a = math.radians(turn + k * 180 / n)
        r = ro if k % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shape_image(w, sdf, shade=None):
    """The rows of a white shape `w` pixels wide; `shade(x, y)` (0..1) darkens it toward the
    bottom for a pressed-in look."""
    def row(j):
        out = []
        for i in range(w):
            x, y = i + 0.5, j + 0.5
            a = cover(sdf(x, y))
            v = 255 if shade is None else int(255 * shade(x, y))
            out.append((v, v, v, int(255 * a)))
        return out
    return row


def union(*ds):
    return min(ds)


def minus(a, b):
    return max(a, -b)


S = 128  # icon size


def icons():
    c = S / 2
    out = {}
    out["IconSpeaker"] = lambda x, y: union(
        d_box(x, y, 36, 64, 12, 16, 3),
        d_polygon(x, y, [(40, 50), (66, 28), (66, 100), (40, 78)]),
        minus(minus(d_circle(x, y, 70, 64, 30), d_circle(x, y, 70, 64, 22)), d_box(x, y, 50, 64, 30, 60)),
        minus(minus(d_circle(x, y, 70, 64, 44), d_circle(x, y, 70, 64, 36)), d_box(x, y, 50, 64, 36, 60)))
    out["IconSpeakerOff"] = lambda x, y: union(
        d_box(x, y, 36, 64, 12, 16, 3),
        d_polygon(x, y, [(40, 50), (66, 28), (66, 100), (40, 78)]),
        d_segment(x, y, 80, 48, 108, 80, 5), d_segment(x, y, 108, 48, 80, 80, 5))
    note = lambda x, y: union(
        d_circle(x, y, 44, 92, 14), d_circle(x, y, 88, 82, 14),
        d_box(x, y, 55, 60, 4, 32), d_box(x, y, 99, 50, 4, 32),
        d_polygon(x, y, [(51, 28), (103, 16), (103, 32), (51, 44)]))
    out["IconNote"] = note
    out["IconNoteOff"] = lambda x, y: union(minus(note(x, y), d_segment(x, y, 20, 20, 108, 108, 9)),
                                            d_segment(x, y, 20, 20, 108, 108, 5))

    def gear(x, y):
        a = math.atan2(y - c, x - c)
        r = math.hypot(x - c, y - c)
        teeth = 44 + 10 * max(0.0, min(1.0, 2.2 * math.cos(8 * a)))
        return minus(r - teeth, d_circle(x, y, c, c, 18))
    out["IconGear"] = gear
    out["IconStar"] = lambda x, y: d_polygon(x, y, star_points(c, c + 4, 58, 24))
    out["IconGrid"] = lambda x, y: union(*[d_box(x, y, 40 + 48 * i, 40 + 48 * j, 18, 18, 6)
                                           for i in range(2) for j in range(2)])
    out["IconShield"] = lambda x, y: minus(
        d_polygon(x, y, [(64, 12), (108, 28), (104, 72), (64, 116), (24, 72), (20, 28)]),
        union(d_segment(x, y, 44, 64, 58, 80, 6), d_segment(x, y, 58, 80, 86, 48, 6)))
    out["IconThumb"] = lambda x, y: union(
        d_box(x, y, 30, 80, 12, 26, 3),
        d_box(x, y, 74, 80, 30, 28, 10),
        d_polygon(x, y, [(48, 58), (66, 18), (78, 22), (74, 58)]))
    out["IconLock"] = lambda x, y: union(
        minus(d_box(x, y, 64, 80, 38, 32, 8), d_box(x, y, 64, 80, 4, 12, 2)),
        minus(minus(d_circle(x, y, 64, 48, 28), d_circle(x, y, 64, 48, 18)), d_box(x, y, 64, 80, 64, 30)),
        minus(d_box(x, y, 64, 50, 28, 2), d_box(x, y, 64, 50, 18, 4)))
    out["IconBack"] = lambda x, y: union(d_segment(x, y, 34, 64, 98, 64, 9),
                                         d_segment(x, y, 34, 64, 62, 36, 9), d_segment(x, y, 34, 64, 62, 92, 9))
    out["IconPlay"] = lambda x, y: d_polygon(x, y, [(42, 26), (104, 64), (42, 102)]) - 4
    out["IconVideo"] = lambda x, y: union(
        minus(d_box(x, y, 54, 64, 38, 28, 8), d_polygon(x, y, [(44, 48), (70, 64), (44, 80)])),
        d_polygon(x, y, [(96, 56), (118, 42), (118, 86), (96, 72)]))
    out["IconBalloon"] = lambda x, y: union(
        math.hypot(x - 64, (y - 50) / 1.2) - 34,
        d_polygon(x, y, [(58, 88), (70, 88), (64, 96)]), d_segment(x, y, 64, 96, 58, 122, 2.5))
    out["IconRibbon"] = lambda x, y: union(
        d_polygon(x, y, [(64, 62), (20, 36), (24, 92)]), d_polygon(x, y, [(64, 62), (108, 36), (104, 92)]),
        d_circle(x, y, 64, 62, 12), d_polygon(x, y, [(58, 66), (40, 118), (52, 112)]),
        d_polygon(x, y, [(70, 66), (88, 118), (76, 112)]))
    out["IconBouquet"] = lambda x, y: union(
        d_circle(x, y, 64, 34, 17), d_circle(x, y, 40, 50, 16), d_circle(x, y, 88, 50, 16),
        d_circle(x, y, 64, 60, 15), d_polygon(x, y, [(44, 68), (84, 68), (68, 120), (60, 120)]))

    def flower(x, y):
        a = math.atan2(y - 60, x - 64)
        r = math.hypot(x - 64, y - 60)
        petals = r - (30 + 14 * math.cos(5 * a))
        return union(minus(petals, d_circle(x, y, 64, 60, 12)), d_circle(x, y, 64, 60, 8),
                     d_segment(x, y, 64, 90, 64, 122, 4))
    out["IconFlower"] = flower
    out["IconPaint"] = lambda x, y: union(
        d_circle(x, y, 64, 78, 30), d_polygon(x, y, [(64, 12), (92, 66), (36, 66)]))
    out["IconNone"] = lambda x, y: union(minus(d_circle(x, y, 64, 64, 42), d_circle(x, y, 64, 64, 32)),
                                         d_segment(x, y, 36, 92, 92, 36, 5))
    out["IconCar"] = lambda x, y: union(
        d_box(x, y, 64, 72, 56, 16, 8), d_polygon(x, y, [(30, 58), (44, 36), (90, 36), (104, 58)]),
        d_circle(x, y, 32, 90, 13), d_circle(x, y, 96, 90, 13))
    out["IconCheck"] = lambda x, y: union(d_segment(x, y, 30, 66, 54, 90, 10), d_segment(x, y, 54, 90, 100, 40, 10))
    out["IconClose"] = lambda x, y: union(d_segment(x, y, 36, 36, 92, 92, 10), d_segment(x, y, 92, 36, 36, 92, 10))
    out["IconHeart"] = lambda x, y: union(d_circle(x, y, 46, 50, 24), d_circle(x, y, 82, 50, 24),
                                          d_polygon(x, y, [(24, 60), (104, 60), (64, 108)]))
    return out


# The title logo's letters as thick rounded strokes on a grid 100 units high (y down), so that
# the words need no font file: polylines, and arcs of ellipses as (cx, cy, rx, ry, from, to)
# in degrees (0 right, 90 down).
LETTERS = {
    "W": (78, [[(0, 0), (18, 100), (39, 38), (60, 100), (78, 0)]], []),
    "E": (46, [[(46, 0), (0, 0), (0, 100), (46, 100)], [(0, 50), (38, 50)]], []),
    "D": (66, [[(16, 0), (0, 0), (0, 100), (16, 100)]], [(16, 50, 50, 50, -90, 90)]),
    "I": (0, [[(0, 0), (0, 100)]], []),
    "N": (56, [[(0, 100), (0, 0), (56, 100), (56, 0)]], []),
    "G": (84, [[(50, 56), (84, 56), (84, 50)]], [(42, 50, 42, 50, 0, 320)]),
    "L": (44, [[(0, 0), (0, 100), (44, 100)]], []),
    "M": (80, [[(0, 100), (4, 0), (40, 66), (76, 0), (80, 100)]], []),
    "O": (84, [], [(42, 50, 42, 50, 0, 360)]),
}


def logo_strokes(words, gap=34, space=40):
    """Segments (ax, ay, bx, by) of `words` in grid units and the total width."""
    segs, x = [], 0.0
    for ch in words:
        if ch == " ":
            x += space
            continue
        w, lines, arcs = LETTERS[ch]
        for line in lines:
            segs += [(x + a[0], a[1], x + b[0], b[1]) for a, b in zip(line, line[1:])]
        for cx, cy, rx, ry, a0, a1 in arcs:
            n = max(6, int(abs(a1 - a0) / 8))
            pts = [(x + cx + rx * math.cos(math.radians(a0 + (a1 - a0) * t / n)),
                    cy + ry * math.sin(math.radians(a0 + (a1 - a0) * t / n))) for t in range(n + 1)]
            segs += [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]
        x += w + gap
    return segs, x - gap


def logo_image(words, px_per_unit=1.2, stroke=12, outline=7, pad=26):
    """White letters, a deep rose outline and a soft drop shadow, on transparent ground:
    (width, height, row)."""
    segs, width = logo_strokes(words)
    k = px_per_unit
    w, h = int((width + 2 * pad) * k), int((100 + 2 * pad) * k)
    segs = [((ax + pad) * k, (ay + pad) * k, (bx + pad) * k, (by + pad) * k) for ax, ay, bx, by in segs]
    r, o, reach = stroke * k, (stroke + outline) * k, (stroke + outline + 8) * k
    # Only the strokes near a pixel count: bucket them by column.
    buckets = {}
    for sg in segs:
        lo, hi = int((min(sg[0], sg[2]) - reach) // 16), int((max(sg[0], sg[2]) + reach) // 16)
        for b in range(lo, hi + 1):
            buckets.setdefault(b, []).append(sg)

    def row(j):
        out = []
        for i in range(w):
            x, y = i + 0.5, j + 0.5
            near = buckets.get(int(x // 16), [])
            d = min((d_segment(x, y, *sg, 0) for sg in near), default=1e9)
            ds = min((d_segment(x - 3 * k, y - 5 * k, *sg, 0) for sg in near), default=1e9)
            fill, edge, shadow = cover(d - r, 1.2), cover(d - o, 1.2), cover(ds - o, 6 * k) * 0.45
            # white over rose over shadow, premultiplied by hand
            a = edge + shadow * (1 - edge)
            if a <= 0:
                out.append((0, 0, 0, 0))
                continue
            rose, dark = (184, 38, 92), (70, 14, 45)
            col = [(fill * 255 + (edge - fill) * rose[c] + shadow * (1 - edge) * dark[c]) / a for c in range(3)]
            out.append(tuple(int(max(0, min(255, v))) for v in col) + (int(255 * a),))
        return out
    return w, h, row


def window_frame(w, h, r, hole, hole_r, shade=None):
    """A rounded panel of w x h with a rounded see-through window (cx, cy, hw, hh) in it: the
    frame that hides the moving edges of a picture panning behind it."""
    cx, cy, hw, hh = hole
    return shape_image(w, lambda x, y: minus(d_box(x, y, w / 2, h / 2, w / 2 - 3, h / 2 - 3, r),
                                             d_box(x, y, cx, cy, hw, hh, hole_r)), shade)


def background(w, h, top, bottom, spots):
    def row(j):
        t = j / (h - 1)
        base = [top[k] + (bottom[k] - top[k]) * t for k in range(3)]
        out = []
        for i in range(w):
            col = list(base)
            for sx, sy, sr, sa in spots:
                d = math.hypot(i - sx, j - sy) / sr
                if d < 1:
                    g = sa * (1 - d * d)
                    col = [c + (1 - c) * g for c in col]
            out.append(tuple(int(255 * max(0, min(1, c)))for c in col) + (255,))
        return out
    return row


def pictures():
    """Every menu picture: (sprite name, width, height, row); the file is the name and ".png"."""
    out = []

    def put(name, w, h, row):
        out.append((name, w, h, row))

    def shaped(name, w, h, sdf, shade=None):
        put(name, w, h, shape_image(w, sdf, shade))

    shade = lambda hgt: (lambda x, y: 1.0 - 0.16 * (y / hgt))
    shaped("Pill", 384, 112, lambda x, y: d_box(x, y, 192, 56, 189, 53, 53), shade(112))
    shaped("Round", 128, 128, lambda x, y: d_circle(x, y, 64, 64, 61), shade(128))
    shaped("Tile", 160, 160, lambda x, y: d_box(x, y, 80, 80, 77, 77, 28), shade(160))
    shaped("Card", 320, 400, lambda x, y: d_box(x, y, 160, 200, 157, 197, 36))
    shaped("Box", 640, 400, lambda x, y: d_box(x, y, 320, 200, 317, 197, 44))
    # The windows leave twice the pictures' pan margins to the outer edge, so that a picture
    # panning behind never shows past the frame. Level tile 200 x 180 with its picture window in the upper part; mode card 340 x 420.
    put("TileWindow", 200, 180, window_frame(200, 180, 30, (100, 62, 78, 46), 14, shade(180)))
    put("CardWindow", 340, 420, window_frame(340, 420, 38, (170, 115, 140, 78), 22))
    put("Logo", *logo_image("WEDDING LIMO"))
    # The garage's mark on the chosen cell: a rounded frame 8 pixels wide.
    shaped("ChoiceRing", 136, 136, lambda x, y: minus(d_box(x, y, 68, 68, 65, 65, 30), d_box(x, y, 68, 68, 57, 57, 22)))
    # The loading bar's track and fill: a capsule of the bar's own proportions (640 x 36).
    shaped("Track", 640, 36, lambda x, y: d_box(x, y, 320, 18, 318, 16, 16))
    shaped("Plate", 380, 110, lambda x, y: d_box(x, y, 190, 55, 188, 53, 16))
    shaped("Bar", 512, 64, lambda x, y: d_box(x, y, 256, 32, 253, 29, 29))
    for name, sdf in icons().items():
        shaped(name, S, S, sdf)
    spots = [(40, 30, 36, 0.25), (270, 40, 50, 0.18), (200, 150, 40, 0.15), (90, 140, 30, 0.12), (300, 120, 22, 0.2)]
    put("MenuBg", 320, 180, background(320, 180, (1.0, 0.62, 0.72), (0.46, 0.28, 0.62), spots))
    put("GarageBg", 320, 180, background(320, 180, (0.22, 0.2, 0.32), (0.08, 0.07, 0.12),
                                         [(160, 40, 120, 0.18), (30, 160, 40, 0.05)]))
    return out
