"""Furniture and the classroom setting: desks, the blackboard, window, clock, plant, door, teacher's desk,
bookshelf, backpack, and the wall and floor backdrops."""

import math

from . import svg
from .palette import COLOURS, INK, WHITE, PAPER
from .parts import part, choice, colour, flag, num, integer, text
from . import props as P

C = COLOURS


def chair_back(colour=C["wood"], table="school"):
    if table == "bus":
        return (svg.rect(-46, -120, 92, 124, C["blue"], 16) + svg.rect(-36, -128, 72, 22, C["silver"], 8, sw=2.5)
                + svg.highlight("M-36-96V-40", 3, 0.35))
    if table in ("lab", "canteen"):
        return svg.rect(-22, -30, 44, 30, C["steel"], 6) + svg.highlight("M-14-24H0", 2.5, 0.35)
    return svg.rect(-36, -44, 72, 44, colour, 8) + svg.highlight("M-28-36H-6", 2.5, 0.35)


TABLES = ["school", "canteen", "lab", "reading", "bus"]


def table_elems(kind):
    """The other desks a seated person may sit at, in seat space like desk_elems: top at y=0..20, floor at 62."""
    if kind == "canteen":
        return [svg.shadow(0, 62, 70, 7), svg.rect(-6, 20, 12, 42, C["steel"], 2),
                svg.rect(-30, 56, 60, 7, C["steel"], 3, sw=2.5),
                svg.path("M-62-6L62-6L70 12Q70 18 64 18L-64 18Q-70 18-70 12Z", C["silver"]),
                svg.line("M-66 12H66", C["steel"], 2), svg.highlight("M-56-1L-24-1", 2.5, 0.5)]
    if kind == "lab":
        return [svg.shadow(0, 62, 66, 7), svg.rect(-60, 14, 120, 48, C["navy"], 4),
                svg.line("M0 20V58", C["ink"], 2), svg.circle(-8, 38, 3, C["silver"], sw=2),
                svg.circle(8, 38, 3, C["silver"], sw=2),
                svg.path("M-64-6L64-6L66 14L-66 14Z", C["steel"]), svg.highlight("M-58-1L-26-1", 2.5, 0.5)]
    if kind == "reading":
        return [svg.shadow(0, 62, 70, 7), svg.rect(-62, 16, 12, 46, C["wood"], 3), svg.rect(50, 16, 12, 46, C["wood"], 3),
                svg.path("M-70-6L70-6L72 16L-72 16Z", C["wood"]), svg.line("M-70 4H70", C["tan"], 2.5),
                svg.highlight("M-62-1L-30-1", 2.5, 0.4)]
    if kind == "bus":
        return [svg.path("M-46 4L46 4L40 62L-40 62Z", C["blue"]), svg.rect(-48, -4, 96, 14, C["silver"], 6, sw=2.5),
                svg.highlight("M-30 20V50", 3, 0.3)]
    return desk_elems()


def desk_elems():
    """The pupil's desk in seat space (top at y=0..20, feet on the floor at y=62)."""
    return [svg.shadow(0, 62, 62, 7),
            svg.rect(-50, 20, 8, 42, C["steel"], 2), svg.rect(42, 20, 8, 42, C["steel"], 2),
            svg.rect(-54, 14, 108, 28, C["wood"], 4),
            svg.path("M-50-6L50-6L60 14Q60 20 55 20L-55 20Q-60 20-60 14Z", C["tan"]),
            svg.highlight("M-46-1L-20-1", 2.5, 0.4)]


@part("desk", "furniture",
      chair=flag(True, "the empty chair's back behind the desk"),
      tight=flag(False, "crop to the desk; otherwise the box of a seated person, to swap in place"),
      things=choice(["none", "books", "bag"], "none", "left on the empty desk"))
def desk(chair, tight, things):
    """A pupil's desk, empty."""
    el = [chair_back()] if chair else []
    el += desk_elems()
    if things == "books":
        el.append(svg.group(P.book_stack(), -36, 1))
    elif things == "bag":
        el.append(svg.group(_backpack(C["blue"]), 40, -8, scale=0.5))
    box = (-64, -48 if chair else -10, 64, 72) if tight else (-80, -134, 80, 72)
    return svg.Pic(el, box)


@part("blackboard", "furniture",
      width=num(300, 120, 1000), height=num(140, 60, 500),
      text=text("", "chalk writing, in the handwriting font"), size=num(40, 10, 120),
      colour=colour("board"))
