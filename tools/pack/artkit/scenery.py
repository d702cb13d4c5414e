"""Places and things for the riddle pictures: rooms, outdoor backdrops and the bus (800 x 480 by default), and
the props a school day is full of, from canteen trays to bunk beds. Each thing is drawn around its own origin:
floor things stand on it (origin at the bottom centre), small things are centred on it."""

import math

from . import svg, faces
from .palette import COLOURS, INK, WHITE, PAPER, SKINS, HAIR_COLOURS
from .parts import part, choice, colour, flag, num, integer, text
from . import props as P

C = COLOURS
DARK = "#2d3550"


def _fill(c):
    return C.get(c, c)


# ---------------------------------------------------------------- backdrops


def _tiles(w, y0, h, size, c1, c2):
    el = [svg.rect(0, y0, w, h, c1, 0, None)]
    y, row = y0, 0
    while y < y0 + h:
        x = (row % 2) * size
        while x < w:
            el.append(svg.rect(x, y, size, min(size, y0 + h - y), c2, 0, None))
            x += 2 * size
        y += size
        row += 1
    return el


@part("room", "scenery",
      width=num(800, 200, 2000), height=num(480, 200, 1200), wall=colour("cream"), horizon=num(210, 60, 600),
      floor=choice(["planks", "tiles", "carpet", "lino"], "planks"), floor_colour=colour("floor"),
      skirting=colour("mint"), night=flag(False, "dim the room: lights out"))
def room(width, height, wall, horizon, floor, floor_colour, skirting, night):
    """An inside backdrop: painted wall, skirting and a floor of planks, tiles, carpet or lino."""
    w, h, y = width, height, horizon
    el = [svg.rect(0, 0, w, y, wall, 0, None), svg.rect(0, y - 26, w, 26, skirting, 0, None),
          svg.line(f"M0 {y - 26}H{w}", INK, 2, 0.3)]
    if floor == "planks":
        from .furniture import _planks
        el += [svg.rect(0, y, w, h - y, floor_colour, 0, None)] + _planks(w, y, h - y, 40, 170)
    elif floor == "tiles":
        el += _tiles(w, y, h - y, 40, floor_colour, C["silver"])
    elif floor == "carpet":
        el += [svg.rect(0, y, w, h - y, floor_colour, 0, None)]
        el += [svg.line(f"M0 {yy}H{w}", WHITE, 2, 0.18) for yy in range(int(y) + 30, int(h), 30)]
    else:
        el += [svg.rect(0, y, w, h - y, floor_colour, 0, None)]
        el += [svg.line(f"M{x} {y}L{x - 120} {h}", WHITE, 2, 0.25) for x in range(60, int(w) + 200, 120)]
    el.append(svg.line(f"M0 {y}H{w}", INK, 3))
    if night:
        el.append(svg.rect(0, 0, w, h, DARK, 0, None, opacity=0.35))
    return svg.Pic(el, (0, 0, w, h))


def _cloud(x, y, k=1.0):
    return svg.group([svg.path("M-30 10Q-34-6-16-8Q-10-24 6-18Q22-26 28-8Q42-4 34 10Z", WHITE, INK, 2.5)], x, y,
                     scale=k)


@part("outdoor", "scenery",
      width=num(800, 200, 2000), height=num(480, 200, 1200), horizon=num(230, 40, 600), sky=colour("sky"),
      ground=choice(["grass", "road", "track", "park", "court"], "grass"), hills=flag(True),
      sun=choice(["none", "high", "left", "right"], "high", "left or right: low, late in the day"),
      clouds=integer(3, 0, 6), night=flag(False))
def outdoor(width, height, horizon, sky, ground, hills, sun, clouds, night):
    """An outside backdrop: sky, sun or moon, clouds, hills and grass, road, running track or park."""
    w, h, y = width, height, horizon
    sky_c = DARK if night else sky
    if sun in ("left", "right") and not night:
        sky_c = "#ffd9a8"
    el = [svg.rect(0, 0, w, y + 2, sky_c, 0, None)]
    if night:
        el.append(svg.path("M680 60a30 30 0 1 0 26 44a24 24 0 1 1-26-44Z", C["gold"], INK, 2.5))
        el += [svg.path(f"M{x} {yy}l3 7l7 1l-5 5l1 7l-6-3l-6 3l1-7l-5-5l7-1Z", C["gold"], None)
               for x, yy in ((120, 50), (260, 90), (420, 40), (560, 110), (330, 150))]
    elif sun == "high":
        el += [svg.circle(w - 110, 70, 34, C["gold"], INK, 3), svg.highlight(f"M{w - 130} 56q6-10 16-12", 3, 0.5)]
    elif sun in ("left", "right"):
        sx = 70 if sun == "left" else w - 70
        el += [svg.circle(sx, y - 40, 46, C["orange"], INK, 3), svg.highlight(f"M{sx - 26} {y - 56}q6-12 18-14", 3, 0.5)]
    for i in range(clouds):
        el.append(_cloud(90 + i * (w - 180) / max(1, clouds - 1 if clouds > 1 else 1), 50 + (i * 37) % 60,
                         0.9 + (i % 2) * 0.3))
    if hills:
        el += [svg.path(f"M0 {y}Q{w * .2} {y - 90} {w * .42} {y}Z", "#7fbf7a" if not night else "#3c5a4a", INK, 3),
               svg.path(f"M{w * .3} {y}Q{w * .6} {y - 120} {w * .9} {y}Z", C["leaf"] if not night else "#466a55", INK, 3),
               svg.path(f"M{w * .7} {y}Q{w * .88} {y - 70} {w} {y - 30}V{y}Z", "#7fbf7a" if not night else "#3c5a4a",
                        INK, 3)]
    grass = "#8fce7d" if not night else "#4b6b52"
    el.append(svg.rect(0, y, w, h - y, grass, 0, None))
    if ground == "road":
        el += [svg.rect(0, y + 40, w, h - y - 40, C["grey"], 0, None), svg.line(f"M0 {y + 40}H{w}", INK, 3)]
        el += [svg.rect(x, h - 40, 60, 8, WHITE, 3, None) for x in range(30, int(w), 140)]
    elif ground == "track":
        top = y + 30
        el += [svg.rect(0, top, w, 150, "#e08a62", 0, None), svg.line(f"M0 {top}H{w}", INK, 3),
               svg.line(f"M0 {top + 150}H{w}", INK, 3)]
        el += [svg.line(f"M0 {top + k * 50}H{w}", WHITE, 3, 0.9) for k in (1, 2)]
    elif ground == "park":
        el += [svg.path(f"M{w * .55} {h}Q{w * .5} {y + 120} {w * .62} {y}L{w * .66} {y}Q{w * .6} {y + 120} {w * .75} {h}Z",
                        C["cream"], INK, 2.5)]
    elif ground == "court":
        top = y + 20
        el += [svg.rect(0, top, w, h - top, "#9fb4c4", 0, None), svg.line(f"M0 {top}H{w}", INK, 3),
               svg.line(f"M{w * .08} {h}L{w * .18} {top + 24}H{w * .82}L{w * .92} {h}", WHITE, 4, 0.9),
               svg.line(f"M{w * .5} {top + 24}V{h}", WHITE, 4, 0.9)]
    else:
        el += [svg.line(f"M{x} {yy}l4-9l4 9", "#5fa35a", 2) for x, yy in
               ((60, y + 60), (210, y + 130), (380, y + 80), (520, y + 170), (700, y + 110), (140, y + 210))]
    el.append(svg.line(f"M0 {y}H{w}", INK, 3))
    return svg.Pic(el, (0, 0, w, h))


