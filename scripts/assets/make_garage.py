"""The garage scene for make_menus.py (written once the limousine template has its decorations)."""


def garage():
    return None
