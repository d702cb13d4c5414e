"""Inline icons: drawn on a 40 x 40 grid around the centre (the kit's 34 px figures, outlined), scaled by `size`."""

from . import svg, faces
from .palette import COLOURS, INK, WHITE, PAPER, SKINS, HAIR_COLOURS
from .parts import part, choice, num

C = COLOURS


def _book():
    return [svg.path("M-18-11Q-8-15 0-9Q8-15 18-11V12Q8 9 0 14Q-8 9-18 12Z", C["blue"]),
            svg.path("M-14-13Q-6-16 0-10Q6-16 14-13V7Q6 5 0 10Q-6 5-14 7Z", WHITE, sw=2),
            svg.line("M0-10V10", INK, 2)]


def _heart():
    return [svg.path("M0 14C-26-4-14-22 0-9C14-22 26-4 0 14Z", C["red"]), svg.highlight("M-10-6q2-4 5-3", 2.5, 1)]


def _star():
    return [svg.path("M0-17L5.5-6L17-4.5L8.5 4L10.5 15.5L0 10L-10.5 15.5L-8.5 4L-17-4.5L-5.5-6Z", C["gold"]),
            svg.highlight("M-2-9l-2 4", 2.5, 0.6)]


def _key():
    k = [svg.line("M-2 0H17M11 0V7M17 0V6", INK, 10), svg.line("M-2 0H17M11 0V7M17 0V6", C["gold"], 4),
         svg.circle(-9, 0, 9, C["gold"]), svg.circle(-10, 0, 3, PAPER, sw=2)]
    # Turned, the bit's teeth reach past the grid's right edge: shifted left and a touch smaller, the whole key
    # stays inside its 40 x 40 box instead of being cut off flat.
    return [svg.group(k, -2, 1, rot=-35, scale=0.95)]


def _bulb():
    return [svg.group(_bulb_shape(), 0, 3.5, scale=0.92)]


def _bulb_shape():
    return [svg.path("M-7 9Q-7 4-11 0A14 14 0 1 1 11 0Q7 4 7 9Z", C["gold"]),
            svg.rect(-7, 9, 14, 8, "#c5ccd3", 3, sw=2.5), svg.highlight("M-7-10q2-5 7-6", 2.5, 1)]


def _clock():
    return [svg.circle(0, 0, 17, WHITE), svg.line("M0-10V0L7 4", INK, 2.5)]


def _gear():
    teeth = [svg.group(svg.rect(-4, -17, 8, 34, C["silver"], 2, sw=2.5), rot=a) for a in (0, 45, 90, 135)]
    return teeth + [svg.circle(0, 0, 11.5, C["silver"], None), svg.circle(0, 0, 5, C["blue"], sw=2.5)]


def _student():
    back, front = faces.head(SKINS["light"], "happy", "short", HAIR_COLOURS["black"])
    return [svg.path("M-16 18Q-16 6 0 5Q16 6 16 18Z", C["blue"], sw=2.5),
            svg.group(back + front, 0, -4, scale=0.36)]


def _committee():
    ribbon = [svg.path("M-9 4L-14 19L-8 16L-5 21L0 8Z", C["red"], sw=2.5),
              svg.path("M9 4L14 19L8 16L5 21L0 8Z", C["red"], sw=2.5)]
    medal = ribbon + [svg.circle(0, -4, 13, C["gold"]), svg.circle(0, -4, 8.5, C["red"], sw=2),
                      svg.path("M0-10L1.9-6.2L6-5.6L3-2.7L3.7 1.4L0-.5L-3.7 1.4L-3-2.7L-6-5.6L-1.9-6.2Z", C["gold"],
                               sw=1.2)]
    # The tails' tips reach 22 px below the centre: raised and a touch smaller, they end inside the box.
    return [svg.group(medal, 0, -1.5, scale=0.92)]


def _answer():
    return [svg.group([svg.rect(-13, -16, 26, 32, WHITE, 3),
                       svg.line("M-7-8h14M-7-2h10", C["sky"], 2.5),
                       svg.line("M-7 6l4 4l8-9", C["green"], 3.5)], -3, 0, rot=-6),
            svg.group([svg.rect(-3, -14, 6, 22, C["gold"], 1.5, sw=2), svg.path("M-3 8L0 14L3 8Z", C["cream"], sw=2)],
                      12, -2, rot=24)]


def _arrow():
    return [svg.path("M-15-6H2V-14L16 0L2 14V6H-15Z", C["gold"]), svg.highlight("M-11-2H0", 2.5, 0.6)]


def _close():
    return [svg.line("M-10-10L10 10M10-10L-10 10", INK, 10), svg.line("M-10-10L10 10M10-10L-10 10", WHITE, 4.5)]


def _play():
    return [svg.rect(-17, -12, 34, 24, WHITE, 7, C["red"], 3),
            svg.path("M-5-6.5L7 0L-5 6.5Z", C["red"], C["red"], 2.5)]


def _lock():
    return [svg.group(_lock_shape(), 0, 2)]


def _lock_shape():
    return [svg.path("M-9-4V-9A9 9 0 0 1 9-9V-4", "none", INK, 9), svg.path("M-9-4V-9A9 9 0 0 1 9-9V-4", "none",
                                                                             C["silver"], 3.5),
            svg.rect(-14, -5, 28, 21, C["gold"], 5), svg.circle(0, 4, 3, INK, None), svg.line("M0 5V10", INK, 2.5),
            svg.highlight("M-9 0h8", 2.5, 0.6)]


def _check():
    return [svg.line("M-13 0L-4 9L13-9", INK, 11), svg.line("M-13 0L-4 9L13-9", C["green"], 5)]


def _back():
    return [svg.line("M6-11L-7 0L6 11", INK, 5)]


def _music():
    return [svg.line("M-4 10V-12L12-16V6", INK, 3.5),
            svg.ellipse(-9, 11, 6, 5, C["purple"], sw=2.5), svg.ellipse(7, 7, 6, 5, C["purple"], sw=2.5),
            svg.line("M-4-6L12-10", INK, 3.5)]


def _sound():
    return [svg.path("M-16-5H-9L0-13V13L-9 5H-16Z", C["blue"]),
            svg.line("M5-6q4 6 0 12M9-11q9 11 0 22", INK, 2.5)]


def _gift():
    return [svg.rect(-14, -4, 28, 19, C["red"], 3), svg.rect(-16, -10, 32, 8, C["red"], 3),
            svg.rect(-3.5, -10, 7, 25, C["gold"], 1, sw=2),
            svg.path("M0-10Q-12-22-13-12Q-12-8 0-10ZM0-10Q12-22 13-12Q12-8 0-10Z", C["gold"], sw=2.5)]


ICONS = {
    "Student": _student, "LearnPoint": _book, "ClassCommittee": _committee, "HeartPoint": _heart,
    "StarPoint": _star, "AnswerTimes": _answer, "PreparePoint": _bulb, "Time": _clock, "Arrow": _arrow,
    "Key": _key, "gear": _gear, "close": _close, "play": _play, "lock": _lock, "check": _check, "back": _back,
    "music": _music, "sound": _sound, "gift": _gift,
}


@part("icon", "icons", shape=choice(list(ICONS), "LearnPoint"), size=num(40, 8, 400))
def icon(shape, size):
    """An inline icon, `size` canvas pixels square."""
    k = size / 42  # a little margin for the outline
    h = size / 2
    return svg.Pic([svg.group(ICONS[shape](), scale=k)], (-h, -h, h, h))