@part("bus_inside", "scenery", width=num(800, 200, 2000), height=num(480, 200, 1200), outside=colour("sky"))
def bus_inside(width, height, outside):
    """The inside of a school bus: the window strip with fields going by, the handrail and the aisle."""
    w, h = width, height
    el = [svg.rect(0, 0, w, h, C["silver"], 0, None), svg.rect(0, 0, w, 40, C["grey"], 0, None),
          svg.line("M0 40H" + str(w), INK, 3), svg.line(f"M0 58H{w}", C["steel"], 6), svg.line(f"M0 58H{w}", INK, 1.5)]
    x = 20
    while x < w - 40:
        el += [svg.rect(x, 76, 150, 110, outside, 12, INK, 3),
               svg.path(f"M{x + 3} 150Q{x + 50} 120 {x + 90} 146Q{x + 120} 130 {x + 147} 140V{183}H{x + 3}Z",
                        C["leaf"], None),
               svg.rect(x, 76, 150, 110, "none", 12, INK, 3), svg.highlight(f"M{x + 16} 92l26-8", 3, 0.7)]
        x += 190
    el += [svg.rect(0, 200, w, h - 200, C["navy"], 0, None), svg.line(f"M0 200H{w}", INK, 3),
           svg.path(f"M{w / 2 - 90} {h}L{w / 2 - 40} 200H{w / 2 + 40}L{w / 2 + 90} {h}Z", C["grey"], INK, 2.5)]
    el += [svg.line(f"M{w / 2 - 60 + k * 4} {h - k * 56}H{w / 2 + 60 - k * 4}", INK, 1.5, 0.3) for k in range(5)]
    return svg.Pic(el, (0, 0, w, h))


# ---------------------------------------------------------------- things

KINDS = {}


def kind(name):
    def deco(fn):
        KINDS[name] = fn
        return fn
    return deco


@kind("tray")
def _tray(o):
    """A canteen tray; n 0 = every bowl licked clean, 1 = still full."""
    el = [svg.rect(-40, -12, 80, 26, C["steel"], 6), svg.rect(-34, -8, 68, 18, C["silver"], 4, sw=2)]
    el += [svg.path("M-30-6Q-30 8-14 8Q2 8 2-6Z", WHITE, INK, 2.5),
           svg.path("M6-4Q6 8 18 8Q30 8 30-4Z", WHITE, INK, 2.5)]
    if o["n"]:
        el += [svg.path("M-29-6Q-22-18-14-18Q-6-18 1-6Z", PAPER, INK, 2),
               svg.path("M7-4Q12-14 18-14Q24-14 29-4Z", C["green"], INK, 2),
               svg.circle(14, -8, 3, C["orange"], None), svg.circle(22, -9, 3, C["red"], None)]
    el.append(svg.line("M-38 18L20 12M-38 22L22 16", INK, 2.5))
    return el, (-42, -20, 42, 24)


@kind("bowl_tipped")
def _bowl_tipped(o):
    """A soup bowl knocked on its side, with the spill."""
    el = [svg.ellipse(14, 6, 40, 9, o["colour"], INK, 2.5, opacity=0.9),
          svg.highlight("M0 3h20", 2.5, 0.6),
          svg.group([svg.path("M-14-16Q-14 12 8 12Q30 12 30-16Z", WHITE, INK, 2.5),
                     svg.ellipse(8, -16, 22, 6, C["cream"], INK, 2.5)], -18, -4, rot=-80)]
    return el, (-36, -28, 56, 18)


@kind("puddle")
def _puddle(o):
    return [svg.ellipse(0, 0, 34, 9, o["colour"], INK, 2.5, opacity=0.85), svg.ellipse(-10, -4, 10, 2.5, WHITE, None, 0,
                                                                                      0.6)], (-36, -11, 36, 11)


@kind("broccoli")
def _broccoli(o):
    el = []
    for i in range(max(1, o["n"])):
        x = i * 16 - (o["n"] - 1) * 8
        el += [svg.rect(x - 3, -6, 6, 10, C["leaf"], 2, sw=2),
               svg.path(f"M{x - 9} -6q-3-10 5-11q3-6 8 0q8 1 5 11Z", C["green"], INK, 2)]
    n = max(1, o["n"])
    return el, (-n * 8 - 6, -20, n * 8 + 6, 6)


@kind("pot")
def _pot(o):
    el = [svg.path("M-34-30H34V-4Q34 4 26 4H-26Q-34 4-34-4Z", C["steel"]), svg.rect(-38, -36, 76, 8, C["silver"], 3),
          svg.line("M-44-24h8M36-24h8", INK, 4), svg.highlight("M-26-24V-10", 3, 0.5),
          svg.line("M-12-44q-5-8 0-14M2-44q-5-8 0-14M16-44q-5-8 0-14", INK, 2, 0.35)]
    return el, (-46, -60, 46, 6)


@kind("counter")
def _counter(o):
    """A serving counter, w wide, with the glass guard."""
    w = o["w"]
    el = [svg.rect(-w / 2, -70, w, 70, C["silver"], 4), svg.rect(-w / 2 + 10, -58, w - 20, 46, C["sky"], 4, sw=2),
          svg.rect(-w / 2 - 6, -82, w + 12, 14, C["steel"], 4), svg.highlight(f"M{-w / 2 + 20} -50l30 0", 3, 0.6)]
    return el, (-w / 2 - 8, -84, w / 2 + 8, 2)


