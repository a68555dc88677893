"""Renders a written .glb for a look: a three-quarter view and a side view, as PNG files.

    blender -b --factory-startup -P scripts/assets/models/render_preview.py -- model.glb OUT_DIR \
        [views=more] [wheels=wheel.glb at=X,Y,Z1,Z2] [pose=walk] [look=X,Y,Z from=X,Y,Z]
        [deco=Look,Look] [paint=picture.png] [tag=_name]

wheels= puts a wheel model at (+-X, Y, Z1) and (+-X, Y, Z2), the left ones turned half round, as
the car's template will; pose=walk swings the limbs as the walk animation does at its widest;
deco= adds the limousine template's decorations of those looks (to see that they sit on the
body); paint= puts another paint picture on "LimoPaint"; tag= is added to the pictures' names.

It reads the file back through Blender's glTF importer (so what is seen is what was written),
stands the model on a grey ground under a sun and renders with EEVEE (the "Standard" view, so the
colours come out as the game shows them).
"""
import math
import os
import sys

import bpy
from mathutils import Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import modelkit as mk  # noqa: E402


def bounds():
    lo, hi = Vector((1e9, 1e9, 1e9)), Vector((-1e9, -1e9, -1e9))
    for o in bpy.context.scene.objects:
        if o.type != "MESH":
            continue
        for corner in o.bound_box:
            p = o.matrix_world @ Vector(corner)
            lo = Vector(map(min, lo, p))
            hi = Vector(map(max, hi, p))
    return lo, hi


def stage(lo, hi):
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_EEVEE"
    scene.eevee.use_gtao = True
    scene.eevee.use_soft_shadows = True
    scene.eevee.taa_render_samples = 32
    scene.view_settings.view_transform = "Standard"
    scene.render.resolution_x, scene.render.resolution_y = 1000, 560
    world = bpy.data.worlds.new("Sky")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.65, 0.8, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world
    size = max(hi - lo)
    bpy.ops.mesh.primitive_plane_add(size=size * 6, location=(0, 0, min(lo.z, 0.0)))
    ground = bpy.context.active_object
    gm = bpy.data.materials.new("Ground")
    gm.diffuse_color = (0.35, 0.36, 0.36, 1)
    gm.use_nodes = True
    gm.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.3, 0.31, 0.31, 1)
    ground.data.materials.append(gm)
    sun = bpy.data.lights.new("Sun", "SUN")
    sun.energy = 3.5
    sun.angle = math.radians(8)
    so = bpy.data.objects.new("Sun", sun)
    so.rotation_euler = (math.radians(40), math.radians(10), math.radians(-35))
    scene.collection.objects.link(so)


def shoot(name, eye, target, ortho=None):
    scene = bpy.context.scene
    cam = bpy.data.cameras.new(name)
    if ortho:
        cam.type = "ORTHO"
        cam.ortho_scale = ortho
    else:
        cam.lens = 50
    co = bpy.data.objects.new(name, cam)
    scene.collection.objects.link(co)
    co.location = eye
    co.rotation_euler = (target - eye).to_track_quat("-Z", "Y").to_euler()
    scene.camera = co
    scene.render.filepath = name
    bpy.ops.render.render(write_still=True)


def load(path):
    """Imports a .glb; returns its root objects."""
    before = set(bpy.context.scene.objects)
    bpy.ops.import_scene.gltf(filepath=path)
    new = [o for o in bpy.context.scene.objects if o not in before]
    return [o for o in new if o.parent is None]


def add_wheels(path, at):
    x, y, z1, z2 = at
    for s in (1, -1):
        for z in (z1, z2):
            holder = bpy.data.objects.new("WheelAt", None)
            bpy.context.scene.collection.objects.link(holder)
            holder.location = mk.g(s * x, y, z)
            holder.rotation_euler = (0, 0, math.pi if s < 0 else 0)
            for root in load(path):
                root.parent = holder


