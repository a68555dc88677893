"""The story's people, one model each: assets/models/<name>.glb.

    blender -b --factory-startup -P scripts/assets/models/figures.py -- assets/models/bride.glb

The file name picks the person: bride (white gown with a veil and a train, roses in her right
hand), groom (dark suit, white shirt front, bow tie, a rose in his buttonhole), assistant (the
boutique's pink uniform, the bridal gown carried in its cover), stylist (in black, her kit bag in
her right hand), and three wedding guests: guest_a (a woman in a lilac dress and a hat), guest_b
(a man in a blue suit) and guest_c (a woman in a green dress).

A figure stands on its origin facing +z (the story turns it to walk along its frame's x, as the
procedural figures were), 1.75 to 1.9 m tall. Root nodes: "Leg L", "Leg R", "Arm L", "Arm R" (each
with its origin at the hip or shoulder, the limb hanging from it: what the walk animation swings),
"Body", "Head", "Hair", and the person's own things ("Veil"; "GownCover" and "Hanger"). Things
held in a hand ("Bouquet", "KitBag") are children of "Arm R", so they swing with it.
"""
import math
import os
import sys

import bpy
from mathutils import Matrix

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figurekit as fk  # noqa: E402
import modelkit as mk  # noqa: E402

SKINS = {"light": (0.93, 0.78, 0.66), "tan": (0.82, 0.62, 0.48), "brown": (0.6, 0.43, 0.32),
         "dark": (0.45, 0.31, 0.22)}


def mat(name, colour, rough=0.6, **k):
    return mk.material(name, colour, rough=rough, **k)


class Person:
    """What every figure has: skin, eyes, shoes; the clothes come from the caller."""

    def __init__(self, skin, hair, shoes=(0.08, 0.08, 0.09)):
        self.skin = mat("Skin", SKINS[skin], rough=0.55)
        self.hair = mat("Hair", hair, rough=0.7)
        self.eyes = mat("Eyes", (0.08, 0.06, 0.05), rough=0.3)
        self.lips = mat("Lips", (0.72, 0.32, 0.34), rough=0.5)
        self.shoes = mat("Shoes", shoes, rough=0.35)
        self.arm_r = None

    def limbs(self, trousers=None, sleeve=None, sleeve_to=-0.56, bare_from=None, cuff=None, wide=1.0):
        for side, name in ((-1, "L"), (1, "R")):
            cloth = trousers or self.skin
            leg = fk.leg(cloth, self.shoes, skin=self.skin, bare_from=bare_from, wide=wide)
            mk.build(f"Leg {name}", [leg], origin=(side * fk.HIP_X, fk.HIP_Y, 0))
            arm, _ = fk.arm(side, sleeve or self.skin, self.skin, sleeve_to=sleeve_to, cuff=cuff)
            obj = mk.build(f"Arm {name}", [arm], origin=(side * fk.SHOULDER_X, fk.SHOULDER_Y, 0))
            if side > 0:
                self.arm_r = obj

    def head(self, lips=True, hair=None):
        mk.build("Head", [fk.head(self.skin, self.eyes, self.lips if lips else None)])
        mk.build("Hair", [hair or fk.hair_cap(self.hair)])

    def held(self, name, parts):
        """Something carried in the right hand: a child of "Arm R" at the hand."""
        hx, hy, hz = fk.hand_point(1)
        obj = mk.build(name, [parts(hx, hy, hz)], origin=(0, 0, 0))
        obj.parent = self.arm_r
        obj.location = (0, 0, 0)
        return obj


def bouquet(roses, leaf, wrap):
    def make(hx, hy, hz):
        p = mk.lathe([(0.0, hy - 0.16), (0.022, hy - 0.15), (0.02, hy - 0.02), (0.05, hy + 0.03), (0.0, hy + 0.03)],
                     wrap, segments=8, center=(hx, 0, hz + 0.02))
        for k in range(7):
            a = 2 * math.pi * k / 7
            r = 0.0 if k == 0 else 0.055
            c = (hx + r * math.cos(a), hy + 0.07 - (0.0 if k == 0 else 0.012), hz + 0.02 + r * math.sin(a))
            mk.add_part(p, mk.ellipsoid(c, (0.034, 0.03, 0.034), roses[k % len(roses)], segments=6, rings=4))
        for k in range(5):
            a = 2 * math.pi * k / 5 + 0.3
            c = (hx + 0.085 * math.cos(a), hy + 0.04, hz + 0.02 + 0.085 * math.sin(a))
            mk.add_part(p, mk.ellipsoid(c, (0.03, 0.012, 0.03), leaf, segments=5, rings=3))
        return p
    return make


