#!/usr/bin/env python3
"""Writes the menus' pictures (menu_pictures.py) under assets/pictures/menus/. Run it again
after changing menu_pictures.py; the pictures are checked in, and make_catalogue.py lists them."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menu_pictures  # noqa: E402
from asset_files import write_pictures  # noqa: E402

if __name__ == "__main__":
    write_pictures(menu_pictures.FOLDER, menu_pictures.pictures())
