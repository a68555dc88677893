"""The frame capture tool of the level and free ride scenes: "p" writes a single picture of the
screen into the data folder, and `limo --record-frames` switches on its continuous recording."""


def movie_capture(level_num=None):
    """The tool's object. `level_num` None: the pictures are named after the level being played
    (the level scene serves every level, so only the running game knows which); free ride, which
    is no level, gives 0."""
    fields = {"levelNumFromGame": True} if level_num is None else {"levelNum": level_num}
    return {"name": "MovieCapture", "components": [{"type": "MovieCaptureScript", "fields": fields}]}
