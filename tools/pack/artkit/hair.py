"""Hair styles, in head space. Each style gives what is drawn behind the head (buns, tails, long hair) and the
fringe drawn over the face; the same highlight sits on every fringe."""

from . import svg
from .palette import COLOURS

RED = COLOURS["red"]
SHINE = svg.highlight("M-22-29Q-12-35 0-35", 3, 0.28)

FRINGE_FLAT = "M-39 2Q-44-42 0-42Q44-42 39 2Q34-6 32-12L-32-12Q-34-6-39 2Z"
FRINGE_PART = "M-39 2Q-43-41 0-41Q43-41 39 2Q14-4 0-24Q-14-4-39 2Z"
FRINGE_SWEEP = "M-39 4Q-43-41 0-41Q43-41 39 4Q26-4 12-22Q-8-6-39 4Z"
FRINGE_BUN = "M-39 2Q-43-41 0-41Q43-41 39 2Q32-8 28-18Q-4-8-26-20Q-32-8-39 2Z"
FRINGE_SIDE = "M-38 2Q-46-38-6-42Q46-46 38 2Q32-6 30-16Q0-10-16-24Q-28-16-38 2Z"
FRINGE_SPIKY = ("M-38 2Q-44-20-34-30L-38-42L-22-38L-16-52L-4-41L8-53L16-39L32-45L32-30Q44-20 38 2"
                "Q32-8 29-17L18-11L10-19L-2-11L-12-19L-22-11L-29-17Q-33-8-38 2Z")
FRINGE_CREW = "M-38-2Q-41-40 0-40Q41-40 38-2Q36-14 30-22Q0-30-30-22Q-36-14-38-2Z"
FRINGE_CURLY = ("M-40 4Q-50-6-42-16Q-50-30-36-36Q-36-50-20-48Q-12-58 0-50Q12-58 20-48Q36-50 36-36Q50-30 42-16"
                "Q50-6 40 4Q36-8 30-14Q24-8 16-14Q8-8 0-14Q-8-8-16-14Q-24-8-30-14Q-36-8-40 4Z")
FRINGE_STRAIGHT = "M-39 4Q-43-42 0-42Q43-42 39 4Q36-6 34-14L-34-14Q-36-6-39 4Z"

BACK_BOB = "M-42 0Q-46-43 0-43Q46-43 42 0Q46 28 30 31L-30 31Q-46 28-42 0Z"
BACK_LONG = "M-42 0Q-47-44 0-44Q47-44 42 0L47 52Q24 60 0 56Q-24 60-47 52Z"
BACK_PIGTAILS = "M-36-16Q-62-22-60 6Q-60 24-48 30Q-50 12-36 2ZM36-16Q62-22 60 6Q60 24 48 30Q50 12 36 2Z"
BACK_PONY = "M26-34Q64-40 60 2Q58 26 44 36Q50 10 34-8Z"
BUN = "M-15-46a15 14 0 1 1 30 0a15 14 0 1 1-30 0"


def _ties(*points):
    return [svg.ellipse(x, y, 5, 6, RED, sw=2) for x, y in points]


def _style(back, front, extra=()):
    def make(c):
        b = [svg.path(d, c) for d in back]
        f = [svg.path(d, c) for d in front] + [SHINE] + list(extra)
        return b, f
    return make


def _old(c):
    sides = "M-39 10Q-44-14-33-24Q-30-8-34 8ZM39 10Q44-14 33-24Q30-8 34 8Z"
    return [], [svg.path(sides, c), svg.highlight("M-16-28Q-6-33 6-32", 3, 0.5)]


STYLES = {
    "short": _style([], [FRINGE_FLAT]),
    "spiky": _style([], [FRINGE_SPIKY]),
    "side": _style([], [FRINGE_SIDE]),
    "crew": _style([], [FRINGE_CREW]),
    "curly": _style([], [FRINGE_CURLY]),
    "bob": _style([BACK_BOB], [FRINGE_SWEEP]),
    "long": _style([BACK_LONG], [FRINGE_STRAIGHT]),
    "pigtails": _style([BACK_PIGTAILS], [FRINGE_PART], _ties((-39, -13), (39, -13))),
    "bun": _style([BUN], [FRINGE_BUN]),
    "ponytail": _style([BACK_PONY], [FRINGE_SWEEP], _ties((33, -30))),
    "twinbuns": _style(["M-44-30a13 13 0 1 1 26 0a13 13 0 1 1-26 0", "M18-30a13 13 0 1 1 26 0a13 13 0 1 1-26 0"],
                       [FRINGE_PART]),
    "old": _old,
}


def style(name, colour, lying=False):
    """(behind, front) element lists of a hair style in a colour; lying (head on the desk) keeps long hair short."""
    if lying and name == "long":
        return _style([BACK_BOB], [FRINGE_STRAIGHT])(colour)
    return STYLES[name](colour)
