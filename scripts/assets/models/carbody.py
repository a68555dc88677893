"""Car-body pieces shared by the limousine and the traffic cars: a side profile with its wheel
arches cut in, windows laid on the body's flat or leaning sides (tinted glass over a dark backing,
so they read as dark glass from outside while the cabin cameras, behind the back faces, see out),
lamps, bumpers, trim and door lines. All positions are in the game frame (see modelkit)."""
import math

from modelkit import Part, add_part, box, lathe, material, panel, prism, rounded_outline

GLASS_OFF, TINT_OFF = 0.014, 0.006  # metres the glass and its backing stand off the body


def standard_materials():
    return {
        "chrome": material("Chrome", (0.92, 0.93, 0.95), metal=1.0, rough=0.2),
        "glass": material("Glass", (0.22, 0.26, 0.32), metal=0.0, rough=0.05, alpha=0.35),
        "tint": material("Tint", (0.02, 0.022, 0.028), rough=0.35),
        "trim": material("Trim", (0.06, 0.06, 0.065), rough=0.7),
        # Lamps glow whatever the light, as the templates' lamp materials do.
        "head": material("Headlight", (1.0, 0.97, 0.86), unlit=True),
        "tail": material("Taillight", (0.9, 0.06, 0.05), unlit=True),
        "amber": material("Indicator", (1.0, 0.55, 0.1), unlit=True),
        "plate": material("Plate", (0.95, 0.95, 0.92), rough=0.5),
    }


def arch_profile(nose, tail, sill, arches, steps=10):
    """A lower-body profile: `nose` points (bottom to top), `tail` points (top to bottom), then
    along the sill from the tail to the nose with each arch (zc, yc, r) cut up into it. Returns the
    points and the indices of the faces that line the arches."""
    pts = list(nose) + list(tail)
    lining = set()
    for zc, yc, r in sorted(arches):
        d = math.asin(max(-1.0, min(1.0, (sill - yc) / r)))
        start = len(pts)
        for k in range(steps + 1):
            a = (math.pi - d) + (2 * d - math.pi) * k / steps
            pts.append((zc + r * math.cos(a), yc + r * math.sin(a)))
        lining.update(range(start, start + steps))
    return pts, lining


def lower_body(nose, tail, sill, arches, half_width, paint, well, corner=0.16, top=0.06, bottom=0.03,
               lip=0.035, crease=0.05):
    """The lower body: the profile pushed across the car's width, its plan corners rounded by
    `corner`, the shoulders by `top`, the arch lips by `lip`."""
    pts, lining = arch_profile(nose, tail, sill, arches)
    n = len(pts)

    def mats(i):
        if i in lining:
            return well
        (z0, y0), (z1, y1) = pts[i], pts[(i + 1) % n]
        return well if abs(y0 - sill) < 1e-6 and abs(y1 - sill) < 1e-6 else None

    def weights(nrm, mat):
        if nrm is None:
            return crease
        if mat is well:
            return lip
        if nrm.y > 0.6:
            return top
        if nrm.y < -0.6:
            return bottom
        return corner

    return prism(pts, half_width, paint, edge_mats=mats, weights=weights)


def greenhouse(profile, bottom_hw, top_hw, y_span, paint, roof=0.07, pillar=0.05, crease=0.06):
    """The cabin above the belt line, narrowing toward the roof."""
    def weights(nrm, mat):
        if nrm is None:
            return crease
        if nrm.y > 0.85:
            return roof
        if nrm.y < -0.6:
            return 0.0
        return pillar

    return prism(profile, bottom_hw, paint, top_half_width=top_hw, y_span=y_span, weights=weights)


