"""Shared pieces of the model scripts: run inside Blender (`blender -b --factory-startup -P x.py --
out.glb`), they build meshes in the game's own frame and write one .glb.

Frames. The game is left-handed: x right, y up, z forward. glTF is right-handed with +y up and the
front of an asset facing +z, so its right-hand side lies at -x; the engine reads a model as
(x, y, z)game = (-x, y, z)glTF. Every position here is given in game coordinates and goes through
`g()`, which also turns glTF's +y up into Blender's +z up (the exporter turns it back): a model
faces Blender's -y, its right side at Blender's -x, as Blender's own front view shows it.

Colours are given as the game shows them (sRGB, as in the templates) and written as glTF's linear
base colour factors; the loader turns them back.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Vector


# --- command line, scene ------------------------------------------------------------------------

def args():
    """The words after `--` on Blender's command line."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def out_path():
    a = args()
    if not a or not a[0].endswith(".glb"):
        raise SystemExit("usage: blender -b --factory-startup -P script.py -- out.glb")
    return os.path.abspath(a[0])


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def g(x, y, z):
    """A game-frame point (x right, y up, z forward) as a Blender point."""
    return Vector((-x, -z, y))


# --- materials ----------------------------------------------------------------------------------

_materials = {}


def linear(c):
    """A colour as the game shows it (sRGB) as glTF's linear factor (the loader turns it back)."""
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def material(name, color, metal=0.0, rough=0.5, alpha=1.0, image=None, two_sided=False, unlit=False):
    """A glTF metal/rough material of the game colour `color`. `image`: a bpy image used as the
    base-colour texture (then the colour is not used). Glass and veils blend (alpha < 1); lamps
    and lit signs are `unlit` (KHR_materials_unlit, as the game's own lamp materials); everything
    else is one-sided so the game culls back faces as it does for its own shapes."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes, links = m.node_tree.nodes, m.node_tree.links
    bsdf = nodes["Principled BSDF"]
    lin = (linear(color[0]), linear(color[1]), linear(color[2]), 1.0)
    tex = None
    if image is not None:
        tex = nodes.new("ShaderNodeTexImage")
        tex.image = image
    if unlit:
        # The exporter writes a colour wired straight to the output as an unlit material.
        nodes.remove(bsdf)
        surface = nodes["Material Output"].inputs["Surface"]
        if tex is None:
            rgb = nodes.new("ShaderNodeRGB")
            rgb.outputs[0].default_value = lin
            links.new(rgb.outputs[0], surface)
        else:
            links.new(tex.outputs["Color"], surface)
    else:
        bsdf.inputs["Base Color"].default_value = lin
        bsdf.inputs["Metallic"].default_value = metal
        bsdf.inputs["Roughness"].default_value = rough
        if alpha < 1.0:
            bsdf.inputs["Alpha"].default_value = alpha
        if tex is not None:
            links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    if alpha < 1.0:
        m.blend_method = "BLEND"
        m.shadow_method = "HASHED"
    m.use_backface_culling = not two_sided
    m.diffuse_color = (*lin[:3], alpha)
    _materials[name] = m
    return m


def png_image(name, w, h, pixel):
    """A packed image (written into the .glb) from pixel(x, y) -> (r, g, b, a) in 0..1; y = 0 is
    the picture's top row, as in the PNG files."""
    img = bpy.data.images.new(name, w, h, alpha=True)
    px = []
    for row in range(h):
        y = h - 1 - row  # Blender stores the bottom row first
        for x in range(w):
            px.extend(pixel(x, y))
    img.pixels[:] = px
    img.file_format = "PNG"
    img.pack()
    return img


def file_image(path):
    img = bpy.data.images.load(path)
    img.pack()
    return img


# --- meshes -------------------------------------------------------------------------------------