@kind("menu")
def _menu(o):
    """The canteen menu board: pictures of rice, fish and soup, no words."""
    el = [svg.rect(-60, -40, 120, 80, C["board"], 6, sw=3), svg.rect(-60, -40, 120, 80, "none", 6)]
    el += [svg.path("M-44-10Q-44 6-32 6Q-20 6-20-10Z", WHITE, INK, 2), svg.path("M-43-10Q-32-22-21-10Z", PAPER, INK, 2),
           svg.path("M-8-6q12-12 24 0q-12 12-24 0Zm24 0l8-6v12Z", C["orange"], INK, 2),
           svg.path("M30-10Q30 6 42 6Q54 6 54-10Z", WHITE, INK, 2), svg.ellipse(42, -10, 12, 3, C["gold"], INK, 1.5),
           svg.line("M-44 22H44", C["chalk"], 2.5, 0.7)]
    return el, (-62, -42, 62, 42)


@kind("headphones")
def _headphones(o):
    """Headphones for a head drawn at the same scale: the band over the crown, cups over the ears."""
    el = [svg.line("M-40 2Q-44-48 0-48Q44-48 40 2", INK, 9), svg.line("M-40 2Q-44-48 0-48Q44-48 40 2", o["colour"], 4)]
    el += [svg.rect(s * 41 - 8, -10, 16, 26, o["colour"], 7) for s in (-1, 1)]
    return el, (-52, -54, 52, 18)


@kind("cart")
def _cart(o):
    """The library's book cart."""
    el = [svg.shadow(0, 0, 56, 6)]
    el += [svg.circle(x, -8, 8, C["grey"], INK, 2.5) for x in (-38, 38)]
    el += [svg.rect(-52, -70, 104, 56, C["wood"], 4), svg.line("M-52-42H52", INK, 3)]
    cols = ["red", "blue", "gold", "green", "purple", "pink"]
    for row, y in enumerate((-44, -16)):
        for i in range(6):
            bh = 22 + (i * 3) % 6
            el.append(svg.rect(-44 + i * 14, y - bh, 11, bh, C[cols[(i + row) % 6]], 2, sw=2))
    return el, (-56, -72, 56, 6)


@kind("sign")
def _sign(o):
    """A sign with a picture on it: shh (a finger on lips), nophone, noflower, nofood (each crossed out)."""
    v = o["variant"]
    el = [svg.rect(-34, -34, 68, 68, WHITE, 8, INK, 3)]
    if v == "shh":
        back, front = faces.head(SKINS["light"], "neutral", "short", HAIR_COLOURS["brown"])
        el.append(svg.group(back + front, 0, 2, scale=0.6))
        el += [svg.rect(-3, 6, 6, 18, SKINS["light"], 3, INK, 2)]
        return el, (-36, -36, 36, 36)
    icon = {"nophone": [svg.rect(-12, -20, 24, 40, C["navy"], 4, INK, 2.5), svg.rect(-8, -14, 16, 26, C["sky"], 2, None)],
            "noflower": [svg.line("M0 20V0", C["board"], 3)] + [svg.circle(7 * math.cos(a), -8 + 7 * math.sin(a), 6,
                                                                            C["pink"], INK, 2)
                                                                 for a in (0, 1.26, 2.51, 3.77, 5.03)]
                        + [svg.circle(0, -8, 5, C["gold"], INK, 2)],
            "nofood": [P.snack()]}[v if v in ("nophone", "noflower", "nofood") else "nophone"]
    el += icon + [svg.circle(0, 0, 26, "none", C["red"], 5), svg.line("M-18 18L18-18", C["red"], 5)]
    return el, (-36, -36, 36, 36)


@kind("finish")
def _finish(o):
    """The finish line: two posts and the tape between them, w apart; variant across lays it across a track
    seen from the side (the line runs down the picture, w long)."""
    w = o["w"]
    if o["variant"] == "across":
        el = [svg.line(f"M0 0L-10 {w}", WHITE, 10), svg.line(f"M0 0L-10 {w}", INK, 2, 0.4),
              svg.rect(-4, -90, 8, 90, WHITE, 2), svg.rect(-14, w - 90, 8, 90, WHITE, 2),
              svg.line(f"M0 -80Q6 {w / 2 - 80} -10 {w - 80}", C["red"], 4)]
        return el, (-20, -92, 10, w + 4)
    el = [svg.rect(-4, -110, 8, 110, WHITE, 2), svg.rect(w - 4, -110, 8, 110, WHITE, 2),
          svg.line(f"M4 -92Q{w / 2} -80 {w - 4} -92", C["red"], 4), svg.line(f"M4 -92Q{w / 2} -80 {w - 4} -92", INK, 1, 0.5)]
    return el, (-8, -112, w + 8, 2)


@kind("bunting")
def _bunting(o):
    w, n = o["w"], max(2, o["n"])
    el = [svg.line(f"M0 0Q{w / 2} 30 {w} 0", INK, 2.5)]
    cols = ["red", "gold", "blue", "green", "pink", "purple"]
    for i in range(n):
        t = (i + 0.5) / n
        x, y = w * t, 30 * 4 * t * (1 - t) * 0.5 * 2 / 2
        el.append(svg.path(f"M{x - 11} {y}L{x + 11} {y}L{x} {y + 24}Z", C[cols[i % 6]], INK, 2))
    return el, (-2, -2, w + 2, 50)


@kind("shoe")
def _shoe(o):
    """A trainer lying on the ground, sole out."""
    el = [svg.shadow(0, 4, 22, 4), svg.path("M-20 0Q-22-14-8-14L6-12Q12-20 20-10L22 0Z", o["colour"], INK, 2.5),
          svg.rect(-22, -2, 46, 6, WHITE, 3, INK, 2.5), svg.line("M-4-12l4 6M2-12l4 6", INK, 1.5)]
    return el, (-24, -22, 26, 6)


@kind("trophy")
def _trophy(o):
    el = [svg.rect(-18, -10, 36, 10, C["wood"], 2), svg.rect(-6, -24, 12, 14, C["gold"], 2, INK, 2.5),
          svg.path("M-22-62H22Q22-24 0-24Q-22-24-22-62Z", C["gold"]), svg.line("M-22-54q-14 0-12 12q2 8 14 8", INK, 3),
          svg.line("M22-54q14 0 12 12q-2 8-14 8", INK, 3), svg.highlight("M-12-54V-38", 3, 0.5)]
    return el, (-36, -64, 36, 2)