def half_width_fn(bottom_hw, top_hw, y_span):
    y0, y1 = y_span

    def hw(y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return bottom_hw + (top_hw - bottom_hw) * t
    return hw


def side_windows(panes, hw, glass, tint, radius=0.05, sides=(1, -1)):
    """Panes given as (z, y) corner lists seen from the side, laid on both sides of a body whose
    half width at height y is hw(y). Returns (glass part, backing part)."""
    g_part, t_part = Part(), Part()
    for s in sides:
        for corners in panes:
            outline = rounded_outline(corners, radius)
            lean = (hw(1.6) - hw(1.2)) / 0.4  # the side's slope, for the outward normal
            out = (s, -lean, 0)
            add_part(g_part, panel([(s * (hw(y) + GLASS_OFF), y, z) for z, y in outline], glass, out))
            add_part(t_part, panel([(s * (hw(y) + TINT_OFF), y, z) for z, y in outline], tint, out))
    return g_part, t_part


def sloped_window(a, b, hw, inset_x, inset_y, glass, tint, radius=0.07, facing=(0.0, 1.0)):
    """A windscreen or rear window on the profile face between a = (z, y) low and b = (z, y) high,
    inset from the pillars by inset_x and from the face's ends by inset_y (along the slope). Its
    normal is the one on the side of `facing` (z, y): up unless told (an upright bus front)."""
    (za, ya), (zb, yb) = a, b
    length = math.hypot(zb - za, yb - ya)
    tz, ty = (zb - za) / length, (yb - ya) / length
    nz, ny = ty, -tz
    if nz * facing[0] + ny * facing[1] < 0:
        nz, ny = -nz, -ny
    t0, t1 = inset_y / length, 1 - inset_y / length

    def at(t):
        return za + (zb - za) * t, ya + (yb - ya) * t

    (z0, y0), (z1, y1) = at(t0), at(t1)
    w0, w1 = hw(y0) - inset_x, hw(y1) - inset_x
    # Outline in (x, along) then placed on the face.
    corners = [(-w0, 0.0), (w0, 0.0), (w1, 1.0), (-w1, 1.0)]
    outline = rounded_outline([(x, s * (t1 - t0) * length) for x, s in corners], radius)
    parts = []
    for mat, off in ((glass, GLASS_OFF), (tint, TINT_OFF)):
        pts = []
        for x, d in outline:
            z, y = z0 + tz * d + nz * off, y0 + ty * d + ny * off
            pts.append((x, y, z))
        parts.append(panel(pts, mat, (0, ny, nz)))
    return parts[0], parts[1]


def lamp(x, y, z, w, h, depth, mat, facing, part=None):
    """A lamp or lens: a small box standing `depth` proud of the face at z (facing +1 front)."""
    p = box((x, y, z + facing * depth / 2), (w, h, depth), mat)
    if part is not None:
        add_part(part, p)
        return part
    return p


def pair(fn, *a, **k):
    """The same piece on the right (+x) and mirrored on the left."""
    p = Part()
    for s in (1, -1):
        add_part(p, fn(s, *a, **k))
    return p


def door_lines(zs, y0, y1, hw, trim, width=0.012):
    """Panel gaps: thin dark strips a few millimetres proud of the side at each z."""
    p = Part()
    for s in (1, -1):
        for z in zs:
            add_part(p, box((s * (hw + 0.002), (y0 + y1) / 2, z), (0.006, y1 - y0, width), trim))
    return p


def strip(z0, z1, y, hw, thick, height, mat):
    """A trim strip along both sides (chrome at the belt or the sill)."""
    p = Part()
    for s in (1, -1):
        add_part(p, box((s * (hw + thick / 2), y, (z0 + z1) / 2), (thick, height, z1 - z0), mat))
    return p


def bumper(z, y, half_width, height, depth, mat):
    """A bumper bar across the car, its ends rounded round the corners."""
    def weights(nrm, m):
        if nrm is None:
            return 0.03
        return 0.09 if abs(nrm.z) > 0.7 else 0.035

    zc0, zc1 = z - depth / 2, z + depth / 2
    prof = [(zc0, y - height / 2), (zc1, y - height / 2), (zc1, y + height / 2), (zc0, y + height / 2)]
    return prism(prof, half_width, mat, weights=weights)


def handle(s, hw, y, z, mat):
    return box((s * (hw + 0.012), y, z), (0.025, 0.03, 0.16), mat)


def mirror(s, at, paint, trim, stalk_from):
    """A door mirror: a rounded housing on a short stalk from the cabin side."""
    x, y, z = at
    p = lathe([(0.0, -0.06), (0.06, -0.052), (0.085, -0.02), (0.085, 0.02), (0.06, 0.05), (0.0, 0.058)],
              paint, segments=12, center=(s * x, y, z), scale=(1.0, 0.55))
    add_part(p, box((s * (stalk_from + x - 0.06) / 2, y - 0.02, z + 0.02), (abs(x - 0.06 - stalk_from), 0.03, 0.05),
                    trim))
    return p


def arch_liners(arches, inner_hw, sill, mat):
    """Dark blocks between each pair of wheels, so an arch shows a wheel well, not the far side."""
    p = Part()
    for zc, yc, r in arches:
        top = yc + r
        add_part(p, box((0, (sill + top) / 2, zc), (2 * inner_hw, top - sill, 2 * r), mat))
    return p
