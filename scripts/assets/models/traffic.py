"""The town's traffic: saloon, taxi, van and bus bodies (assets/models/<name>.glb), each fitted to
its template under assets/templates/Traffic/ (collider box, wheel places, lamp heights). The
wheels are wheels.py's models.

    blender -b --factory-startup -P scripts/assets/models/traffic.py -- assets/models/saloon.glb

The file name picks the car. Nodes: "Body" (its paint is the material "Paint"), "Glass",
"Headlights", "Taillights", and on the taxi its roof "Sign".
"""
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import carbody as cb  # noqa: E402
import modelkit as mk  # noqa: E402

# 5 x 7 letters for the signs.
FONT = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    " ": ["....."] * 7,
}


def sign_image(name, text, w, h, ink, ground):
    """The text centred on a w x h picture, one letter pixel a square of the same size."""
    cols = len(text) * 6 - 1
    scale = max(1, min(w // (cols + 2), h // 8))
    x0, y0 = (w - cols * scale) // 2, (h - 7 * scale) // 2

    def pixel(x, y):
        cx, cy = (x - x0) // scale, (y - y0) // scale
        if 0 <= cy < 7 and 0 <= cx < cols and cx % 6 < 5:
            ch = text[cx // 6]
            if FONT[ch][cy][cx % 6] == "#":
                return (*ink, 1)
        return (*ground, 1)
    return mk.png_image(name, w, h, pixel)


def checker_image():
    return mk.png_image("checker", 32, 16, lambda x, y: (0.05, 0.05, 0.05, 1) if (x // 8 + y // 8) % 2 else
                        (0.97, 0.97, 0.95, 1))


def lamps_front_rear(m, z_front, z_rear, head_at, tail_at, head_size, tail_size):
    head, tail = mk.Part(), mk.Part()
    for s in (1, -1):
        cb.lamp(s * head_at[0], head_at[1], z_front, *head_size, 0.02, m["head"], 1, head)
        cb.lamp(s * tail_at[0], tail_at[1], z_rear, *tail_size, 0.02, m["tail"], -1, tail)
    return head, tail


def finish(body_parts, details, glass, head, tail, length, height):
    shell = mk.build("Shell", body_parts, bevel_width=1.0, weighted=True, segments=3)
    trim = mk.build("Details", [details])
    body = mk.merge("Body", [shell, trim])
    mk.uv_project(body, (-length / 2, length / 2), (0.0, height))
    mk.build("Glass", [glass])
    mk.build("Headlights", [head], bevel_width=0.006, segments=1)
    mk.build("Taillights", [tail], bevel_width=0.006, segments=1)
    return body


# --- the saloon and the taxi: a three-box car on 0.33 m wheels at x +-0.78, z +-1.35 -----------

def saloon(m, paint, taxi=False):
    hw, sill, belt = 0.89, 0.20, 0.90
    nose = [(2.10, sill), (2.19, 0.27), (2.21, 0.40), (2.20, 0.70), (2.14, 0.80), (2.00, 0.85), (1.60, 0.88)]
    tail = [(-1.70, belt + 0.02), (-2.02, 0.92), (-2.13, 0.88), (-2.19, 0.78), (-2.21, 0.42), (-2.18, 0.27),
            (-2.08, sill)]
    arches = [(1.35, 0.33, 0.41), (-1.35, 0.33, 0.41)]
    cabin = [(1.05, 0.88), (0.32, 1.335), (0.15, 1.385), (-0.92, 1.385), (-1.08, 1.335), (-1.66, 0.88)]
    span = (0.88, 1.385)
    hwc = cb.half_width_fn(0.85, 0.70, span)
    lower = cb.lower_body(nose, tail, sill, arches, hw, paint, m["trim"], corner=0.2, top=0.07)
    green = cb.greenhouse(cabin, 0.85, 0.70, span, paint, roof=0.1, crease=0.08)

    def a_line(y):
        (z0, y0), (z1, y1) = cabin[0], cabin[1]
        return z0 + (z1 - z0) * (y - y0) / (y1 - y0) - 0.08

    def c_line(y):
        (z0, y0), (z1, y1) = cabin[5], cabin[4]
        return z0 + (z1 - z0) * (y - y0) / (y1 - y0) + 0.16

    lo, hi = 0.96, 1.29
    panes = [[(a_line(lo), lo), (-0.04, lo), (-0.04, hi), (a_line(hi), hi)],
             [(-0.14, lo), (c_line(lo), lo), (c_line(hi), hi), (-0.14, hi)]]
    glass, _ = cb.side_windows(panes, hwc, m["glass"], m["tint"], radius=0.05)
    band = [(a_line(lo) + 0.02, lo - 0.02), (c_line(lo) - 0.02, lo - 0.02), (c_line(hi + 0.01) - 0.02, hi + 0.01),
            (a_line(hi + 0.01) + 0.02, hi + 0.01)]
    _, tint = cb.side_windows([band], hwc, m["glass"], m["tint"], radius=0.05)
    for a, b in ((cabin[0], cabin[1]), (cabin[5], cabin[4])):
        g2, t2 = cb.sloped_window(a, b, hwc, 0.08, 0.05, m["glass"], m["tint"], radius=0.06)
        mk.add_part(glass, g2)
        mk.add_part(tint, t2)

    d = mk.Part()
    mk.add_part(d, tint)
    mk.add_part(d, cb.arch_liners(arches, 0.62, sill, m["trim"]))
    mk.add_part(d, cb.door_lines([0.92, -0.09, -0.93], 0.26, 0.86, hw, m["trim"]))
    for z in (0.08, -0.82):
        mk.add_part(d, cb.pair(cb.handle, hw, 0.78, z, m["chrome"]))
    mk.add_part(d, cb.strip(-0.92, 0.92, 0.27, hw, 0.01, 0.12, m["trim"]))                # sills
    mk.add_part(d, cb.bumper(2.18, 0.40, 0.92, 0.20, 0.14, m["trim"]))
    mk.add_part(d, cb.bumper(-2.18, 0.40, 0.92, 0.20, 0.14, m["trim"]))
    mk.add_part(d, mk.box((0, 0.60, 2.215), (0.78, 0.17, 0.02), m["trim"]))               # grille
    mk.add_part(d, mk.box((0, 0.69, 2.225), (0.80, 0.02, 0.02), m["chrome"]))
    mk.add_part(d, mk.box((0, 0.42, 2.255), (0.44, 0.10, 0.01), m["plate"]))
    mk.add_part(d, mk.box((0, 0.62, -2.215), (0.44, 0.11, 0.012), m["plate"]))
    mk.add_part(d, cb.pair(lambda s: cb.mirror(s, (0.93, 1.02, 0.88), paint, m["trim"], hwc(1.02))))
    if taxi:
        mk.add_part(d, cb.strip(-1.6, 1.6, 0.70, hw, 0.008, 0.14, m["checker"]))
    head, tail = lamps_front_rear(m, 2.20, -2.20, (0.60, 0.72), (0.64, 0.78), (0.38, 0.14), (0.32, 0.15))
    body = finish([lower, green], d, glass, head, tail, 4.4, 1.4)
    if taxi:
        mk.uv_tile_along(body, "TaxiChecker", 12, (-1.6, 1.6), (0.63, 0.77))
        sign = mk.box((0, 1.465, -0.25), (0.64, 0.16, 0.28), m["sign"])
        mk.build("Sign", [sign], bevel_width=0.04, segments=2)
        sign_uvs(bpy_object("Sign"))
    return body


def bpy_object(name):
    return bpy.data.objects[name]


def sign_uvs(obj):
    """The sign's picture on its front and back (u across, v up); its ends and top stay plain."""
    mesh = obj.data
    uv = mesh.uv_layers.new(name="UVMap").data
    for poly in mesh.polygons:
        n = poly.normal
        gz = -n.y
        for li in poly.loop_indices:
            p = mesh.vertices[mesh.loops[li].vertex_index].co
            gx, gy = -p.x, p.z
            if abs(gz) > 0.7:
                # Seen from the front the car's right (+x) is on the left, so u runs toward -x.
                u = (0.32 - gx) / 0.64 if gz > 0 else (gx + 0.32) / 0.64
                uv[li].uv = (u, (gy - 1.385) / 0.16)
            else:
                uv[li].uv = (0.02, 0.02)  # the picture's plain border


# --- the van: a high-roofed panel van on 0.36 m wheels at x +-0.88 -------------------------------

def van(m, paint):
    hw, sill = 0.99, 0.24
    nose = [(2.40, sill), (2.49, 0.32), (2.52, 0.50), (2.51, 0.86), (2.42, 0.99), (2.15, 1.12)]
    tail = [(-2.47, 2.14), (-2.51, 2.0), (-2.51, 0.40), (-2.47, 0.31), (-2.40, sill)]
    roof = 2.2
    shell_prof = nose + [(1.92, 1.20), (1.28, 2.06), (1.12, roof), (-2.35, roof)] + tail
    arches = [(1.65, 0.36, 0.44), (-1.6, 0.36, 0.44)]
    shell = cb.lower_body(shell_prof, [], sill, arches, hw, paint, m["trim"], corner=0.18, top=0.12,
                          bottom=0.03, lip=0.035, crease=0.07)
    flat = (lambda y: hw)

    def a_line(y):
        return 1.92 + (1.28 - 1.92) * (y - 1.20) / (2.06 - 1.20) - 0.10

    lo, hi = 1.30, 1.86
    panes = [[(a_line(lo), lo), (1.02, lo), (1.02, hi), (a_line(hi), hi)]]
    glass, tint = cb.side_windows(panes, flat, m["glass"], m["tint"], radius=0.05)
    g2, t2 = cb.sloped_window((1.92, 1.20), (1.28, 2.06), flat, 0.1, 0.06, m["glass"], m["tint"], radius=0.07)
    mk.add_part(glass, g2)
    mk.add_part(tint, t2)
    d = mk.Part()
    mk.add_part(d, tint)
    mk.add_part(d, cb.arch_liners(arches, 0.72, sill, m["trim"]))
    for s in (1, -1):  # the rear doors' windows
        g3 = mk.panel([(s * x, y, -2.51 - cb.GLASS_OFF) for x, y in
                       mk.rounded_outline([(0.08, 1.45), (0.8, 1.45), (0.8, 1.95), (0.08, 1.95)], 0.05)],
                      m["glass"], (0, 0, -1))
        t3 = mk.panel([(s * x, y, -2.51 - cb.TINT_OFF) for x, y in
                       mk.rounded_outline([(0.08, 1.45), (0.8, 1.45), (0.8, 1.95), (0.08, 1.95)], 0.05)],
                      m["tint"], (0, 0, -1))
        mk.add_part(glass, g3)
        mk.add_part(d, t3)
    mk.add_part(d, mk.box((0, 1.2, -2.515), (0.012, 1.7, 0.006), m["trim"]))              # rear doors' split
    mk.add_part(d, cb.door_lines([1.02], 0.30, 1.98, hw, m["trim"]))                      # cab doors
    mk.add_part(d, cb.door_lines([1.90], 0.84, 1.22, hw, m["trim"]))
    for s in (1, -1):                                                                     # lamp housings
        mk.add_part(d, mk.box((s * 0.64, 0.80, 2.515), (0.42, 0.22, 0.02), m["trim"]))
    mk.add_part(d, mk.box((hw + 0.002, 1.1, -0.55), (0.006, 1.6, 0.012), m["trim"]))      # sliding door
    mk.add_part(d, mk.box((hw + 0.002, 1.1, 0.80), (0.006, 1.6, 0.012), m["trim"]))
    mk.add_part(d, cb.strip(-2.4, 1.55, 1.0, hw, 0.008, 0.3, m["stripe"]))
    for z in (0.92, -0.42):
        mk.add_part(d, cb.pair(cb.handle, hw, 1.05, z, m["trim"]))
    mk.add_part(d, cb.bumper(2.50, 0.40, 1.01, 0.22, 0.14, m["trim"]))
    mk.add_part(d, cb.bumper(-2.50, 0.40, 1.01, 0.22, 0.14, m["trim"]))
    mk.add_part(d, mk.box((0, 0.70, 2.52), (0.9, 0.22, 0.02), m["trim"]))                 # grille
    mk.add_part(d, mk.box((0, 0.44, 2.575), (0.44, 0.10, 0.01), m["plate"]))
    mk.add_part(d, cb.pair(lambda s: cb.mirror(s, (1.09, 1.45, 1.55), m["trim"], m["trim"], hw)))
    head, tail = lamps_front_rear(m, 2.525, -2.51, (0.64, 0.80), (0.80, 0.78), (0.36, 0.16), (0.18, 0.42))
    return finish([shell], d, glass, head, tail, 5.0, 2.2)


# --- the bus: a 10 m town bus on 0.45 m wheels, doors on its right, many windows -----------------

def bus(m, paint):
    hw, sill, roof = 1.25, 0.28, 3.0
    front = [(4.96, sill), (5.0, 0.36), (5.0, 2.76), (4.94, 2.94), (4.80, roof)]
    rear = [(-4.80, roof), (-4.94, 2.94), (-5.0, 2.76), (-5.0, 0.36), (-4.96, sill)]
    arches = [(3.4, 0.45, 0.56), (-3.1, 0.45, 0.56)]
    shell = cb.lower_body(front, rear, sill, arches, hw, paint, m["trim"], corner=0.22, top=0.16,
                          bottom=0.04, lip=0.04, crease=0.06)
    flat = (lambda y: hw)
    lo, hi = 1.52, 2.56
    # Left: the driver's window, then a run of bays to the back. Right: the front door, bays, the
    # middle door, bays.
    left = [[(4.70, lo), (4.02, lo), (4.02, hi), (4.70, hi)]]
    z = 3.9
    while z - 1.0 > -4.75:
        left.append([(z, lo), (z - 1.0, lo), (z - 1.0, hi), (z, hi)])
        z -= 1.12
    right = [[(4.72, 0.42), (4.06, 0.42), (4.06, hi), (4.72, hi)]]                           # front door
    for z0, z1 in ((3.94, 2.94), (2.82, 1.82), (1.70, 0.70)):
        right.append([(z0, lo), (z1, lo), (z1, hi), (z0, hi)])
    right.append([(0.58, 0.42), (-0.52, 0.42), (-0.52, hi), (0.58, hi)])                    # middle door
    z = -0.64
    while z - 1.0 > -4.75:
        right.append([(z, lo), (z - 1.0, lo), (z - 1.0, hi), (z, hi)])
        z -= 1.12
    glass, tint = cb.side_windows(left, flat, m["glass"], m["tint"], radius=0.06, sides=(-1,))
    g2, t2 = cb.side_windows(right, flat, m["glass"], m["tint"], radius=0.06, sides=(1,))
    mk.add_part(glass, g2)
    mk.add_part(tint, t2)
    g3, t3 = cb.sloped_window((5.0, 1.2), (5.0, 2.58), flat, 0.26, 0.01, m["glass"], m["tint"], radius=0.1,
                              facing=(1, 0))
    g4, t4 = cb.sloped_window((-5.0, 1.9), (-5.0, 2.6), flat, 0.3, 0.01, m["glass"], m["tint"], radius=0.1,
                              facing=(-1, 0))
    for a, b in ((glass, g3), (tint, t3), (glass, g4), (tint, t4)):
        mk.add_part(a, b)
    d = mk.Part()
    mk.add_part(d, tint)
    mk.add_part(d, cb.arch_liners(arches, 0.96, sill, m["trim"]))
    for z0, z1, sides in ((-4.75, 4.75, (-1,)), (-4.75, -0.52, (1,)), (0.58, 4.06, (1,))):  # the band
        mk.add_part(d, band(z0, z1, 1.3, hw, 0.2, m["cream"], sides))
    mk.add_part(d, mk.box((0, roof + 0.01, 0), (2.1, 0.03, 9.2), m["cream"]))              # roof panel
    mk.add_part(d, mk.box((hw + 0.004, 1.49, 4.39), (0.01, 2.1, 0.02), m["trim"]))         # door splits
    mk.add_part(d, mk.box((hw + 0.004, 1.49, 0.03), (0.01, 2.1, 0.02), m["trim"]))
    mk.add_part(d, cb.bumper(5.02, 0.45, 1.27, 0.24, 0.12, m["trim"]))
    mk.add_part(d, cb.bumper(-5.02, 0.45, 1.27, 0.24, 0.12, m["trim"]))
    mk.add_part(d, mk.box((0, 0.95, -5.01), (1.6, 0.5, 0.02), m["trim"]))                 # engine grille
    mk.add_part(d, mk.box((0, 0.72, 5.012), (0.5, 0.12, 0.01), m["plate"]))
    mk.add_part(d, cb.pair(lambda s: cb.mirror(s, (1.42, 2.2, 4.9), m["trim"], m["trim"], hw)))
    dest = mk.box((0, 2.75, 5.012), (1.4, 0.22, 0.014), m["dest"])
    head, tail = lamps_front_rear(m, 5.0, -5.0, (0.85, 0.72), (0.90, 0.80), (0.36, 0.16), (0.3, 0.3))
    mk.add_part(head, dest)
    body = finish([shell], d, glass, head, tail, 10.0, 3.0)
    dest_uvs(bpy_object("Headlights"))
    return body


def band(z0, z1, y, hw, height, mat, sides):
    p = mk.Part()
    for s in sides:
        mk.add_part(p, mk.box((s * (hw + 0.005), y, (z0 + z1) / 2), (0.01, height, z1 - z0), mat))
    return p


def dest_uvs(obj):
    """The destination picture across the front of the sign box (the lamps use its plain edge)."""
    mesh = obj.data
    uv = mesh.uv_layers.new(name="UVMap").data
    dest = [i for i, mt in enumerate(mesh.materials) if mt.name == "Destination"]
    for poly in mesh.polygons:
        for li in poly.loop_indices:
            p = mesh.vertices[mesh.loops[li].vertex_index].co
            gx, gy = -p.x, p.z
            if poly.material_index in dest and -poly.normal.y > 0.7:
                uv[li].uv = ((0.7 - gx) / 1.4, (gy - 2.64) / 0.22)
            else:
                uv[li].uv = (0.01, 0.01)


CARS = {
    "saloon": ((0.16, 0.34, 0.68), lambda m, p: saloon(m, p)),
    "taxi": ((1.0, 0.78, 0.1), lambda m, p: saloon(m, p, taxi=True)),
    "van": ((0.93, 0.93, 0.9), van),
    "bus": ((0.78, 0.12, 0.12), bus),
}


def main():
    path = mk.out_path()
    kind = os.path.splitext(os.path.basename(path))[0]
    if kind not in CARS:
        raise SystemExit(f"no car called {kind}: one of {', '.join(CARS)}")
    colour, make = CARS[kind]
    mk.reset()
    m = cb.standard_materials()
    m["checker"] = mk.material("TaxiChecker", (1, 1, 1), rough=0.5, image=checker_image())
    m["sign"] = mk.material("TaxiSign", (1, 1, 1), unlit=True,
                            image=sign_image("taxi_sign", "TAXI", 104, 26, (0.08, 0.08, 0.08), (1.0, 0.92, 0.45)))
    m["stripe"] = mk.material("Stripe", (0.95, 0.45, 0.1), rough=0.4)
    m["cream"] = mk.material("Cream", (0.95, 0.92, 0.82), metal=0.2, rough=0.35)
    m["dest"] = mk.material("Destination", (1, 1, 1), unlit=True,
                            image=sign_image("destination", "12 TOWN", 176, 26, (1.0, 0.7, 0.1), (0.05, 0.04, 0.02)))
    paint = mk.material("Paint", colour, metal=0.3, rough=0.35)
    make(m, paint)  # the exporter writes only the materials the car's meshes use
    mk.export(path)


if __name__ == "__main__":
    main()
