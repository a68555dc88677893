"""Pieces the scene-writing scripts of the project share: bound calls, the sunlight, skid marks,
the driver input and button-sound objects (asset_files.py writes the files)."""


def call(target, op, arg=None, component=None):
    """A bound call (buttons, event triggers, start calls): operation `op` on object `target`."""
    c = {"target": target, "op": op}
    if arg is not None:
        c["arg"] = arg
    if component:
        c["component"] = component
    return c


def sun(rotation, ambient=(0.42, 0.45, 0.5, 1), fog=None):
    """The scene's sunlight from `rotation` (Euler degrees), warm white, with sky `ambient`. It casts
    shadows and brings the sky and the haze; `fog` (per metre past 100 m) thickens or thins the
    engine's haze, which fades the town's edge into the horizon."""
    fields = {"color": [1, 0.97, 0.9, 1], "intensity": 1.0, "ambient": list(ambient)}
    if fog is not None:
        fields["fog"] = fog
    return {"name": "Light", "rotation": list(rotation), "components": [{"type": "Light", "fields": fields}]}


def skidmarks():
    """The object the cars' wheels draw their skid marks into."""
    return {"name": "Skidmarks", "components": [
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"color": [0.05, 0.05, 0.05, 0.8]}},
        {"type": "Skidmarks"}]}


def driver_input(gear_clip="Click"):
    """The driver input's object ("InputManager") with its gear-button click."""
    return {"name": "InputManager", "components": [
        {"type": "InputManager", "fields": {"gearDImage": "White", "gearRImage": "Rose",
                                             "gearSound": "InputManager", "reverseWithGear": False}},
        {"type": "AudioSource", "fields": {"clip": gear_clip, "playOnAwake": False}}]}


def button_sound():
    """The object "ButtonSound": the click every button plays while sound effects are on."""
    return {"name": "ButtonSound", "components": [
        {"type": "AudioSource", "fields": {"clip": "Click", "playOnAwake": False}}]}
