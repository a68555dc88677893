#!/usr/bin/env python3
"""Fails, naming the files, when the committed assets differ from what their generators write.

Every generator (each scripts/assets/make_*.py; the Blender models of scripts/assets/models/
are not among them) runs on its own scratch copy of the assets folder that holds only the
hand-written files (HAND_WRITTEN), given to it as LIMO_ASSETS. So a generator can read nothing
that another one writes, and the generators run side by side, in no order. Then:

  - each file a generator writes must be byte for byte the committed one;
  - no two generators may write the same file, and none may change a hand-written one;
  - every committed file that is not hand-written must be written by some generator (else it
    is stale: delete it, or list it in HAND_WRITTEN if it is written by hand).

Usage: check_generated.py [ASSETS_DIR] (default: the repository's assets folder)."""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# Files under assets/ that are written by hand (or by Blender, for the models) and read as they
# stand: a folder ends with "/". Everything else there is some generator's.
HAND_WRITTEN = [
    "models/",                          # scripts/assets/models/make_models.sh (Blender)
    "gallery/",                         # the screenshot gallery's shot lists
    "templates/Prefabs/AdsManager.json",
    "templates/Prefabs/Music.json",
]


DIFFS_SHOWN = 5


def hand_written(relative):
    return any(relative.startswith(h) if h.endswith("/") else relative == h for h in HAND_WRITTEN)


def files_under(root):
    out = set()
    for folder, _, names in os.walk(root):
        for n in names:
            out.add(os.path.relpath(os.path.join(folder, n), root).replace(os.sep, "/"))
    return out


def generators():
    return sorted(n for n in os.listdir(HERE) if n.startswith("make_") and n.endswith(".py"))


def short_diff(committed, written):
    """The first lines of a text diff, or nothing for a picture."""
    try:
        a, b = open(committed).read().splitlines(), open(written).read().splitlines()
    except (UnicodeDecodeError, FileNotFoundError):
        return []
    return list(difflib.unified_diff(a, b, "committed", "generated", n=1, lineterm=""))[:12]


def check(assets):
    committed = files_under(assets)
    hand = sorted(f for f in committed if hand_written(f))
    problems = []
    with tempfile.TemporaryDirectory(prefix="limo-assets-") as scratch:
        runs = {}
        for g in generators():
            root = os.path.join(scratch, g[:-3])
            for f in hand:
                os.makedirs(os.path.dirname(os.path.join(root, f)), exist_ok=True)
                shutil.copy2(os.path.join(assets, f), os.path.join(root, f))
            env = dict(os.environ, LIMO_ASSETS=root, PYTHONDONTWRITEBYTECODE="1")
            runs[g] = (root, subprocess.Popen([sys.executable, os.path.join(HERE, g)], env=env, cwd=scratch,
                                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True))
        owner, shown = {}, 0
        for g, (root, proc) in runs.items():
            out, _ = proc.communicate()
            if proc.returncode != 0:
                problems.append("\n".join(["%s failed (exit %d):" % (g, proc.returncode)]
                                          + ["    " + line for line in out.rstrip().splitlines()[-12:]]))
                continue
            written = files_under(root)
            for f in sorted(written):
                if hand_written(f):
                    if f not in committed or not filecmp.cmp(os.path.join(root, f), os.path.join(assets, f), False):
                        problems.append("%s changes the hand-written %s" % (g, f))
                    continue
                if f in owner:
                    problems.append("%s is written by both %s and %s" % (f, owner[f], g))
                    continue
                owner[f] = g
                mine = os.path.join(root, f)
                if f not in committed:
                    problems.append("%s writes %s, which is not committed" % (g, f))
                elif not filecmp.cmp(mine, os.path.join(assets, f), False):
                    # The first few files show how they differ; the rest are named.
                    shown += 1
                    lines = short_diff(os.path.join(assets, f), mine) if shown <= DIFFS_SHOWN else []
                    problems.append("\n".join(["%s differs from what %s writes" % (f, g)] + ["    " + x for x in lines]))
            if not any(not hand_written(f) for f in written):
                problems.append("%s writes nothing under the assets folder" % g)
        failed = any(p.returncode != 0 for _, p in runs.values())
        if not failed:
            for f in sorted(committed - set(owner) - set(hand)):
                problems.append("%s is committed but no generator writes it (stale? or add it to HAND_WRITTEN)" % f)
    return problems, len(runs), len(owner)


def main():
    assets = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
    start = time.time()
    problems, gens, files = check(assets)
    if problems:
        print("check_generated: the committed assets are not what their generators write:")
        for p in problems:
            print("  " + p)
        print("run the generator named (python3 scripts/assets/<name>) and commit what it writes")
        return 1
    print("check_generated: %d generators, %d files, all as committed (%.1f s)" % (gens, files, time.time() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