@kind("piano")
def _piano(o):
    el = [svg.shadow(0, 0, 90, 8), svg.rect(-86, -150, 172, 150, C["ink"], 6, INK, 3),
          svg.rect(-78, -142, 156, 58, "#4a3a34", 4, None), svg.highlight("M-70-134H-20", 3, 0.3),
          svg.rect(-90, -84, 180, 16, WHITE, 2), svg.rect(-60, -130, 40, 30, PAPER, 2, INK, 2),
          svg.rect(-74, -68, 8, 68, C["ink"], 2, INK, 2), svg.rect(66, -68, 8, 68, C["ink"], 2, INK, 2)]
    el += [svg.line(f"M{x} -84v16", INK, 2) for x in range(-78, 90, 12)]
    el += [svg.rect(x - 3, -84, 6, 9, INK, 1, None) for x in range(-72, 84, 24)]
    return el, (-92, -152, 92, 8)


@kind("drum")
def _drum(o):
    el = [svg.shadow(0, 0, 40, 6), svg.line("M-20 0L-6-40M20 0L6-40M0 0V-40", INK, 3),
          svg.rect(-34, -80, 68, 44, o["colour"], 6), svg.ellipse(0, -80, 34, 10, PAPER, INK, 3),
          svg.line("M-30-70L-18-42L-6-70L6-42L18-70L30-42", WHITE, 2.5), svg.highlight("M-22-84h20", 2.5, 0.6)]
    return el, (-36, -92, 36, 6)


@kind("sticks")
def _sticks(o):
    el = [svg.line("M-26 6L22-10", INK, 7), svg.line("M-26 6L22-10", C["tan"], 3), svg.circle(23, -10, 4, C["tan"], INK, 2),
          svg.line("M-24-8L24 4", INK, 7), svg.line("M-24-8L24 4", C["tan"], 3), svg.circle(25, 4, 4, C["tan"], INK, 2)]
    return el, (-30, -16, 30, 12)


@kind("trumpet")
def _trumpet(o):
    """A trumpet, bell to the right (flip it to turn it round)."""
    el = [svg.line("M-30 0H20", INK, 9), svg.line("M-30 0H20", C["gold"], 4),
          svg.path("M16-4L36-16V16L16 4Z", C["gold"], INK, 2.5), svg.rect(-36, -5, 8, 10, C["gold"], 2, INK, 2),
          svg.line("M-10-2v-10M-2-2v-10M6-2v-10", INK, 3), svg.path("M-20 6q12 14 28 0", "none", INK, 3)]
    return el, (-38, -18, 38, 20)


@kind("stand")
def _stand(o):
    """A music stand with its sheet of notes."""
    el = [svg.line("M0 0V-70M-16 0L0-16L16 0", INK, 3), svg.rect(-28, -110, 56, 42, WHITE, 3, INK, 2.5)]
    el += [svg.line(f"M-22 {y}H22", INK, 1, 0.5) for y in (-102, -96, -90, -84, -78)]
    el += [svg.ellipse(x, y, 3, 2.2, INK, None) for x, y in ((-14, -92), (-4, -86), (8, -96), (16, -90))]
    return el, (-30, -112, 30, 2)


@kind("triangle")
def _triangle(o):
    el = [svg.path("M0-26L22 14H-22Z", "none", INK, 7), svg.path("M0-26L22 14H-22Z", "none", C["silver"], 3),
          svg.line("M0-26V-36", INK, 2)]
    return el, (-26, -38, 26, 18)


@kind("poster")
def _poster(o):
    """A wall poster: notes on a staff (music), a table of squares (laboratory) or a painted sun (art)."""
    v = o["variant"]
    el = [svg.rect(-70, -46, 140, 92, PAPER, 4, INK, 3)]
    if v == "chart":
        cols = ["pink", "sky", "gold", "mint", "purple", "orange"]
        el += [svg.rect(-60 + i * 20, -36 + j * 24, 18, 20, C[cols[(i + j) % 6]], 2, INK, 1.5)
               for i in range(6) for j in range(3)]
    elif v == "sun":
        el += [svg.circle(0, 0, 20, C["gold"], INK, 2.5)]
        el += [svg.line(f"M{28 * math.cos(a)} {28 * math.sin(a)}L{38 * math.cos(a)} {38 * math.sin(a)}", C["orange"], 3)
               for a in [k * math.pi / 4 for k in range(8)]]
    else:
        el += [svg.line(f"M-60 {y}H60", INK, 1.5, 0.6) for y in (-24, -14, -4, 6, 16)]
        el += [svg.ellipse(x, y, 5, 3.5, INK, None) for x, y in ((-40, 6), (-16, -4), (8, -14), (32, 1))]
        el += [svg.line(f"M{x + 4.5} {y}v-22", INK, 2) for x, y in ((-40, 6), (-16, -4), (8, -14), (32, 1))]
    return el, (-72, -48, 72, 48)


def _apple(x, y, k=0.8):
    return svg.group(P.apple(), x, y, scale=k)


def _vase(x, y, flowers=True):
    el = []
    if flowers:
        for dx, dy in ((-10, -40), (0, -48), (10, -40)):
            el += [svg.line(f"M{x} {y - 14}L{x + dx} {y + dy + 6}", C["board"], 2.5),
                   svg.circle(x + dx, y + dy, 7, C["pink"], INK, 2), svg.circle(x + dx, y + dy, 2.5, C["gold"], None)]
    el += [svg.path(f"M{x - 8} {y - 20}H{x + 8}L{x + 11} {y}H{x - 11}Z", C["blue"], INK, 2.5)]
    return el


def _jug(x, y, handle_left=False):
    s = -1 if handle_left else 1
    return [svg.line(f"M{x + s * 10} {y - 20}q{s * 12} 2 {s * 10} 12q-2 6-{s * 10} 4", INK, 3),
            svg.path(f"M{x - 11} {y - 24}H{x + 11}L{x + 13} {y}H{x - 13}Z", C["cream"], INK, 2.5),
            svg.path(f"M{x - s * 11} {y - 24}l{-s * 6}-4", INK, INK, 2.5)]


def _still_life(n, flowers, handle_left, k=1.0):
    el = _vase(-24, 0, flowers) + _jug(22, 0, handle_left)
    for i in range(n):
        el.append(_apple(-6 + i * 14 - (n - 1) * 4, -6 + (i % 2) * 2, 0.55))
    return el


