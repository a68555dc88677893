"""Body parts for the story's people (see figures.py). A figure stands on the origin facing +z,
its left at -x (the game's frame). Legs hang from the hips and arms from the shoulders, each its
own node with its origin at that joint, so the walk animation swings them from there; everything
else is placed round the figure's own origin.
"""
import math

import modelkit as mk

HIP_Y, HIP_X = 0.92, 0.095
SHOULDER_Y, SHOULDER_X = 1.455, 0.205
HEAD_Y = 1.665

# The torso's outline (radius across, height), front-to-back a little flatter.
TORSO = [(0.0, 0.84), (0.13, 0.85), (0.165, 0.92), (0.138, 1.08), (0.168, 1.27), (0.178, 1.38),
         (0.165, 1.45), (0.11, 1.5), (0.045, 1.525), (0.0, 1.53)]
TORSO_DEPTH = 0.64


def torso_radius(y):
    """The torso's radius at height y (between the outline's points)."""
    for (r0, y0), (r1, y1) in zip(TORSO, TORSO[1:]):
        if y0 <= y <= y1:
            return r0 + (r1 - r0) * (y - y0) / (y1 - y0)
    return 0.0


def torso(mat, bare=None, bare_above=None):
    """The torso from the hips to the neck; with `bare`, skin above `bare_above` (a strapless
    gown)."""
    if bare is None:
        return mk.lathe(TORSO, mat, segments=12, scale=(1.0, TORSO_DEPTH))
    r = torso_radius(bare_above)
    low = [q for q in TORSO if q[1] < bare_above] + [(r, bare_above), (0.0, bare_above)]
    high = [(0.0, bare_above - 0.01), (r * 0.97, bare_above - 0.01)] + [q for q in TORSO if q[1] > bare_above]
    p = mk.lathe(low, mat, segments=12, scale=(1.0, TORSO_DEPTH))
    mk.add_part(p, mk.lathe(high, bare, segments=12, scale=(1.0, TORSO_DEPTH)))
    return p


def patch(y0, y1, half_angle, mat, lift=0.006, rows=5, cols=6):
    """A piece of cloth lying on the torso's front between heights y0 and y1; half_angle(t) gives
    its half width (radians round the torso) at t = 0 (y0) ... 1 (y1): a shirt front, a bodice."""
    p = mk.Part()
    grid = []
    for i in range(rows + 1):
        t = i / rows
        y = y0 + (y1 - y0) * t
        r = torso_radius(y) + lift
        ha = half_angle(t)
        row = []
        for k in range(cols + 1):
            a = math.pi / 2 - ha + 2 * ha * k / cols
            row.append(p.bm.verts.new(mk.g(r * math.cos(a), y, r * math.sin(a) * TORSO_DEPTH + lift * 0.5)))
        grid.append(row)
    slot = p.slot(mat)
    for i in range(rows):
        for k in range(cols):
            f = p.bm.faces.new((grid[i][k], grid[i][k + 1], grid[i + 1][k + 1], grid[i + 1][k]))
            f.material_index = slot
            f.smooth = True
    return mk.orient_out(p, (0, None, 0))


def head(skin, eyes, lips=None):
    """Head, neck, eyes (and lips) round the figure's origin."""
    p = mk.ellipsoid((0, HEAD_Y, 0.005), (0.098, 0.122, 0.112), skin, segments=12, rings=8)
    mk.add_part(p, mk.lathe([(0.0, 1.47), (0.048, 1.47), (0.045, 1.56), (0.0, 1.57)], skin, segments=8))
    for s in (1, -1):
        mk.add_part(p, mk.ellipsoid((s * 0.036, HEAD_Y + 0.012, 0.104), (0.014, 0.016, 0.008), eyes, segments=6,
                                    rings=3))
    mk.add_part(p, mk.ellipsoid((0, HEAD_Y - 0.02, 0.113), (0.012, 0.02, 0.012), skin, segments=6, rings=4))  # nose
    if lips:
        mk.add_part(p, mk.ellipsoid((0, HEAD_Y - 0.062, 0.1), (0.026, 0.009, 0.01), lips, segments=8, rings=4))
    return p