def decorations(looks):
    """Adds the template's decoration parts of the named looks (balloons, ribbons, bouquets,
    flowers: spheres, boxes and cylinders in the car's frame), to see that they sit on the body."""
    import json
    from mathutils import Euler, Matrix
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "templates",
                        "Prefabs", "Limousine.json")
    with open(path) as f:
        root = json.load(f)["object"]
    deco = next(c for c in root["children"] if c["name"] == "Decorations")
    for group in deco["children"]:
        for look in group["children"]:
            if look["name"] not in looks:
                continue
            for part in look["children"]:
                comps = {c["type"]: c.get("fields", {}) for c in part["components"]}
                shape, size = comps["MeshFilter"]["shape"], comps["MeshFilter"]["size"]
                colour = comps["MeshRenderer"].get("color", [1, 1, 1, 1])
                if shape == "Sphere":
                    bpy.ops.mesh.primitive_uv_sphere_add(segments=12, ring_count=8, radius=0.5)
                elif shape == "Cylinder":
                    bpy.ops.mesh.primitive_cylinder_add(vertices=8, radius=0.5, depth=1.0)
                else:
                    bpy.ops.mesh.primitive_cube_add(size=1.0)
                o = bpy.context.active_object
                if shape == "Cylinder":  # Blender's stands along z, the game's along y
                    o.data.transform(Matrix.Rotation(math.pi / 2, 4, "X"))
                o.data.transform(Matrix.Diagonal((size[0], size[2], size[1], 1)))
                rx, ry, rz = [math.radians(a) for a in part.get("rotation", [0, 0, 0])]
                # The game's z, x, y turns in Blender's axes (x mirrored, y and z swapped).
                o.matrix_world = (Matrix.Translation(mk.g(*part["position"])) @ Matrix.Rotation(-ry, 4, "Z")
                                  @ Matrix.Rotation(rx, 4, "X") @ Matrix.Rotation(rz, 4, "Y"))
                m = bpy.data.materials.new(part["name"])
                m.diffuse_color = colour
                m.use_nodes = True
                m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = colour
                o.data.materials.append(m)


def walk_pose():
    """The walk's widest swing: legs against each other, each arm against its own leg."""
    for o in bpy.context.scene.objects:
        n = o.name
        if "Leg" in n or "Arm" in n:
            side = 1 if n.endswith("L") else -1
            sign = side * (-1 if "Arm" in n else 1)
            o.rotation_mode = "XYZ"
            o.rotation_euler.x += math.radians(24) * sign


def main():
    a = mk.args()
    glb, out_dir = os.path.abspath(a[0]), os.path.abspath(a[1])
    opts = dict(w.split("=", 1) for w in a[2:])
    os.makedirs(out_dir, exist_ok=True)
    mk.reset()
    import numpy
    if not hasattr(numpy, "bool"):
        numpy.bool = bool  # Blender 3.4's importer still names this alias, gone from numpy 1.24
    load(glb)
    if "wheels" in opts:
        add_wheels(os.path.abspath(opts["wheels"]), [float(v) for v in opts["at"].split(",")])
    if opts.get("pose") == "walk":
        walk_pose()
    if "deco" in opts:
        decorations(opts["deco"].split(","))
    if "paint" in opts:  # another paint picture on LimoPaint, as the garage gives it
        img = bpy.data.images.load(os.path.abspath(opts["paint"]))
        for n in bpy.data.materials["LimoPaint"].node_tree.nodes:
            if n.type == "TEX_IMAGE":
                n.image = img
    bpy.context.view_layer.update()
    lo, hi = bounds()
    stage(lo, hi)
    centre = (lo + hi) / 2
    size = max(hi - lo)
    stem = os.path.splitext(os.path.basename(glb))[0] + opts.get("tag", "")
    # Front right, a little above: the game's right is Blender's -x, its front -y.
    d = Vector((-0.75, -1.0, 0.42)).normalized()
    ext = hi - lo
    # Far enough that the length fits across the picture and the height up it (50 mm lens).
    dist = 1.3 * max(0.75 * max(ext.x, ext.y) / math.tan(math.radians(19.8)),
                     0.5 * ext.z / math.tan(math.radians(11.3)))
    shoot(os.path.join(out_dir, f"{stem}_34.png"), centre + d * dist, centre)
    # From the right-hand side, level.
    shoot(os.path.join(out_dir, f"{stem}_side.png"), centre + Vector((-size * 3, 0, 0)), centre,
          ortho=max(ext.y, ext.z * 1.8) * 1.15)
    if "look" in opts:  # a close look: look=x,y,z from=x,y,z in the game frame
        at = mk.g(*[float(v) for v in opts["look"].split(",")])
        eye = mk.g(*[float(v) for v in opts["from"].split(",")])
        shoot(os.path.join(out_dir, f"{stem}_look.png"), eye, at)
    if opts.get("views") == "more":
        shoot(os.path.join(out_dir, f"{stem}_front.png"), centre + Vector((0, -size * 3, 0)), centre,
              ortho=max(ext.x, ext.z * 1.8) * 1.15)
        shoot(os.path.join(out_dir, f"{stem}_back.png"), centre + Vector((0.5, 1.0, 0.3)).normalized() * dist,
              centre)


if __name__ == "__main__":
    main()