@kind("still_life")
def _still(o):
    """The art room's still life on its stool: a vase of flowers, a jug and n apples."""
    el = [svg.shadow(0, 0, 40, 6), svg.line("M-22 0L-16-44M22 0L16-44", INK, 4),
          svg.rect(-40, -52, 80, 10, C["wood"], 3)]
    el.append(svg.group(_still_life(o["n"], o["variant"] != "no_flowers", o["variant"] == "jug_left"), 0, -52))
    return el, (-44, -110, 44, 6)


@kind("easel")
def _easel(o):
    """An easel with a painting of the still life: n apples; variant no_flowers or jug_left get it wrong."""
    el = [svg.line("M-30 0L-8-150M30 0L8-150M0-150V0", INK, 5), svg.line("M-30 0L-8-150M30 0L8-150", C["wood"], 2),
          svg.rect(-46, -150, 92, 80, WHITE, 3, INK, 3), svg.rect(-50, -70, 100, 8, C["wood"], 2)]
    el.append(svg.group(_still_life(o["n"], o["variant"] != "no_flowers", o["variant"] == "jug_left"), 0, -78,
                        scale=0.9))
    return el, (-52, -152, 52, 2)


def _trail(o, gap):
    """Where a trail of n prints (at least two) from the origin to (w, h) steps: (x, y, heading in degrees)
    of each, alternately gap either side of the line."""
    n, dx, dy = max(2, o["n"]), o["w"], o["h"]
    length = math.hypot(dx, dy) or 1
    ang = math.degrees(math.atan2(dy, dx))
    nx, ny = -dy / length, dx / length
    for i in range(n):
        t = i / (n - 1)
        side = gap if i % 2 else -gap
        yield dx * t + nx * side, dy * t + ny * side, ang


@kind("footprints")
def _footprints(o):
    """A trail of n footprints from the origin to (w, h)."""
    dx, dy = o["w"], o["h"]
    el = [svg.group([svg.ellipse(0, 0, 8, 4.5, o["colour"], None, opacity=0.8),
                     svg.ellipse(-9, 0, 3.5, 3.5, o["colour"], None, opacity=0.8)], x, y, rot=ang + 180)
          for x, y, ang in _trail(o, 7)]
    return el, (min(0, dx) - 14, min(0, dy) - 14, max(0, dx) + 14, max(0, dy) + 14)


@kind("paint")
def _paint(o):
    """Paint pots in a row, n of them."""
    cols = ["red", "blue", "gold", "green", "purple"]
    el = []
    for i in range(max(1, o["n"])):
        x = i * 26
        el += [svg.rect(x - 11, -22, 22, 22, WHITE, 4), svg.path(f"M{x - 9} -16h18v-4h-18Z", C[cols[i % 5]], None),
               svg.ellipse(x, -22, 11, 3, C[cols[i % 5]], INK, 2)]
    return el, (-14, -28, max(1, o["n"]) * 26 - 12, 2)


@kind("goggles")
def _goggles(o):
    """Safety goggles for a head drawn at the same scale."""
    el = [svg.line("M-38 6H38", INK, 5), svg.rect(-30, -4, 60, 22, C["sky"], 9, INK, 3, opacity=0.9),
          svg.line("M0-2V16", INK, 2.5), svg.highlight("M-22 0h10", 2.5, 0.8)]
    return el, (-40, -6, 40, 20)


@kind("rack")
def _rack(o):
    """A test-tube rack holding n tubes in its five holes."""
    el = [svg.rect(-40, -12, 80, 12, C["wood"], 3), svg.rect(-40, -34, 80, 8, C["wood"], 3)]
    cols = ["pink", "sky", "green", "gold", "purple"]
    for i in range(min(5, o["n"])):
        x = -30 + i * 15
        el += [svg.path(f"M{x - 5} -52V-8q0 6 5 6q5 0 5-6V-52Z", WHITE, INK, 2.5),
               svg.path(f"M{x - 3.5} -24V-8q0 4 3.5 4q3.5 0 3.5-4V-24Z", C[cols[i]], None)]
    return el, (-42, -54, 42, 2)


@kind("flask")
def _flask(o):
    """A flask on a burner; variant boil makes it foam over."""
    el = [svg.rect(-16, -14, 32, 14, C["steel"], 3), svg.path("M-8-14q8-14 16 0", C["orange"], INK, 2),
          svg.path("M-7-70V-52L-26-22Q-28-16-22-16H22Q28-16 26-22L7-52V-70Z", WHITE, INK, 2.5),
          svg.path("M-16-34L16-34L24-20H-24Z", o["colour"], None, opacity=0.8)]
    if o["variant"] == "boil":
        el += [svg.path("M-14-70q-6-8 2-12q2-10 12-6q10-6 14 4q8 4 2 12q4 10-4 14q-6 0-8-6", WHITE, INK, 2.5),
               svg.path("M10-60q8 8 6 22", "none", INK, 2.5)]
        el += [svg.circle(x, y, 3, WHITE, INK, 1.5) for x, y in ((-20, -84), (4, -92), (18, -80))]
    else:
        el += [svg.circle(x, y, 2.5, WHITE, INK, 1.2) for x, y in ((-6, -28), (6, -24))]
    return el, (-30, -98, 30, 2)


@kind("bottles")
def _bottles(o):
    """A wall shelf of bottles."""
    el = [svg.rect(-80, -4, 160, 8, C["wood"], 2)]
    cols = ["pink", "sky", "gold", "mint", "purple", "orange"]
    for i in range(6):
        x = -66 + i * 26
        h = 26 + (i * 7) % 14
        el += [svg.rect(x - 9, -4 - h, 18, h, C[cols[i]], 4, INK, 2.5), svg.rect(x - 4, -10 - h, 8, 7, C["wood"], 2, INK, 2)]
    return el, (-82, -50, 82, 6)


@kind("extinguisher")
def _extinguisher(o):
    el = [svg.shadow(0, 0, 18, 4), svg.rect(-12, -56, 24, 56, C["red"], 8), svg.rect(-6, -66, 12, 10, INK, 2, None),
          svg.line("M6-62q14 0 12 20", INK, 3), svg.highlight("M-6-48V-12", 3, 0.5)]
    return el, (-16, -68, 22, 4)


@kind("belt")
def _belt(o):
    """A seat belt across a seated person (seat space)."""
    el = [svg.line("M-28-40L26 0", INK, 9), svg.line("M-28-40L26 0", C["steel"], 4), svg.rect(12, -10, 12, 8, C["silver"], 2,
                                                                                            INK, 2)]
    return el, (-32, -44, 30, 4)