def blackboard(width, height, text, size, colour):
    """The blackboard in its wooden frame, with the chalk tray, chalk and duster."""
    w, h = width, height
    el = [svg.rect(0, 0, w, h, C["wood"], 8),
          svg.rect(9, 9, w - 18, h - 18, colour, 3, sw=2.5),
          svg.highlight(f"M20 20L{min(90, w * 0.3)} 20", 3, 0.18),
          svg.line(f"M{w * 0.62} {h - 30}q16-8 30 0", C["chalk"], 2.5, 0.35)]
    if text:
        el.append(svg.text(w / 2, h / 2 + size * 0.36, text, size, C["chalk"], outline=None, font=svg.HAND_FONT))
    el += [svg.rect(20, h - 4, w - 40, 10, C["tan"], 3, sw=2.5),
           svg.rect(w - 96, h - 14, 30, 10, C["blue"], 2, sw=2),
           svg.rect(w - 60, h - 10, 16, 5, C["chalk"], 2, sw=1.5),
           svg.rect(w - 40, h - 10, 12, 5, C["pink"], 2, sw=1.5)]
    return svg.Pic(el, (-3, -3, w + 3, h + 9))


@part("window", "furniture",
      width=num(140, 80, 400), height=num(112, 60, 300),
      curtains=colour("pink"), open=flag(True, "curtains drawn to the sides"))
def window(width, height, curtains, open):
    """A window on sunny hills, with a sill and two curtains."""
    w, h = width, height
    el = [svg.rect(8, 5, w, h, C["sky"], 6, sw=4),
          svg.path(f"M11 {h + 2}q{w * .12} -{h * .5} {w * .32} -{h * .2}q{w * .2} -{h * .3} {w * .36} 0"
                   f"q{w * .2} -{h * .2} {w * .28} {h * .2}Z", C["leaf"], None),
          svg.ellipse(8 + w * .3, 5 + h * .27, 19, 7, WHITE, None),
          svg.ellipse(8 + w * .36, 5 + h * .21, 11, 7, WHITE, None),
          svg.ellipse(8 + w * .75, 5 + h * .45, 13, 5, WHITE, None),
          svg.rect(8, 5, w, h, "none", 6, sw=4),
          svg.line(f"M{8 + w / 2} 5v{h}", INK, 3),
          svg.rect(0, h + 3, w + 16, 10, WHITE, 4)]
    cw = 32 if open else w / 2 + 4
    el += [svg.path(f"M0 0h{cw}q-2 {h * .55}-{cw * .75} {h * .8}h-{cw * .25}Z", curtains),
           svg.path(f"M{w + 16} 0h-{cw}q2 {h * .55} {cw * .75} {h * .8}h{cw * .25}Z", curtains),
           svg.rect(-4, -6, w + 24, 8, C["wood"], 4, sw=2.5)]
    return svg.Pic(el, (-6, -8, w + 22, h + 15))


@part("clock", "furniture",
      hour=num(4, 0, 12), minute=num(0, 0, 59), size=num(56, 20, 200))
def clock(hour, minute, size):
    """The classroom wall clock."""
    r = 17
    m = math.radians(minute * 6)
    hr = math.radians((hour % 12 + minute / 60) * 30)
    hands = (f"M{svg.num(6.5 * math.sin(hr))} {svg.num(-6.5 * math.cos(hr))}L0 0"
             f"L{svg.num(10.5 * math.sin(m))} {svg.num(-10.5 * math.cos(m))}")
    ticks = "".join(f"M{svg.num(13 * math.sin(a))} {svg.num(-13 * math.cos(a))}L{svg.num(15 * math.sin(a))}"
                    f" {svg.num(-15 * math.cos(a))}" for a in (0, math.pi / 2, math.pi, math.pi * 1.5))
    k = size / 38
    el = svg.group([svg.circle(0, 0, r, WHITE), svg.line(ticks, INK, 1.5), svg.line(hands, INK, 2.5),
                    svg.circle(0, 0, 1.6, INK, None), svg.highlight("M-11-8q3-5 8-6", 2, 0.0)], scale=k)
    half = size / 2
    return svg.Pic([el], (-half, -half, half, half))


