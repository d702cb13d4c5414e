"""Heads: the face shape, skin, cheeks and the expressions, in head space (face centre at 0,0, about 74 px wide).

An expression is a function returning the features drawn over the face. Each one is built to read at 40 px: eyes,
brows and mouth carry the feeling, with one extra mark where a mark helps (sweat drop, tear, anger sign, bubble).
"""

from . import svg
from .palette import INK, WHITE, CHEEK, COLOURS
from . import hair as hairs

BLUE = COLOURS["blue"]
SKY = COLOURS["sky"]
RED = COLOURS["red"]
PINK = COLOURS["pink"]


def _dots(y=7, dx=0, dy=0, small=False):
    """Two round eyes with a catch light; dx, dy shift the gaze."""
    rx, ry = (3.6, 4.6) if small else (4.2, 5.6)
    out = []
    for s in (-1, 1):
        cx = s * 14 + dx
        out.append(svg.ellipse(cx, y + dy, rx, ry, INK, None))
        out.append(svg.ellipse(cx + 1.4, y + dy - 2, 1.5, 1.7, WHITE, None))
    return out


def _mouth(d, sw=2.5):
    return svg.line(d, INK, sw)


def _sweat(x=31, y=-8):
    return svg.path(f"M{x} {y}q-6 9 0 12q6-3 0-12Z", SKY, INK, 2)


def neutral():
    return _dots() + [_mouth("M-5 21Q0 25 5 21")]


def happy():
    return [svg.line("M-20 9Q-14 0-8 9M20 9Q14 0 8 9"),
            svg.path("M-8 17Q0 33 8 17Z", RED, INK, 2.5)]


def laugh():
    return [svg.line("M-21 3L-9 8L-21 12M21 3L9 8L21 12"),
            svg.path("M-12 16Q0 40 12 16Z", RED, INK, 2.5),
            svg.path("M-6 27Q0 22 6 27Q0 32-6 27Z", PINK, None)]


def proud():
    return [svg.line("M-21-5Q-15-10-8-6M21-5Q15-10 8-6", INK, 2.5),
            svg.line("M-20 8Q-14 3-8 8M20 8Q14 3 8 8"),
            svg.path("M-19 8Q-14 11-9 8Z", INK, INK, 2), svg.path("M19 8Q14 11 9 8Z", INK, INK, 2),
            _mouth("M-8 20Q1 28 11 17", 3)]


def focused():
    return _dots(10) + [svg.line("M-20 0L-9 2M20 0L9 2", INK, 2.5), _mouth("M-3 24L4 24")]


def sleepy():
    out = [svg.line("M-20 7H-8M20 7H8", INK, 3),
           svg.path("M-19 8Q-14 13-9 8Z", INK, None), svg.path("M19 8Q14 13 9 8Z", INK, None),
           svg.ellipse(0, 24, 4, 5, RED, INK, 2)]
    return out


def asleep():
    return [svg.line("M-20 8Q-14 14-8 8M20 8Q14 14 8 8"),
            svg.ellipse(0, 23, 3.5, 4, RED, INK, 2),
            svg.ellipse(13, 22, 7, 7, SKY, INK, 2, extra="fill-opacity='.85'"),
            svg.ellipse(11, 19.5, 2, 1.6, WHITE, None)]


def surprised():
    out = [svg.line("M-22-8Q-15-14-7-9M22-8Q15-14 7-9", INK, 2.5)]
    for s in (-1, 1):
        out.append(svg.ellipse(s * 14, 7, 7.5, 8.5, WHITE, INK, 2))
        out.append(svg.ellipse(s * 14, 8, 3.4, 4, INK, None))
    out.append(svg.ellipse(0, 25, 5, 6, RED, INK, 2.5))
    return out


def worried():
    return _dots(9, small=True) + [svg.line("M-21 0L-9-5M21 0L9-5", INK, 2.5),
                                    _mouth("M-8 24q4-4 8 0q4 4 8 0"), _sweat()]


def strict():
    return _dots(8) + [svg.line("M-22-4L-8 1M22-4L8 1M-6 24Q0 19 6 24")]


def angry():
    return _dots(9) + [svg.line("M-23-6L-7 2M23-6L7 2", INK, 3.5),
                       svg.path("M-8 26Q0 17 8 26Z", RED, INK, 2.5),
                       svg.line("M22-22l4 4m4-4l-4 4m-6 2l4-4m8 4l-4-4", RED, 2.5)]


