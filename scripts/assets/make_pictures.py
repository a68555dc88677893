#!/usr/bin/env python3
"""Draws the pictures the menus stream from assets/streaming/:

  LevelIntroImages/Level<n>-<k>.png   three views (morning, midday, sunset) of each level's
                                      landmark, n = 1 ... 10, k = 1 ... 3, 640 x 360
  LimoHearts/Frame<i>.png             a short loop of the white limousine driving past with
                                      hearts rising behind it, i = 1 ... 12, 512 x 288

Flat shapes on a small canvas of our own (no imaging library needed), written as PNG. Run it
again after changing this file; the pictures are checked in.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_files import asset_path, write_png  # noqa: E402

OUT = "streaming"


class Canvas:
    """Drawing coordinates are in units of `w` x `h`; the pixels are `scale` times finer."""

    def __init__(self, w, h, scale=1, color=(255, 255, 255)):
        self.s = scale
        self.w, self.h = w * scale, h * scale
        self.px = bytearray(bytes(color) * (self.w * self.h))

    def _span(self, y, x0, x1, c):
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, int(round(x0))), min(self.w, int(round(x1)))
        if x1 > x0:
            i = (y * self.w + x0) * 3
            self.px[i:i + (x1 - x0) * 3] = bytes(c) * (x1 - x0)

    def rect(self, x, y, w, h, c):
        s = self.s
        for yy in range(max(0, round(y * s)), min(self.h, round((y + h) * s))):
            self._span(yy, x * s, (x + w) * s, c)

    def vgradient(self, y0, y1, top, bottom):
        s = self.s
        for y in range(max(0, int(y0 * s)), min(self.h, int(y1 * s))):
            t = (y - y0 * s) / max(1, (y1 - y0) * s - 1)
            self._span(y, 0, self.w, [round(a + (b - a) * t) for a, b in zip(top, bottom)])

    def ellipse(self, cx, cy, rx, ry, c):
        s = self.s
        cx, cy, rx, ry = cx * s, cy * s, rx * s, ry * s
        for y in range(int(cy - ry), int(cy + ry) + 1):
            d = (y + 0.5 - cy) / ry
            if abs(d) <= 1:
                half = rx * math.sqrt(1 - d * d)
                self._span(y, cx - half, cx + half, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, inner, c, hole):
        self.circle(cx, cy, r, c)
        self.circle(cx, cy, inner, hole)

    def poly(self, pts, c):
        pts = [(x * self.s, y * self.s) for x, y in pts]
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self._span(y, a, b, c)

    def heart(self, cx, cy, s, c):
        self.circle(cx - s * 0.5, cy - s * 0.25, s * 0.55, c)
        self.circle(cx + s * 0.5, cy - s * 0.25, s * 0.55, c)
        self.poly([(cx - s * 1.02, cy - s * 0.05), (cx + s * 1.02, cy - s * 0.05), (cx, cy + s * 1.1)], c)

    def save(self, relative):
        raw = bytearray()
        stride = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]
        write_png(relative, self.w, self.h, raw, alpha=False)


def hexc(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


# Morning, midday and sunset skies and the light on the walls.
SKIES = [
    {"top": hexc("#9fd3f7"), "low": hexc("#fde8d0"), "sun": (70, 40, hexc("#fff3b0")), "shade": 1.0},
    {"top": hexc("#4f9fe8"), "low": hexc("#bfe3ff"), "sun": (250, 28, hexc("#fffbe6")), "shade": 1.0},
    {"top": hexc("#6b4f9e"), "low": hexc("#ffb27a"), "sun": (160, 112, hexc("#ffcf6b")), "shade": 0.8},
]


def lit(c, k):
    return tuple(max(0, min(255, round(v * k))) for v in c)


def backdrop(cv, sky, shift):
    cv.vgradient(0, 120, sky["top"], sky["low"])
    sx, sy, sc = sky["sun"]
    cv.circle(sx, sy, 14, sc)
    for i, (x, y, r) in enumerate([(40, 30, 9), (58, 27, 12), (76, 31, 8), (230, 48, 10), (248, 44, 13), (266, 49, 9)]):
        cv.circle(x + shift * 0.3, y, r, (255, 255, 255))
    cv.rect(0, 112, 320, 8, hexc("#8fc474"))             # verge
    cv.rect(0, 120, 320, 10, hexc("#d9d6cf"))            # pavement
    cv.rect(0, 130, 320, 50, hexc("#55575d"))            # road
    for x in range(-20 + int(shift) % 40, 320, 40):
        cv.rect(x, 153, 20, 3, hexc("#f4f1e6"))


def limo(cv, x, y, s=1.0, body=(250, 250, 248)):
    cv.rect(x, y - 10 * s, 120 * s, 12 * s, body)
    cv.rect(x + 18 * s, y - 20 * s, 80 * s, 11 * s, body)
    cv.rect(x + 22 * s, y - 18 * s, 72 * s, 6 * s, hexc("#39414f"))
    cv.rect(x + 56 * s, y - 4 * s, 2 * s, 6 * s, hexc("#c9c9c9"))
    for wx in (x + 20 * s, x + 98 * s):
        cv.circle(wx, y + 2 * s, 7 * s, hexc("#222222"))
        cv.circle(wx, y + 2 * s, 3 * s, hexc("#bbbbbb"))
    cv.rect(x + 116 * s, y - 8 * s, 4 * s, 3 * s, hexc("#ffe9a8"))


def building(cv, x, w, h, wall, roof=None, door=None, windows=hexc("#cfe6f7")):
    base = 120
    cv.rect(x, base - h, w, h, wall)
    if roof:
        cv.poly([(x - 6, base - h), (x + w / 2, base - h - 26), (x + w + 6, base - h)], roof)
    for wx in range(int(x + 10), int(x + w - 18), 24):
        cv.rect(wx, base - h + 12, 12, 12, windows)
    if door:
        cv.rect(x + w / 2 - 8, base - 26, 16, 26, door)


def sign(cv, x, y, w, c, dots=()):
    cv.rect(x, y, w, 12, c)
    for i, dc in enumerate(dots):
        cv.circle(x + 8 + i * 10, y + 6, 3, dc)


# --- the landmarks, one routine each (x: where the building starts, k: the light) ---------------

def car_wash(cv, x, k):
    building(cv, x, 150, 62, lit(hexc("#e8f1f8"), k))
    cv.rect(x + 30, 78, 70, 42, lit(hexc("#2d6fb5"), k))      # the wash bay
    cv.ellipse(x + 65, 78, 35, 12, lit(hexc("#2d6fb5"), k))
    for i in range(7):
        cv.circle(x + 38 + i * 9, 95 - (i % 3) * 6, 4, (255, 255, 255))
    sign(cv, x + 10, 62, 130, hexc("#1c9bd8"), [hexc("#ffffff")] * 5)


def tyre_shop(cv, x, k):
    building(cv, x, 150, 58, lit(hexc("#f2e3c6"), k), door=lit(hexc("#6b4a2b"), k))
    sign(cv, x + 10, 66, 130, hexc("#d63b2f"))
    for i in range(4):
        cv.ring(x + 170, 112 - i * 13, 9, 4, hexc("#26262a"), hexc("#808080"))
    for i in range(3):
        cv.ring(x + 192, 112 - i * 13, 9, 4, hexc("#26262a"), hexc("#808080"))


def gas_station(cv, x, k):
    cv.rect(x, 60, 180, 8, lit(hexc("#e53935"), k))          # canopy
    cv.rect(x, 68, 180, 3, lit(hexc("#ffffff"), k))
    for px in (x + 20, x + 150):
        cv.rect(px, 71, 6, 49, lit(hexc("#eeeeee"), k))
    for px in (x + 60, x + 110):
        cv.rect(px, 92, 14, 28, lit(hexc("#2e7d32"), k))
        cv.rect(px + 3, 96, 8, 6, hexc("#c8f7c5"))
    building(cv, x + 200, 70, 44, lit(hexc("#f5f5f0"), k), door=lit(hexc("#90caf9"), k))


def decoration_shop(cv, x, k):
    building(cv, x, 160, 60, lit(hexc("#fff0f5"), k), door=lit(hexc("#c2185b"), k))
    for i in range(8):
        cv.poly([(x + i * 20, 62), (x + i * 20 + 20, 62), (x + i * 20 + 10, 72)],
                [hexc("#ff6f91"), hexc("#ffd166"), hexc("#6ecbf5"), hexc("#b388ff")][i % 4])
    for i, c in enumerate([hexc("#ff4d6d"), hexc("#ffd166"), hexc("#4dabf7"), hexc("#b388ff"), hexc("#ffffff")]):
        bx = x + 175 + (i % 3) * 12
        by = 50 + (i // 3) * 16
        cv.rect(bx, by + 8, 1, 120 - by - 8, hexc("#eeeeee"))
        cv.ellipse(bx, by, 7, 9, c)


def house(cv, x, k, wall, roof, door, emblem):
    building(cv, x, 120, 50, lit(wall, k), roof=lit(roof, k), door=lit(door, k))
    emblem(x + 60, 55)
    cv.rect(x - 10, 112, 140, 8, hexc("#6aa84f"))
    for fx in range(int(x - 6), int(x + 130), 10):
        cv.circle(fx, 112, 3, hexc("#ff8fab"))


def brides_house(cv, x, k):
    house(cv, x, k, hexc("#fde2e4"), hexc("#c9184a"), hexc("#ffffff"), lambda ex, ey: cv.heart(ex, ey, 6, hexc("#ff4d6d")))


def grooms_house(cv, x, k):
    def bow(ex, ey):
        cv.poly([(ex - 12, ey - 6), (ex, ey), (ex - 12, ey + 6)], hexc("#1d3557"))
        cv.poly([(ex + 12, ey - 6), (ex, ey), (ex + 12, ey + 6)], hexc("#1d3557"))
        cv.circle(ex, ey, 3, hexc("#1d3557"))
    house(cv, x, k, hexc("#dbe9f6"), hexc("#264653"), hexc("#8d5524"), bow)


def boutique(cv, x, k):
    building(cv, x, 160, 64, lit(hexc("#f7ede2"), k), door=lit(hexc("#7f5539"), k))
    for wx in (x + 14, x + 104):
        cv.rect(wx, 70, 42, 44, lit(hexc("#e3f2fd"), k))
        cv.circle(wx + 21, 78, 4, hexc("#f1c27d"))
        cv.poly([(wx + 15, 84), (wx + 27, 84), (wx + 34, 112), (wx + 8, 112)], (255, 255, 255))
    sign(cv, x + 20, 58, 120, hexc("#b5838d"))


def beauty_salon(cv, x, k):
    building(cv, x, 160, 60, lit(hexc("#fff8f0"), k), door=lit(hexc("#9d4edd"), k))
    for i in range(8):
        cv.rect(x + i * 20, 60, 20, 10, hexc("#ff85a1") if i % 2 else hexc("#ffffff"))
    cv.ellipse(x + 40, 92, 12, 16, hexc("#d0bfff"))
    cv.ellipse(x + 40, 92, 9, 13, hexc("#e7f5ff"))
    cv.ellipse(x + 120, 92, 12, 16, hexc("#d0bfff"))
    cv.ellipse(x + 120, 92, 9, 13, hexc("#e7f5ff"))


def marriage_hall(cv, x, k):
    wall = lit(hexc("#fffaf0"), k)
    cv.rect(x, 62, 200, 58, wall)
    cv.ellipse(x + 100, 62, 34, 30, lit(hexc("#f4d35e"), k))
    cv.rect(x + 60, 56, 80, 8, wall)
    for cx in range(int(x + 16), int(x + 200), 28):
        cv.rect(cx, 70, 8, 50, lit(hexc("#e9e4d4"), k))
    cv.rect(x + 88, 90, 24, 30, lit(hexc("#b08968"), k))
    cv.heart(x + 100, 78, 5, hexc("#e63946"))


def reception_venue(cv, x, k):
    cv.poly([(x, 70), (x + 110, 40), (x + 220, 70)], lit(hexc("#ffffff"), k))
    cv.rect(x + 6, 70, 208, 4, lit(hexc("#e0e0e0"), k))
    for px in (x + 10, x + 110, x + 205):
        cv.rect(px, 74, 5, 46, lit(hexc("#f5f5f5"), k))
    for i in range(22):
        cv.circle(x + 10 + i * 9.5, 76 + 5 * math.sin(i * 0.7), 2, hexc("#ffe066"))
    for tx in (x + 40, x + 90, x + 140, x + 180):
        cv.ellipse(tx, 108, 14, 4, hexc("#ffffff"))
        cv.rect(tx - 1, 108, 2, 12, hexc("#cccccc"))
        cv.circle(tx, 103, 3, hexc("#ff8fab"))


LEVELS = [car_wash, tyre_shop, gas_station, decoration_shop, brides_house,
          boutique, beauty_salon, grooms_house, marriage_hall, reception_venue]


def intro_pictures():
    for n, draw in enumerate(LEVELS, 1):
        for k, sky in enumerate(SKIES, 1):
            cv = Canvas(320, 180, 2)
            shift = (k - 2) * 30
            backdrop(cv, sky, shift)
            draw(cv, 60 + shift, sky["shade"])
            if k == 2:
                limo(cv, 150 - shift, 146, 1.0)
            if k == 3:
                for i, (hx, hy) in enumerate([(40, 60), (280, 70), (255, 40)]):
                    cv.heart(hx, hy, 5 + i, hexc("#ff4d6d"))
            cv.save(f"{OUT}/LevelIntroImages/Level{n}-{k}.png")


def frame_loop(count=12):
    for i in range(1, count + 1):
        t = (i - 1) / count
        cv = Canvas(256, 144, 2)
        cv.vgradient(0, 100, hexc("#ffd6e0"), hexc("#fff5f7"))
        cv.rect(0, 100, 256, 44, hexc("#f7c8d4"))
        cv.rect(0, 118, 256, 3, hexc("#ffffff"))
        x = -130 + t * 330
        limo(cv, x, 112, 1.0)
        cv.circle(x + 60, 90, 5, hexc("#ff4d6d"))                      # a bow on the roof
        for j in range(6):
            phase = (t + j / 6) % 1
            hx = x + 10 + j * 18 + 6 * math.sin(phase * 6.28 + j)
            hy = 96 - phase * 80
            cv.heart(hx, hy, 3 + (j % 3), [hexc("#ff4d6d"), hexc("#ff8fab"), hexc("#e63946")][j % 3])
        cv.save(f"{OUT}/LimoHearts/Frame{i}.png")


if __name__ == "__main__":
    intro_pictures()
    frame_loop()
    print("wrote the pictures under", os.path.relpath(asset_path(OUT)))