@part("plant", "furniture", pot=colour("red"), leaves=integer(5, 3, 7))
def plant(pot, leaves):
    """A potted plant."""
    el = [svg.shadow(0, 8, 22, 4)]
    spread = 84 if leaves > 3 else 60
    for i in range(leaves):
        a = -spread / 2 + spread * i / (leaves - 1)
        el.append(svg.group(svg.path("M0 0Q-14-22 0-44Q14-22 0 0Z", C["green"], sw=2.5)
                            + svg.line("M0-4V-30", C["board"], 1.5, 0.5), 0, -18, rot=a))
    el += [svg.path("M-17-20H17L12 6H-12Z", pot), svg.rect(-19, -24, 38, 8, pot, 3, sw=2.5),
           svg.highlight("M-10-12L-9 0", 2.5, 0.4)]
    return svg.Pic(el, (-48, -68, 48, 14))


@part("door", "furniture",
      width=num(104, 60, 200), height=num(186, 100, 300), colour=colour("door"),
      peek=choice(["none", "teacher"], "none", "a face looking in through the door window"))
def door(width, height, colour, peek):
    """The classroom door, with its small window."""
    from . import faces
    w, h = width, height
    el = [svg.rect(0, 0, w, h, colour, 4), svg.rect(w * .17, 20, w * .65, h * .31, C["sky"], 4)]
    if peek == "teacher":
        back, front = faces.head("#ffd9b8", "strict", "bun", "#4d3328", True, False)
        el.append(f"<clipPath id='dw'><rect x='{svg.num(w * .17 + 2)}' y='22' width='{svg.num(w * .65 - 4)}'"
                  f" height='{svg.num(h * .31 - 3)}'/></clipPath>")
        el.append(f"<g clip-path='url(#dw)'>{svg.group(back + front, w / 2, 20 + h * .31 - 12, scale=0.66)}</g>")
        el.append(svg.rect(w * .17, 20, w * .65, h * .31, "none", 4))
    else:
        el.append(svg.highlight(f"M{w * .25} 30l14-6", 3, 0.6))
    el += [svg.rect(w * .17, h * .58, w * .65, h * .3, "none", 4, stroke=INK, sw=2, opacity=0.35),
           svg.circle(w * .15, h * .59, 5, C["gold"], sw=2.5)]
    return svg.Pic(el, (-3, -3, w + 3, h + 3))


@part("teacher_desk", "furniture", width=num(180, 120, 300), cup=flag(True))
def teacher_desk(width, cup):
    """The teacher's desk: a wide front panel with books and a mug on top."""
    w = width
    el = [svg.shadow(0, 72, w / 2 + 6, 7),
          svg.rect(-w / 2 + 6, 8, w - 12, 64, C["wood"], 5),
          svg.rect(-w / 2 + 20, 20, w - 40, 40, C["tan"], 4, sw=2.5),
          svg.line(f"M{-w / 2 + 30} 40H{w / 2 - 30}", C["wood"], 2.5, 0.6),
          svg.path(f"M{-w / 2} 0H{w / 2}V8Q{w / 2} 12 {w / 2 - 4} 12H{-w / 2 + 4}Q{-w / 2} 12 {-w / 2} 8Z", C["tan"]),
          svg.highlight(f"M{-w / 2 + 8} 4H{-w / 2 + 50}", 2.5, 0.45),
          svg.group(P.book_stack(("blue", "green", "red")), -w / 2 + 40, -10)]
    if cup:
        el += [svg.path(f"M{w / 2 - 46} -22h18v18q0 4-4 4h-10q-4 0-4-4Z", WHITE, sw=2.5),
               svg.line(f"M{w / 2 - 28} -18q8 0 8 6t-8 6", INK, 2.5),
               svg.line(f"M{w / 2 - 40} -30q-3-4 0-8M{w / 2 - 34} -30q-3-4 0-8", INK, 2, 0.4)]
    return svg.Pic(el, (-w / 2 - 8, -42, w / 2 + 8, 80))


@part("bookshelf", "furniture", width=num(120, 80, 300), shelves=integer(3, 1, 5))
def bookshelf(width, shelves):
    """A low wooden bookshelf full of coloured books."""
    w, sh = width, 44
    h = sh * shelves + 12
    el = [svg.shadow(w / 2, h, w / 2 + 6, 6), svg.rect(0, 0, w, h, C["wood"], 4)]
    cols = ["red", "blue", "gold", "green", "purple", "pink", "sky", "orange"]
    k = 0
    for s in range(shelves):
        y0 = 6 + s * sh
        el.append(svg.rect(6, y0, w - 12, sh - 6, C["tan"], 2, sw=2.5))
        x = 10
        while x < w - 22:
            bw = 9 + (k * 7) % 6
            bh = 26 + (k * 5) % 9
            if k % 5 == 3:
                el.append(svg.group(svg.rect(0, -bh, bw, bh, C[cols[k % 8]], 2, sw=2), x + 6, y0 + sh - 6, rot=-14))
                x += bw + 8
            else:
                el.append(svg.rect(x, y0 + sh - 6 - bh, bw, bh, C[cols[k % 8]], 2, sw=2))
                x += bw + 2
            k += 1
    return svg.Pic(el, (-4, -4, w + 8, h + 8))


