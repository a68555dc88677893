#!/usr/bin/env python3
"""Writes the driving interface's pictures (hud_pictures.py) under assets/pictures/hud/. Run it
again after changing hud_pictures.py; the pictures are checked in, and make_catalogue.py lists
them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hud_pictures  # noqa: E402
from asset_files import write_pictures  # noqa: E402

if __name__ == "__main__":
    write_pictures(hud_pictures.FOLDER, hud_pictures.pictures())
