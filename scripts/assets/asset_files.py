"""Where the generators write and how: the assets folder (the repository's own, or the one
LIMO_ASSETS names, so that a check can regenerate everything into a scratch copy), the one
JSON layout every scene, template and catalogue file is kept in, and PNG pictures (drawn by
rows in several processes: the pictures are drawn pixel by pixel in plain Python).

The JSON layout: objects and lists one member a line, indented one space a level, keys in the
order the script gave them; a list of numbers (a position, a size, a colour) on one line. A
scene thus reads and diffs by object and field, without a vector spread over five lines."""
import json
import multiprocessing
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(os.environ.get("LIMO_ASSETS") or os.path.join(HERE, "..", "..", "assets"))


def asset_path(relative):
    """The file `relative` (as "scenes/Level.json") in the assets folder being written."""
    return os.path.join(ASSETS, relative)


def _numbers(v):
    return all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)


def dumps(v, one_line_below=None, ind=0):
    """`v` in the project's layout. Values nested deeper than `one_line_below` levels are each
    written on one line (the catalogue's entries, the limousine's decoration parts)."""
    if not isinstance(v, (dict, list)) or not v:
        return json.dumps(v)
    if (one_line_below is not None and ind >= one_line_below) or (isinstance(v, list) and _numbers(v)):
        return json.dumps(v, separators=(", ", ": "))
    pad, inner = " " * ind, " " * (ind + 1)
    if isinstance(v, list):
        items = [inner + dumps(x, one_line_below, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dumps(x, one_line_below, ind + 1) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def _write(relative, data, mode):
    path = asset_path(relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode) as f:
        f.write(data)
    return path


def write_json(relative, doc, one_line_below=None):
    """Writes a scene, template or the catalogue at `relative` under the assets folder."""
    path = _write(relative, dumps(doc, one_line_below) + "\n", "w")
    print("wrote", os.path.relpath(path))


def png_bytes(w, h, raw, alpha):
    """A PNG of `w` x `h` pixels from `raw`: each row a filter byte (0) and its pixels, RGBA when
    `alpha`, else RGB, 8 bits a channel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", w, h, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write_png(relative, w, h, raw, alpha=True):
    """Writes a picture at `relative` under the assets folder (see png_bytes)."""
    _write(relative, png_bytes(w, h, raw, alpha), "wb")


_PICTURES = []  # what the drawing processes draw: set before they fork, read by index
BAND = 8        # rows a drawing task draws


def _draw_band(task):
    k, j0, j1 = task
    name, w, _, row = _PICTURES[k]
    raw = bytearray()
    for j in range(j0, j1):
        pixels = row(j)
        assert len(pixels) == w, "%s: row %d has %d pixels, not %d" % (name, j, len(pixels), w)
        raw.append(0)
        for px in pixels:
            raw += bytes(px)
    return raw


def write_pictures(folder, pictures):
    """Writes each (name, width, height, row) of `pictures` as `folder`/name.png (RGBA), row(j)
    giving row j's (r, g, b, a) tuples, the rows drawn by as many processes as there are CPUs."""
    global _PICTURES
    pictures = _PICTURES = list(pictures)
    tasks = [(k, j, min(j + BAND, h)) for k, (_, _, h, _) in enumerate(pictures) for j in range(0, h, BAND)]
    try:
        with multiprocessing.get_context("fork").Pool() as pool:
            bands = pool.map(_draw_band, tasks, chunksize=1)
    finally:
        _PICTURES = []
    raws = [bytearray() for _ in pictures]
    for (k, _, _), band in zip(tasks, bands):
        raws[k] += band
    for (name, w, h, _), raw in zip(pictures, raws):
        write_png(folder + "/" + name + ".png", w, h, raw)
    print("wrote", len(pictures), "pictures under", os.path.relpath(asset_path(folder)))