def _backpack(c):
    return (svg.rect(-26, -34, 52, 56, c, 16) + svg.rect(-16, -4, 32, 20, C["gold"], 6, sw=2.5)
            + svg.line("M-10-34q10-16 20 0", INK, 3) + svg.highlight("M-16-24q4-4 10-4", 3, 0.4))


@part("backpack", "furniture", colour=colour("red"))
def backpack(colour):
    """A school bag standing on the floor."""
    return svg.Pic([svg.shadow(0, 22, 34, 6), _backpack(colour)], (-36, -54, 36, 30))


@part("noticeboard", "furniture", width=num(150, 80, 300), height=num(100, 60, 200))
def noticeboard(width, height):
    """A cork board with pinned notes."""
    w, h = width, height
    el = [svg.rect(0, 0, w, h, C["wood"], 6), svg.rect(8, 8, w - 16, h - 16, C["tan"], 3, sw=2.5)]
    notes = [(0.14, 0.18, "paper", -6), (0.5, 0.14, "sky", 4), (0.3, 0.55, "gold", 3), (0.66, 0.5, "pink", -5)]
    for fx, fy, c, r in notes:
        el.append(svg.group(svg.rect(0, 0, w * 0.28, h * 0.32, C[c], 2, sw=2)
                            + svg.line(f"M{w * .05} {h * .12}h{w * .16}M{w * .05} {h * .2}h{w * .12}", INK, 1.5, 0.5)
                            + svg.circle(w * .14, 3, 3, C["red"], sw=1.5), w * fx, h * fy, rot=r))
    return svg.Pic(el, (-3, -3, w + 3, h + 3))


# ---------------------------------------------------------------- setting


def _planks(w, y0, h, row=44, step=190):
    el = []
    y, k = y0 + row, 0
    while y < y0 + h:
        el.append(svg.line(f"M0 {y}H{w}", C["plank"], 2))
        y += row
    y, k = y0, 0
    while y < y0 + h:
        off = 70 if k % 2 == 0 else 165
        x = off
        while x < w:
            el.append(svg.line(f"M{x} {y + 2}v{min(row - 2, y0 + h - y - 2)}", C["plank"], 2))
            x += step
        y += row
        k += 1
    return el


@part("wall", "setting", width=num(1136, 40, 4000), height=num(200, 40, 1000), skirting=num(40, 0, 200))
def wall(width, height, skirting):
    """The classroom wall: cream paint over a green skirting strip."""
    w, h = width, height
    el = [svg.rect(0, 0, w, h, C["cream"], 0, None)]
    if skirting:
        el += [svg.rect(0, h - skirting, w, skirting, C["mint"], 0, None),
               svg.line(f"M0 {h - skirting}H{w}", C["mint"], 2), svg.line(f"M0 {h - skirting + 6}H{w}", WHITE, 2, 0.35)]
    el.append(svg.line(f"M0 {h - 1.5}H{w}", INK, 3))
    return svg.Pic(el, (0, 0, w, h))


@part("floor", "setting", width=num(1136, 40, 4000), height=num(440, 40, 1000))
def floor(width, height):
    """The wooden classroom floor, plank by plank."""
    w, h = width, height
    return svg.Pic([svg.rect(0, 0, w, h, C["floor"], 0, None)] + _planks(w, 0, h), (0, 0, w, h))


@part("classroom", "setting", width=num(1136, 200, 4000), height=num(640, 200, 2000), wall=num(176, 40, 1000),
      skirting=num(40, 0, 200))
def classroom(width, height, wall, skirting):
    """The whole classroom backdrop: wall, skirting and floor."""
    w, h = width, height
    el = [svg.rect(0, 0, w, wall, C["cream"], 0, None),
          svg.rect(0, wall - skirting, w, skirting, C["mint"], 0, None),
          svg.rect(0, wall, w, h - wall, C["floor"], 0, None)]
    el += _planks(w, wall, h - wall)
    el.append(svg.line(f"M0 {wall}H{w}", INK, 3))
    return svg.Pic(el, (0, 0, w, h))