def bride():
    pr = Person("light", (0.55, 0.36, 0.18), shoes=(0.97, 0.96, 0.94))
    gown = mat("Gown", (1.0, 1.0, 0.99), rough=0.45)
    stockings = mat("Stockings", (0.97, 0.96, 0.95), rough=0.5)
    veil = mat("Veil", (1.0, 1.0, 1.0), rough=0.4, alpha=0.55, two_sided=True)
    pr.limbs(trousers=stockings, sleeve=pr.skin)
    body = fk.torso(gown, bare=pr.skin, bare_above=1.375)                                # strapless
    mk.add_part(body, fk.skirt(gown, 1.04, 0.01, 0.15, 0.5, depth=0.95, train=0.6, segments=18))
    mk.add_part(body, mk.lathe([(0.0, 1.02), (0.152, 1.02), (0.152, 1.06), (0.0, 1.06)],
                               mat("Sash", (0.97, 0.86, 0.88), rough=0.4), segments=14, scale=(1.0, 0.8)))
    mk.build("Body", [body])
    pr.head(hair=fk.hair_cap(pr.hair, bun=True))
    v = mk.lathe([(0.07, fk.HEAD_Y + 0.13), (0.125, fk.HEAD_Y + 0.06), (0.16, fk.HEAD_Y - 0.1), (0.2, 1.35),
                  (0.24, 1.12)], veil, segments=12, center=(0, 0, -0.03), start=math.pi * 1.5 - 1.6, sweep=3.2)
    mk.build("Veil", [v])
    pr.held("Bouquet", bouquet([mat("Rose", (0.92, 0.3, 0.45), rough=0.5), mat("Blush", (1.0, 0.72, 0.8))],
                               mat("Leaf", (0.25, 0.55, 0.3)), mat("Ribbon", (1.0, 1.0, 0.97), rough=0.4)))


def suit_figure(suit_colour, skin, hair, tie, rose=None):
    pr = Person(skin, hair, shoes=(0.05, 0.05, 0.055))
    suit = mat("Suit", suit_colour, rough=0.55)
    shirt = mat("Shirt", (0.98, 0.98, 0.97), rough=0.5)
    pr.limbs(trousers=suit, sleeve=suit, cuff=shirt, wide=1.08)
    body = fk.torso(suit)
    # The jacket's skirt over the hips, then the open front: shirt, then the tie or bow.
    mk.add_part(body, fk.skirt(suit, 1.0, 0.76, 0.152, 0.172, depth=0.7, segments=14))
    mk.add_part(body, fk.patch(1.22, 1.5, lambda t: 0.05 + 0.42 * t, shirt))
    tie_m = mat("Tie", tie, rough=0.4)
    if rose:
        for s in (1, -1):  # a bow tie
            mk.add_part(body, mk.ellipsoid((s * 0.022, 1.49, 0.098), (0.024, 0.016, 0.01), tie_m, segments=8, rings=4))
        mk.add_part(body, mk.ellipsoid((-0.1, 1.39, 0.1), (0.022, 0.022, 0.02), mat("Rose", rose), segments=8,
                                       rings=5))
    else:
        mk.add_part(body, fk.patch(1.28, 1.49, lambda t: 0.06 + 0.05 * t, tie_m, lift=0.01, rows=3, cols=2))
    mk.add_part(body, mk.ellipsoid((0, 1.15, 0.094), (0.01, 0.01, 0.006), mat("Button", (0.1, 0.1, 0.1)),
                                   segments=6, rings=3))
    mk.build("Body", [body])
    pr.head(lips=False, hair=fk.hair_cap(pr.hair, short=True))