def hair_cap(mat, length=0.0, bun=False, short=False):
    """Hair over the crown and the back of the head; `length` lets it fall down the back."""
    cy, cz = HEAD_Y + 0.018, -0.012
    rx, ry, rz = 0.108, 0.122, 0.124
    rings, segs = 6, 12
    p = mk.Part()
    bm = p.bm
    slot = p.slot(mat)
    grid = []
    for i in range(1, rings + 1):
        # From the crown down, each column to its own edge: the forehead in front, the nape behind.
        row = []
        for k in range(segs):
            a = 2 * math.pi * k / segs
            front = max(0.0, math.sin(a))  # 1 at the face (+z)
            lim = 0.34 if short else 0.36
            t = math.pi * (lim + (1 - lim) * (1 - front) * (0.6 if short else 0.8)) * i / rings
            r = math.sin(t)
            y = cy + ry * math.cos(t)
            if length and front < 0.3 and i == rings:
                y -= length * (1 - front / 0.3)
            row.append(bm.verts.new(mk.g(rx * r * math.cos(a), y, cz + rz * r * math.sin(a))))
        grid.append(row)
    top = bm.verts.new(mk.g(0, cy + ry, cz))
    for k in range(segs):
        f = bm.faces.new((top, grid[0][k], grid[0][(k + 1) % segs]))
        f.material_index = slot
    for i in range(rings - 1):
        for k in range(segs):
            k2 = (k + 1) % segs
            f = bm.faces.new((grid[i][k], grid[i][k2], grid[i + 1][k2], grid[i + 1][k]))
            f.material_index = slot
    for f in bm.faces:
        f.smooth = True
    mk.orient_out(p, (0, HEAD_Y, 0))
    if bun:
        mk.add_part(p, mk.ellipsoid((0, HEAD_Y + 0.08, -0.105), (0.06, 0.055, 0.055), mat, segments=10, rings=6))
    return p


def leg(cloth, shoe, skin=None, bare_from=None, wide=1.0):
    """A leg hanging from the hip joint (the origin): trousers or a bare leg, and a shoe."""
    prof = [(0.0, 0.06), (0.055, 0.05), (0.075 * wide, 0.0), (0.07 * wide, -0.2), (0.055 * wide, -0.45),
            (0.05 * wide, -0.6), (0.042, -0.8), (0.04, -0.85), (0.0, -0.86)]
    if bare_from is None:
        p = mk.lathe(prof, cloth, segments=10)
    else:
        upper = [q for q in prof if q[1] >= bare_from]
        lower = [q for q in prof if q[1] <= bare_from]
        p = mk.lathe([(0.0, 0.06)] + upper[1:] + [(upper[-1][0] * 0.98, bare_from), (0.0, bare_from)], cloth, segments=10)
        mk.add_part(p, mk.lathe([(0.0, bare_from + 0.02), (upper[-1][0] * 0.9, bare_from + 0.02)] + lower,
                                skin, segments=10))
    mk.add_part(p, mk.ellipsoid((0, -HIP_Y + 0.04, 0.035), (0.048, 0.04, 0.11), shoe, segments=10, rings=6))
    return p


def arm(side, sleeve, skin, sleeve_to=-0.56, cuff=None):
    """An arm hanging from the shoulder (the origin), a little out from the body: a sleeve down to
    `sleeve_to`, bare skin below it, a hand."""
    out = math.radians(7) * side

    def tilt(q):
        # Lean the arm out from the body about the shoulder.
        return (q.x * math.cos(out) - q.y * math.sin(out), q.x * math.sin(out) + q.y * math.cos(out), q.z)

    prof = [(0.0, 0.035), (0.03, 0.03), (0.043, 0.01), (0.045, -0.04), (0.04, -0.25), (0.036, -0.3),
            (0.03, -0.56)]
    upper = [q for q in prof if q[1] >= sleeve_to] + [(0.0, sleeve_to)]
    p = mk.lathe([(r * 1.05, h) if h > sleeve_to else (r, h) for r, h in upper], sleeve, segments=10, warp=tilt)
    if sleeve_to > -0.56:
        lower = [(0.0, sleeve_to + 0.01)] + [(r * 0.92, h) for r, h in prof if h < sleeve_to] + [(0.0, -0.57)]
        mk.add_part(p, mk.lathe(lower, skin, segments=10, warp=tilt))
    if cuff:
        mk.add_part(p, mk.lathe([(0.0, -0.545), (0.034, -0.545), (0.034, -0.565), (0.0, -0.565)], cuff, segments=10,
                                warp=tilt))
    hand = hand_point(side)
    mk.add_part(p, mk.ellipsoid(hand, (0.026, 0.05, 0.038), skin, segments=8, rings=6))
    return p, hand


def hand_point(side):
    """Where the hand is, in the arm's own frame (for things carried)."""
    out = math.radians(7) * side
    return (0.63 * math.sin(out), -0.63 * math.cos(out), 0.005)


def skirt(mat, waist_y, hem_y, waist_r, hem_r, depth=0.85, train=0.0, segments=18):
    """A skirt or gown from the waist down; `train` draws its back out along the floor."""
    steps = 5
    prof = []
    for i in range(steps + 1):
        t = i / steps
        y = waist_y + (hem_y - waist_y) * t
        r = waist_r + (hem_r - waist_r) * (t ** 1.35)
        prof.append((r, y))
    prof = [(0.0, waist_y)] + prof + [(0.0, hem_y)]

    def flow(q):
        if not train or q.z >= 0:
            return (q.x, q.y, q.z)
        t = max(0.0, 1 - (q.y - hem_y) / (waist_y - hem_y))
        back = -q.z / (hem_r * depth)
        return (q.x * (1 - 0.25 * t * t * back), q.y, q.z - train * t ** 3 * back ** 2)

    return mk.lathe(prof, mat, segments=segments, scale=(1.0, depth), warp=flow)