@kind("crumbs")
def _crumbs(o):
    el = [svg.group(P.snack(), 0, 0, rot=70, scale=0.8)]
    el += [svg.circle(x, y, 2.5, C["tan"], INK, 1.2) for x, y in ((-22, 6), (-14, 10), (18, 8), (24, 2), (-4, 12))]
    return el, (-28, -14, 28, 16)


@kind("bed")
def _bed(o):
    """A bed seen from the side, headboard left: variant empty, sleeper (a head goes on the pillow), torch (a light
    under the blanket) or pillow (a bump with no head: someone made it look slept in)."""
    v = o["variant"]
    el = [svg.rect(-80, -26, 160, 26, C["wood"], 4), svg.rect(-86, -62, 12, 62, C["wood"], 3),
          svg.rect(-74, -46, 40, 18, WHITE, 8, INK, 2.5)]
    if v == "empty":
        el.append(svg.path("M-40-28H78V-20Q78-10 68-10H-40Z", o["colour"], INK, 2.5))
    else:
        el.append(svg.path("M-44-26Q-40-50-10-50Q30-52 50-40Q76-36 78-26V-14Q78-8 70-8H-44Z", o["colour"], INK, 2.5))
        el.append(svg.highlight("M-20-42q20-4 40 0", 3, 0.4))
        if v == "torch":
            el += [svg.ellipse(10, -32, 22, 12, C["gold"], None, opacity=0.75),
                   svg.line("M-6-56l-4-8M10-60v-9M26-56l4-8", C["gold"], 3)]
    return el, (-88, -70, 82, 2)


@kind("bunk")
def _bunk(o):
    """The frame of a bunk bed with its ladder (the two beds are laid over it)."""
    el = [svg.rect(-84, -190, 10, 190, C["steel"], 3), svg.rect(76, -190, 10, 190, C["steel"], 3),
          svg.line("M96-110V0M118-110V0", INK, 3)]
    el += [svg.line(f"M96 {y}H118", INK, 3) for y in (-90, -60, -30)]
    return el, (-86, -192, 120, 2)


@kind("slippers")
def _slippers(o):
    el = [svg.shadow(0, 2, 26, 4)]
    for x in (-11, 11):
        el += [svg.ellipse(x, -4, 9, 5, o["colour"], INK, 2.5), svg.path(f"M{x - 8} -5q8-8 16 0", WHITE, INK, 2)]
    return el, (-22, -12, 22, 4)


@kind("mirror")
def _mirror(o):
    """A wall mirror; variant child shows a child's head in it (someone the room hides)."""
    el = [svg.ellipse(0, 0, 36, 48, C["wood"], INK, 3), svg.ellipse(0, 0, 28, 40, "#d7eef6", INK, 2.5)]
    if o["variant"] == "child":
        back, front = faces.head(SKINS["peach"], "wink", "pigtails", HAIR_COLOURS["black"])
        el.append("<clipPath id='mirror'><ellipse cx='0' cy='0' rx='27' ry='39'/></clipPath>")
        el.append(f"<g clip-path='url(#mirror)'>{svg.group(back + front, 10, 16, scale=0.5)}"
                  f"{svg.rect(-28, 10, 20, 40, C['pink'], 0, INK, 2)}</g>")
    el.append(svg.highlight("M-18-24q4-10 12-12", 3, 0.8))
    return el, (-38, -50, 38, 50)


@kind("lamp")
def _lamp(o):
    el = [svg.rect(-16, -6, 32, 6, C["ink"], 2), svg.line("M0-6L-8-40L10-56", INK, 4),
          svg.path("M4-64L26-50L14-40Z", o["colour"], INK, 2.5)]
    return el, (-20, -70, 30, 2)


@kind("locker")
def _locker(o):
    n = max(1, o["n"])
    el = []
    for i in range(n):
        x = i * 44
        el += [svg.rect(x, -150, 42, 150, o["colour"], 3), svg.line(f"M{x + 10} -134h22M{x + 10} -126h22", INK, 2),
               svg.rect(x + 30, -84, 5, 14, C["silver"], 2, INK, 1.5)]
    return el, (-2, -152, n * 44, 2)


@kind("tree")
def _tree(o):
    el = [svg.shadow(0, 0, 40, 8), svg.path("M-10 0L-8-70H8L10 0Z", C["wood"], INK, 3),
          svg.path("M0-160Q-52-158-50-110Q-64-70-20-64Q0-56 20-64Q64-70 50-110Q52-158 0-160Z", C["green"], INK, 3),
          svg.highlight("M-30-120q6-20 26-24", 3, 0.4)]
    return el, (-56, -162, 56, 8)


@kind("flowerbed")
def _flowerbed(o):
    """A bed of n flowers with a gap where one was picked when variant is picked."""
    n = max(2, o["n"])
    w = n * 22 + 10
    el = [svg.rect(-w / 2, -14, w, 14, C["wood"], 4)]
    for i in range(n):
        x = -w / 2 + 16 + i * 22
        if o["variant"] == "picked" and i == n // 2:
            el.append(svg.line(f"M{x} -14v-8", C["board"], 2.5))
            continue
        el += [svg.line(f"M{x} -14V-34", C["board"], 2.5)]
        el += [svg.circle(x + 6 * math.cos(a), -38 + 6 * math.sin(a), 5, o["colour"], INK, 1.8)
               for a in (0, 1.26, 2.51, 3.77, 5.03)]
        el.append(svg.circle(x, -38, 4, C["gold"], INK, 1.5))
    return el, (-w / 2 - 2, -50, w / 2 + 2, 2)


@kind("flower")
def _flower(o):
    el = [svg.line("M0 0V-22", C["board"], 2.5)]
    el += [svg.circle(6 * math.cos(a), -26 + 6 * math.sin(a), 5, o["colour"], INK, 1.8) for a in (0, 1.26, 2.51, 3.77, 5.03)]
    el.append(svg.circle(0, -26, 4, C["gold"], INK, 1.5))
    return el, (-14, -40, 14, 2)


@kind("kite")
def _kite(o):
    el = [svg.path("M0-34L24 0L0 40L-24 0Z", o["colour"], INK, 3), svg.line("M0-34V40M-24 0H24", INK, 2),
          svg.line("M0 40q10 12 0 22q-10 10 0 22", INK, 2)]
    el += [svg.path(f"M{x - 5} {y}l5-4l5 4l-5 4Z", C["gold"], INK, 1.5) for x, y in ((4, 52), (-4, 70))]
    return el, (-26, -36, 26, 86)