def dress_figure(dress_colour, skin, hair, hem=0.5, sleeve_to=-0.2, hair_style=None, hat=None):
    pr = Person(skin, hair)
    dress = mat("Dress", dress_colour, rough=0.5)
    pr.limbs(trousers=pr.skin, sleeve=dress, sleeve_to=sleeve_to)
    body = fk.torso(dress)
    mk.add_part(body, fk.skirt(dress, 1.02, hem, 0.148, 0.25, depth=0.88, segments=16))
    mk.build("Body", [body])
    style = hair_style or {}
    pr.head(hair=fk.hair_cap(pr.hair, **style))
    if hat:
        hat_m = mat("Hat", hat, rough=0.5)
        h = mk.lathe([(0.0, 1.79), (0.09, 1.79), (0.1, 1.75), (0.19, 1.745), (0.19, 1.735), (0.0, 1.735)], hat_m,
                     segments=16, center=(0, 0, -0.01))
        mk.build("Hat", [h])
    return pr


def assistant():
    pr = dress_figure((0.93, 0.5, 0.66), "light", (0.3, 0.2, 0.12), hem=0.48, hair_style=dict(bun=True))
    cover = mat("GownCover", (0.98, 0.97, 1.0), rough=0.6)
    # The gown in its cover, carried before her from its hanger.
    c = mk.box((0.0, 1.02, 0.0), (0.44, 0.92, 0.08), cover)
    mk.build("GownCover", [c], origin=(0.05, 0, 0.24), bevel_width=0.035, segments=2)
    brass = mat("Brass", (0.75, 0.62, 0.3), metal=1.0, rough=0.3)
    hg = mk.lathe([(0.0, 1.49), (0.012, 1.49), (0.012, 1.6), (0.0, 1.6)], brass, segments=6)
    mk.add_part(hg, mk.box((0, 1.49, 0), (0.4, 0.025, 0.02), brass))
    mk.build("Hanger", [hg], origin=(0.05, 0, 0.24))
    return pr


def stylist():
    pr = Person("tan", (0.1, 0.08, 0.07))
    black = mat("Outfit", (0.1, 0.1, 0.12), rough=0.55)
    pr.limbs(trousers=black, sleeve=black, sleeve_to=-0.45, wide=1.05)
    body = fk.torso(black)
    mk.add_part(body, fk.skirt(black, 1.0, 0.84, 0.148, 0.17, depth=0.75, segments=14))
    mk.build("Body", [body])
    pr.head(hair=fk.hair_cap(pr.hair, length=0.16))
    bag = mat("KitBag", (0.85, 0.3, 0.55), rough=0.5)

    def kit(hx, hy, hz):
        p = mk.box((hx + 0.07, hy - 0.17, hz), (0.12, 0.26, 0.36), bag)
        mk.add_part(p, mk.box((hx + 0.02, hy - 0.02, hz), (0.02, 0.06, 0.16), bag))
        return p
    pr.held("KitBag", kit)


FIGURES = {
    "bride": bride,
    "groom": lambda: suit_figure((0.12, 0.12, 0.16), "light", (0.25, 0.17, 0.1), (0.05, 0.05, 0.06),
                                 rose=(0.9, 0.2, 0.35)),
    "assistant": assistant,
    "stylist": stylist,
    "guest_a": lambda: dress_figure((0.6, 0.45, 0.78), "brown", (0.12, 0.09, 0.08), hem=0.46, sleeve_to=-0.3,
                                    hat=(0.45, 0.3, 0.62)),
    "guest_b": lambda: suit_figure((0.2, 0.32, 0.6), "tan", (0.45, 0.3, 0.15), (0.75, 0.2, 0.3)),
    "guest_c": lambda: dress_figure((0.25, 0.58, 0.42), "dark", (0.08, 0.07, 0.07), hem=0.55, sleeve_to=-0.12,
                                    hair_style=dict(length=0.2)),
}


# Some stand a little taller or shorter than the common 1.8 m.
HEIGHTS = {"groom": 1.035, "guest_b": 1.02, "stylist": 0.98, "guest_c": 0.99}


def scale_figure(f):
    """Grows the whole figure about its feet: every mesh and every node's place."""
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            o.data.transform(Matrix.Scale(f, 4))
        o.location = o.location * f


def main():
    path = mk.out_path()
    kind = os.path.splitext(os.path.basename(path))[0]
    if kind not in FIGURES:
        raise SystemExit(f"no figure called {kind}: one of {', '.join(FIGURES)}")
    mk.reset()
    FIGURES[kind]()
    if kind in HEIGHTS:
        scale_figure(HEIGHTS[kind])
    mk.export(path)


if __name__ == "__main__":
    main()