class Part:
    """Geometry under construction for one node: a bmesh whose faces carry material slots."""

    def __init__(self):
        self.bm = bmesh.new()
        self.mats = []

    def slot(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def face(self, pts, mat, smooth=True):
        vs = [self.bm.verts.new(p) for p in pts]
        f = self.bm.faces.new(vs)
        f.material_index = self.slot(mat)
        f.smooth = smooth
        return f


def _finish_solid(bm, faces):
    # A closed lathe's seam and poles come out as doubled corners: weld them first.
    bmesh.ops.remove_doubles(bm, verts=list(bm.verts), dist=1e-6)
    faces = [f for f in bm.faces if f.is_valid]
    bmesh.ops.recalc_face_normals(bm, faces=faces)
    bm.normal_update()


def orient_out(part, centre):
    """Turns every face of an open surface (a veil, a hair cap) to face away from the game point
    `centre`, or from the axis x = centre[0], z = centre[2] when centre[1] is None."""
    part.bm.normal_update()
    for f in part.bm.faces:
        c = f.calc_center_median()
        gc = Vector((-c.x, c.z, -c.y))
        ref = Vector((centre[0], gc.y if centre[1] is None else centre[1], centre[2]))
        if _game_normal(f).dot(gc - ref) < 0:
            f.normal_flip()
    part.bm.normal_update()
    return part


def new_object(name, part, origin=(0, 0, 0)):
    """Turns a Part into a mesh object named `name`, placed at game point `origin` (its mesh is
    built around the origin's frame: positions in the Part are relative to it)."""
    mesh = bpy.data.meshes.new(name)
    part.bm.to_mesh(mesh)
    part.bm.free()
    for m in part.mats:
        mesh.materials.append(m)
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)
    obj = bpy.data.objects.new(name, mesh)
    obj.location = g(*origin)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def empty(name, at, parent=None):
    """A node without a mesh (an anchor for things the game adds there)."""
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = 0.1
    obj.location = g(*at)
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


def bevel(obj, width, segments=3, angle=35, weighted=False, harden=True):
    """Rounds the object's edges: by angle, or (weighted) by each edge's own bevel weight,
    measured in metres times `width`."""
    mod = obj.modifiers.new("Bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = "WEIGHT" if weighted else "ANGLE"
    mod.angle_limit = math.radians(angle)
    mod.harden_normals = harden
    mod.use_clamp_overlap = True
    mod.miter_outer = "MITER_ARC"
    return mod


def apply_modifiers(obj):
    dg = bpy.context.evaluated_depsgraph_get()
    mesh = bpy.data.meshes.new_from_object(obj.evaluated_get(dg), preserve_all_data_layers=True, depsgraph=dg)
    old = obj.data
    obj.modifiers.clear()
    obj.data = mesh
    mesh.name = old.name
    bpy.data.meshes.remove(old)


def join(name, objs):
    """Joins objects (modifiers applied) into one node named `name`; the first keeps its origin."""
    for o in objs:
        apply_modifiers(o)
    for o in bpy.context.scene.objects:
        o.select_set(False)
    for o in objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]
    if len(objs) > 1:
        bpy.ops.object.join()
    obj = objs[0]
    obj.name = name
    obj.data.name = name
    return obj


def add_part(part, other):
    """Copies Part `other` into `part` (materials kept), then frees it."""
    tmp = bpy.data.meshes.new("tmp")
    other.bm.to_mesh(tmp)
    base = len(part.bm.faces)
    part.bm.from_mesh(tmp)
    faces = list(part.bm.faces)[base:]
    for f in faces:
        f.material_index = part.slot(other.mats[f.material_index])
    bpy.data.meshes.remove(tmp)
    other.bm.free()


# --- shapes (all points in game coordinates) ---------------------------------------------------