@kind("string")
def _string(o):
    """A string from the origin to (w, h), sagging a little."""
    dx, dy = o["w"], o["h"]
    el = [svg.line(f"M0 0Q{dx * 0.5} {dy * 0.5 + 30} {dx} {dy}", INK, 2)]
    return el, (min(0, dx) - 4, min(0, dy) - 4, max(0, dx) + 4, max(0, dy) + 34)


@kind("blanket")
def _blanket(o):
    w, h = o["w"], o["h"]
    el = [svg.path(f"M{-w / 2 + 20} {-h}H{w / 2 - 20}L{w / 2} 0H{-w / 2}Z", o["colour"], INK, 3)]
    for k in range(1, 5):
        t = k / 5
        el.append(svg.line(f"M{-w / 2 + 20 * (1 - t) + 0} {-h * (1 - t)}H{w / 2 - 20 * (1 - t)}", WHITE, 4, 0.5))
        x = -w / 2 + w * t
        el.append(svg.line(f"M{x * (1 - 20 / w * 0)} 0L{x * (w - 40) / w} {-h}", WHITE, 4, 0.5))
    return el, (-w / 2 - 2, -h - 2, w / 2 + 2, 2)


@kind("cake")
def _cake(o):
    el = [svg.ellipse(0, 0, 26, 7, WHITE, INK, 2.5), svg.path("M-18-2V-22H18V-2Z", C["cream"], INK, 2.5),
          svg.path("M-18-22H18V-14Q12-10 6-14Q0-10-6-14Q-12-10-18-14Z", C["pink"], INK, 2),
          svg.circle(0, -28, 4, C["red"], INK, 2)]
    return el, (-28, -34, 28, 8)


@kind("lunchbox")
def _lunchbox(o):
    el = [svg.rect(-20, -16, 40, 18, o["colour"], 5), svg.rect(-22, -20, 44, 8, o["colour"], 4, INK, 2.5),
          svg.highlight("M-14-16h12", 2.5, 0.5)]
    return el, (-24, -22, 24, 4)


@kind("cup")
def _cup(o):
    el = [svg.path("M-8-18H8L6 0H-6Z", o["colour"], INK, 2.5), svg.line("M8-14q6 0 5 6t-6 4", INK, 2.5)]
    return el, (-10, -20, 16, 2)


@kind("zz")
def _zz(o):
    """The letters of sleep drifting up to the right: z, Z and, with n 3, a third."""
    el = [svg.text(14 * k, -14 * k, "z" if k == 0 else "Z", 16 + 6 * k, WHITE, outline=INK)
          for k in range(max(2, min(3, o["n"] or 2)))]
    return el, (-10, -60, 50, 6)


@kind("ants")
def _ants(o):
    """A line of n ants from the origin to (w, h)."""
    n, dx, dy = max(2, o["n"]), o["w"], o["h"]
    el = []
    for i in range(n):
        t = i / (n - 1)
        x, y = dx * t, dy * t + 3 * math.sin(i * 1.7)
        el += [svg.circle(x - 3, y, 2.2, INK, None), svg.circle(x + 1, y, 1.8, INK, None), svg.circle(x + 4.5, y, 2.4, INK, None),
               svg.line(f"M{x} {y}l-2 4M{x} {y}l2 4M{x} {y}l0-4", INK, 1)]
    return el, (min(0, dx) - 8, min(0, dy) - 8, max(0, dx) + 8, max(0, dy) + 8)


@kind("card")
def _card(o):
    """A desk number card, with a number (text) on it."""
    el = [svg.path("M-16 0L-12-26H12L16 0Z", WHITE, INK, 2.5),
          svg.text(0, -6, o["text"] or "1", 18, INK, outline=None)]
    return el, (-18, -28, 18, 2)


@kind("phone")
def _phone(o):
    """A phone, screen lit: glowing, in a pocket or under a desk."""
    el = [svg.ellipse(0, 0, 22, 22, C["gold"], None, opacity=0.35), svg.rect(-8, -14, 16, 28, C["navy"], 4, INK, 2.5),
          svg.rect(-5, -10, 10, 18, C["sky"], 2, None), svg.line("M-18-18l-5-5M18-18l5-5M0-22v-6", C["gold"], 2.5)]
    return el, (-24, -30, 24, 22)


@kind("umbrella")
def _umbrella(o):
    """An umbrella: variant open (held up), closed (standing, dripping) or dry (closed, not a drop on it)."""
    if o["variant"] == "open":
        el = [svg.line("M0 0V-60", INK, 3), svg.path("M-46-56Q0-110 46-56Q36-64 23-56Q12-66 0-56Q-12-66-23-56Q-36-64-46-56Z",
                                                     o["colour"], INK, 3), svg.line("M0 0q0 8-8 6", INK, 3)]
        return el, (-48, -86, 48, 8)
    el = [svg.path("M0-70L10-16H-10Z", o["colour"], INK, 2.5), svg.line("M0-16V0q0 6-6 4", INK, 3)]
    if o["variant"] != "dry":
        el += [svg.path(f"M{x} {y}q-3 5 0 7q3-2 0-7Z", C["sky"], INK, 1.5) for x, y in ((-12, -6), (12, 2))]
    return el, (-16, -72, 16, 10)


@kind("shadow")
def _shadow(o):
    """A long shadow lying on the ground from the origin, w long to the right (flip for the left): variant plain,
    person (a head at the end), flag (a flag at the end) or bump (a shadow with a person's shape in its side)."""
    w = o["w"]
    v = o["variant"]
    shade = "#3b2a24"
    el = [svg.path(f"M0-6L{w}-4L{w} 4L0 6Z", shade, None, opacity=0.3)]
    if v == "person":
        el = [svg.path(f"M0-12L{w - 26}-10L{w - 26} 10L0 12Z", shade, None, opacity=0.3),
              svg.ellipse(w - 12, 0, 14, 12, shade, None, opacity=0.3)]
    elif v == "flag":
        el.append(svg.path(f"M{w - 8}-4L{w - 48}-40L{w - 68}-8Z", shade, None, opacity=0.3))
    elif v == "tree":
        el = [svg.path(f"M0-8L{w * .5}-8L{w * .5} 8L0 8Z", shade, None, opacity=0.3),
              svg.ellipse(w * .75, 0, w * .27, 22, shade, None, opacity=0.3)]
    elif v == "bump":
        el = [svg.path(f"M0-8L{w * .5}-8L{w * .5} 8L0 8Z", shade, None, opacity=0.3),
              svg.ellipse(w * .75, 0, w * .27, 22, shade, None, opacity=0.3),
              svg.path(f"M{w * .3}-20L{w * .3}-34Q{w * .3 + 16}-46 {w * .3 + 30}-34L{w * .3 + 30}-18Z", shade, None,
                       opacity=0.3)]
    return el, (-2, -48, w + 2, 24)