def cry():
    return [svg.line("M-21 -3L-9 -6M21 -3L9 -6", INK, 2.5),
            svg.line("M-20 8Q-14 3-8 8M20 8Q14 3 8 8"),
            svg.path("M-17 11Q-21 22-17 30Q-13 22-13 11Z", SKY, INK, 2),
            svg.path("M17 11Q21 22 17 30Q13 22 13 11Z", SKY, INK, 2),
            svg.path("M-8 28Q0 15 8 28Z", RED, INK, 2.5)]


def sad():
    return _dots(9) + [svg.line("M-21 0L-9-5M21 0L9-5", INK, 2.5), _mouth("M-6 25Q0 20 6 25"),
                       svg.path("M-17 15q-4 6 0 9q4-3 0-9Z", SKY, INK, 1.8)]


def thinking():
    return _dots(6, dx=3, dy=-2) + [svg.line("M-20-3L-9-3M9-6Q15-10 21-6", INK, 2.5),
                                    _mouth("M-4 23Q3 25 9 19")]


def shy():
    return [svg.line("M-20 9Q-14 13-8 9M20 9Q14 13 8 9"),
            svg.ellipse(-24, 18, 8, 5, CHEEK, None, opacity=0.5),
            svg.ellipse(24, 18, 8, 5, CHEEK, None, opacity=0.5),
            _mouth("M-5 22q2.5-2 5 0q2.5 2 5 0")]


def wink():
    return [svg.ellipse(-14, 7, 4.2, 5.6, INK, None), svg.ellipse(-12.6, 5, 1.5, 1.7, WHITE, None),
            svg.line("M20 9Q14 2 8 9"),
            svg.path("M-8 18Q0 30 8 18Z", RED, INK, 2.5)]


def sideways():
    """Eyes turned hard to one side: a peek at someone else's paper."""
    # Whites showing, pupils pressed into the corners: the one look that reads as a glance even at 40 px.
    eyes = []
    for side in (-1, 1):
        eyes.append(svg.ellipse(side * 14, 8, 8.5, 6.5, WHITE, INK, 2.2))
        eyes.append(svg.ellipse(side * 14 + 4.6, 8.6, 3.6, 4.4, INK, None))
    return eyes + [svg.line("M-21-3L-7-1M7-3L21-1", INK, 2.5), _mouth("M-3 24Q2 26 6 22")]


def sing():
    return _dots(7) + [svg.line("M-20-4Q-14-8-8-4M20-4Q14-8 8-4", INK, 2.5),
                       svg.ellipse(0, 24, 7, 8, RED, INK, 2.5)]


EXPRESSIONS = {
    "sideways": sideways, "sing": sing,
    "neutral": neutral, "happy": happy, "laugh": laugh, "proud": proud, "focused": focused,
    "sleepy": sleepy, "asleep": asleep, "surprised": surprised, "worried": worried, "strict": strict,
    "angry": angry, "cry": cry, "sad": sad, "thinking": thinking, "shy": shy, "wink": wink,
}


def glasses():
    return [svg.ellipse(s * 14, 8, 11.5, 10.5, WHITE, INK, 2.5, extra="fill-opacity='.22'") for s in (-1, 1)] + \
           [svg.line("M-3 6L3 6", INK, 2.5)]


def freckles(skin_hex):
    dot = COLOURS["wood"]
    return [svg.ellipse(x, y, r, r, dot, None) for x, y, r in
            ((-26, 13, 1.5), (-21, 16, 1.4), (-27, 18, 1.3), (26, 13, 1.5), (21, 16, 1.4), (27, 18, 1.3))]


def head(skin, face="neutral", hair="short", hair_colour="#33262a", glasses_on=False, freckled=False, lying=False):
    """A whole head as (behind, front) element lists in head space: what goes behind the body and what over it."""
    back, front = hairs.style(hair, hair_colour, lying)
    out = []
    for s in (-1, 1):
        out.append(svg.ellipse(s * 37, 8, 6, 7, skin))
    out.append(svg.path("M-37 0Q-37-36 0-36Q37-36 37 0Q38 35 0 35Q-38 35-37 0Z", skin))
    if face != "shy":
        out += [svg.ellipse(s * 24, 19, 6.5, 4, CHEEK, None, opacity=0.3) for s in (-1, 1)]
    if freckled:
        out += freckles(skin)
    out += front
    out += EXPRESSIONS[face]()
    if glasses_on:
        out += glasses()
    return back, out