def prism(profile, half_width, mat, top_half_width=None, y_span=None, edge_mats=None, weights=None,
          caps=True, shift=(0, 0, 0)):
    """A side profile (z, y points, counter-clockwise seen from the car's right) pushed across x.
    `top_half_width` narrows it toward the top (tumblehome) over `y_span` (y0, y1). edge_mats(i)
    may give the face between profile points i and i+1 its own material; weights(n, m) gives the
    bevel weight (metres) of an edge between the side and a face of normal n (game frame) and
    material m; weights(None, None) that of a sharp edge between two faces of the profile."""
    p = Part()
    bm = p.bm
    y0, y1 = y_span or (min(q[1] for q in profile), max(q[1] for q in profile))

    def hw(y):
        if top_half_width is None:
            return half_width
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return half_width + (top_half_width - half_width) * t

    sx, sy, sz = shift
    right = [bm.verts.new(g(sx + hw(y), sy + y, sz + z)) for z, y in profile]
    left = [bm.verts.new(g(sx - hw(y), sy + y, sz + z)) for z, y in profile]
    main = p.slot(mat)
    faces = []
    n = len(profile)
    for i in range(n):
        j = (i + 1) % n
        f = bm.faces.new((right[i], right[j], left[j], left[i]))
        f.material_index = p.slot(edge_mats(i)) if edge_mats and edge_mats(i) else main
        f.smooth = True
        faces.append(f)
    if caps:
        for ring in (right, left):
            f = bm.faces.new(ring)
            f.material_index = main
            f.smooth = True
            faces.append(f)
    _finish_solid(bm, faces)
    if weights:
        bw = bm.edges.layers.bevel_weight.verify()
        for e in bm.edges:
            if len(e.link_faces) != 2:
                continue
            a, b = e.link_faces
            na, nb = _game_normal(a), _game_normal(b)
            side = [n for n in (na, nb) if abs(n.x) > 0.8]
            if len(side) == 1:
                other = nb if side[0] is na else na
                e[bw] = min(1.0, weights(other, p.mats[(b if side[0] is na else a).material_index]))
            elif not side and na.dot(nb) < math.cos(math.radians(28)):
                e[bw] = min(1.0, weights(None, None))
    return p


def _game_normal(face):
    n = face.normal
    return Vector((-n.x, n.z, -n.y))


def box(center, size, mat):
    """An axis-aligned box in game coordinates."""
    cx, cy, cz = center
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    return prism([(cz - hz, cy - hy), (cz + hz, cy - hy), (cz + hz, cy + hy), (cz - hz, cy + hy)],
                 hx, mat, shift=(cx, 0, 0))


def lathe(profile, mat, segments=16, axis="y", center=(0, 0, 0), scale=(1, 1), start=0.0,
          sweep=2 * math.pi, warp=None, cap_ends=True):
    """A surface of revolution: profile is (radius, height) pairs along the axis ("y" upright or
    "x" sideways). scale stretches the two crosswise directions (an oval torso); a partial
    `sweep` leaves it open (a veil). warp(p) may move each game point afterwards (a train)."""
    p = Part()
    bm = p.bm
    slot = p.slot(mat)
    full = abs(sweep - 2 * math.pi) < 1e-6
    steps = segments if full else segments + 1
    rings = []
    for r, h in profile:
        ring = []
        for k in range(steps):
            a = start + sweep * k / segments
            u, v = r * math.cos(a) * scale[0], r * math.sin(a) * scale[1]
            if axis == "y":
                q = Vector((center[0] + u, center[1] + h, center[2] + v))
            else:  # axis x: the wheel's axle
                q = Vector((center[0] + h, center[1] + v, center[2] + u))
            if warp:
                q = Vector(warp(q))
            ring.append(bm.verts.new(g(*q)) if r > 1e-6 or k == 0 else ring[0])
        rings.append(ring)
    faces = []
    for i in range(len(rings) - 1):
        a, b = rings[i], rings[i + 1]
        for k in range(segments):
            k2 = (k + 1) % steps
            quad = [a[k], a[k2], b[k2], b[k]]
            uniq = []
            for v in quad:
                if v not in uniq:
                    uniq.append(v)
            if len(uniq) >= 3:
                f = bm.faces.new(uniq)
                f.material_index = slot
                f.smooth = True
                faces.append(f)
    if full and cap_ends:
        for ring, r in ((rings[0], profile[0][0]), (rings[-1], profile[-1][0])):
            if r > 1e-6:
                f = bm.faces.new(ring)
                f.material_index = slot
                f.smooth = True
                faces.append(f)
    if full:
        _finish_solid(bm, faces)
    return p


def ellipsoid(center, radii, mat, segments=12, rings=8):
    """A smooth ellipsoid (heads, hands, flowers)."""
    prof = [(math.sin(math.pi * i / rings), -math.cos(math.pi * i / rings)) for i in range(rings + 1)]
    prof = [(r * 1.0, h * radii[1]) for r, h in prof]
    return lathe(prof, mat, segments=segments, center=center, scale=(radii[0], radii[2]))