@kind("gate")
def _gate(o):
    """The school gate: two brick pillars and the open iron gate folded against them, w between the pillars."""
    w = o["w"]
    el = []
    for x in (-w / 2 - 40, w / 2):
        el += [svg.rect(x, -200, 40, 200, C["red"], 3), svg.rect(x - 6, -212, 52, 16, C["grey"], 3)]
        el += [svg.line(f"M{x} {y}H{x + 40}", INK, 1.5, 0.35) for y in range(-180, 0, 24)]
    el += [svg.rect(-w / 2 - 34, -236, w + 68, 30, C["gold"], 6), svg.highlight(f"M{-w / 2 - 20} -226h60", 3, 0.6)]
    for x0, s in ((-w / 2, 1), (w / 2, -1)):
        el += [svg.line(f"M{x0 + s * k * 10} -150V0", INK, 3) for k in range(1, 5)]
        el.append(svg.line(f"M{x0} -150H{x0 + s * 40}M{x0} -20H{x0 + s * 40}", INK, 3))
    return el, (-w / 2 - 48, -238, w / 2 + 48, 2)


@kind("wall")
def _brick_wall(o):
    w, h = o["w"], o["h"]
    el = [svg.rect(0, -h, w, h, C["cream"], 2), svg.rect(-4, -h - 10, w + 8, 12, C["grey"], 3)]
    el += [svg.line(f"M0 {y}H{w}", C["tan"], 2, 0.6) for y in range(-int(h) + 20, 0, 20)]
    return el, (-6, -h - 12, w + 6, 2)


@kind("booth")
def _booth(o):
    """The guard's booth, with its window."""
    el = [svg.rect(-50, -150, 100, 150, C["cream"], 4), svg.path("M-60-150L0-180L60-150Z", C["red"], INK, 3),
          svg.rect(-36, -120, 72, 50, C["sky"], 4), svg.line("M0-120V-70", INK, 2.5),
          svg.rect(-40, -70, 80, 8, WHITE, 2, INK, 2.5)]
    return el, (-62, -182, 62, 2)


@kind("bench")
def _bench(o):
    w = o["w"]
    el = [svg.shadow(0, 0, w / 2, 5), svg.rect(-w / 2 + 8, -30, 8, 30, C["steel"], 2),
          svg.rect(w / 2 - 16, -30, 8, 30, C["steel"], 2), svg.rect(-w / 2, -38, w, 10, C["wood"], 3)]
    return el, (-w / 2 - 2, -40, w / 2 + 2, 4)


@kind("bin")
def _bin(o):
    el = [svg.shadow(0, 0, 22, 4), svg.path("M-18-44H18L14 0H-14Z", o["colour"], INK, 3),
          svg.rect(-21, -50, 42, 8, o["colour"], 3, INK, 2.5), svg.line("M-6-34V-10M6-34V-10", INK, 2, 0.5)]
    return el, (-23, -52, 23, 4)


@kind("busseat")
def _busseat(o):
    """An empty bus seat, seen from the front, in seat space like a seated person."""
    from .furniture import chair_back, table_elems
    return [chair_back(table="bus")] + table_elems("bus"), (-80, -134, 80, 72)


@kind("hiding")
def _hiding(o):
    """Two shoes and a bit of trouser poking out: someone hiding behind whatever is drawn just after this."""
    el = [svg.limb("M-8-20V-4", o["colour"], 12), svg.limb("M10-20V-4", o["colour"], 12),
          svg.ellipse(-10, 0, 12, 6, C["red"]), svg.ellipse(12, 0, 12, 6, C["red"])]
    return el, (-24, -28, 26, 8)


@kind("box")
def _box(o):
    w, h = o["w"], o["h"]
    el = [svg.shadow(0, 0, w / 2 + 4, 5), svg.rect(-w / 2, -h, w, h, o["colour"], 3),
          svg.line(f"M{-w / 2} {-h + 12}H{w / 2}", INK, 2, 0.5), svg.highlight(f"M{-w / 2 + 8} {-h + 20}v{h * .4}", 3, 0.4)]
    return el, (-w / 2 - 2, -h - 2, w / 2 + 2, 4)


@kind("stream")
def _stream(o):
    w = o["w"]
    el = [svg.path(f"M0 0Q{w * .25}-18 {w * .5} 0T{w} 0V40Q{w * .75} 58 {w * .5} 40T0 40Z", C["sky"], INK, 3),
          svg.line(f"M{w * .2} 18q14-6 28 0M{w * .6} 24q14-6 28 0", WHITE, 2.5, 0.8)]
    return el, (-2, -20, w + 2, 60)


from . import places  # noqa: E402,F401  (more kinds, registered before the thing part lists them)


@part("thing", "scenery",
      kind=choice(sorted(KINDS), "tray"), colour=colour("blue"), n=integer(1, 0, 12),
      w=num(120, -800, 800, "length or width, where the thing has one"), h=num(60, -800, 800, "height or rise"),
      variant=text("", "a variant of the thing (see its description)"), text=text("", "a number or word on it"))
def thing(kind, colour, n, w, h, variant, text):
    """One thing of a school day (the kinds are listed below)."""
    el, box = KINDS[kind]({"colour": colour, "n": n, "w": w, "h": h, "variant": variant, "text": text})
    return svg.Pic(el, box)


@part("alarm", "scenery", hour=num(7, 0, 12), minute=num(0, 0, 59))
def alarm(hour, minute):
    """A bedside alarm clock showing a time."""
    from .furniture import clock
    face = clock(hour, minute, 40)
    el = [svg.circle(-14, -22, 7, C["gold"], INK, 2.5), svg.circle(14, -22, 7, C["gold"], INK, 2.5),
          svg.line("M-12 18l-6 8M12 18l6 8", INK, 3), svg.circle(0, 0, 23, C["red"], INK, 3)] + face.elems
    # The ring's outline and the bells' tops stand half a pixel past 24 and 30: the box holds them whole.
    return svg.Pic(el, (-25, -31, 25, 28))


def kinds_markdown():
    return "\n".join(f"- `{k}`: {(fn.__doc__ or '').strip().splitlines()[0] if fn.__doc__ else k}"
                     for k, fn in sorted(KINDS.items()))