def panel(pts, mat, outward, smooth=False):
    """A flat one-sided polygon (glass, a light's lens) facing `outward` (game frame)."""
    p = Part()
    f = p.face([g(*q) for q in pts], mat, smooth=smooth)
    f.normal_update()
    n = _game_normal(f)
    if n.dot(Vector(outward)) < 0:
        f.normal_flip()
    return p


def rounded_outline(corners, radius, steps=3):
    """A closed 2-D outline through `corners` (in order) with each corner rounded."""
    out = []
    n = len(corners)
    for i in range(n):
        p0, p1, p2 = Vector(corners[i - 1]), Vector(corners[i]), Vector(corners[(i + 1) % n])
        d0, d1 = (p0 - p1), (p2 - p1)
        r = min(radius, d0.length * 0.45, d1.length * 0.45)
        a, b = p1 + d0.normalized() * r, p1 + d1.normalized() * r
        for k in range(steps + 1):
            t = k / steps
            # A quadratic curve from a to b pulled toward the corner.
            q = a * (1 - t) ** 2 + p1 * 2 * t * (1 - t) + b * t * t
            out.append((q.x, q.y))
    return out


def uv_project(obj, length_range, height_range):
    """UVs from the side: u runs along the car (rear 0 to front 1), v up it, so a paint picture
    lighter along its top row shows lighter high on the body."""
    mesh = obj.data
    if not mesh.uv_layers:
        mesh.uv_layers.new(name="UVMap")
    uv = mesh.uv_layers.active.data
    z0, z1 = length_range
    y0, y1 = height_range
    mw = obj.matrix_world
    for loop in mesh.loops:
        p = mw @ mesh.vertices[loop.vertex_index].co
        gz, gy = -p.y, p.z
        uv[loop.index].uv = ((gz - z0) / (z1 - z0), (gy - y0) / (y1 - y0))


def uv_tile_along(obj, mat_name, tiles, length_range, height_range):
    """For faces of material `mat_name`: u across `tiles` repeats along the car, v over the band's
    height (the taxi's checker band)."""
    mesh = obj.data
    uv = mesh.uv_layers.active.data
    idx = [i for i, m in enumerate(mesh.materials) if m.name == mat_name]
    mw = obj.matrix_world
    z0, z1 = length_range
    y0, y1 = height_range
    for poly in mesh.polygons:
        if poly.material_index not in idx:
            continue
        for li in poly.loop_indices:
            p = mw @ mesh.vertices[mesh.loops[li].vertex_index].co
            gz, gy = -p.y, p.z
            uv[li].uv = ((gz - z0) / (z1 - z0) * tiles, (gy - y0) / (y1 - y0))


def build(name, parts, origin=(0, 0, 0), bevel_width=None, weighted=False, segments=3, angle=35,
          smooth_angle=40):
    """Makes node `name` from Parts (each beveled the same way, then joined)."""
    objs = []
    for k, part in enumerate(parts):
        o = new_object(f"{name}.{k}", part, origin)
        if bevel_width:
            bevel(o, bevel_width, segments=segments, angle=angle, weighted=weighted)
        objs.append(o)
    obj = join(name, objs)
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = math.radians(smooth_angle)
    return obj


def merge(name, objs):
    """Joins finished nodes into one."""
    return join(name, objs)


# --- output -------------------------------------------------------------------------------------

def triangles(obj):
    mesh = obj.data
    mesh.calc_loop_triangles()
    return len(mesh.loop_triangles)


def report(path):
    total = 0
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            t = triangles(o)
            total += t
            print(f"  {o.name:16s} {t:6d} triangles  materials: {', '.join(m.name for m in o.data.materials)}")
        else:
            print(f"  {o.name:16s} (empty) at game {(-o.location.x, o.location.z, -o.location.y)}")
    print(f"{os.path.basename(path)}: {total} triangles")


def export(path):
    """Writes every object of the scene as one .glb (modifiers applied, +y up)."""
    for o in bpy.context.scene.objects:
        if o.type == "MESH" and not o.data.uv_layers:
            o.data.uv_layers.new(name="UVMap")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_texcoords=True, export_normals=True, export_colors=False,
                              export_cameras=False, export_lights=False, export_animations=False,
                              export_extras=False, export_materials="EXPORT", export_image_format="AUTO")
    report(path)
