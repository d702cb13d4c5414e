"""More places and things for the riddle pictures: the playground, computer room, clinic, swimming pool, school
garden, gym, corridor, hall stage, museum, rooftop garden, the school steps, the fair, the snow, the night camp,
the sunset field and the bike shed. Things register as kinds of the `thing` part, drawn around their own origin
like the others: floor things stand on it, small things are centred on it."""

import math

from . import svg, faces
from .palette import COLOURS, INK, WHITE, PAPER, SKINS, HAIR_COLOURS
from .parts import part, num, colour, flag
from .scenery import kind, _tiles, _trail
from . import props as P

C = COLOURS
WATER = "#7cc7e8"
SNOW = "#f4f8fb"
MUD = "#8a5a3a"


# ---------------------------------------------------------------- backdrops


@part("pool", "scenery", width=num(800, 200, 2000), height=num(480, 200, 1200), water_top=num(190, 60, 600),
      water_bottom=num(390, 80, 1000), lanes=num(3, 1, 8))
def pool(width, height, water_top, water_bottom, lanes):
    """An indoor swimming pool: tiled wall with high windows, the far deck, the water with lane ropes, the near
    deck."""
    w, h, t, b = width, height, water_top, water_bottom
    el = _tiles(w, 0, t - 30, 30, "#e3f1f7", WHITE)
    for x in range(60, int(w), 180):
        el += [svg.rect(x, 20, 110, 60, C["sky"], 6, INK, 3), svg.line(f"M{x + 55} 20v60", INK, 2.5),
               svg.highlight(f"M{x + 12} 34l20-8", 3, 0.7)]
    el += [svg.rect(0, t - 30, w, 30, C["silver"], 0, None), svg.line(f"M0 {t - 30}H{w}", INK, 2.5),
           svg.rect(0, t, w, b - t, WATER, 0, None)]
    el += [svg.path(f"M{x} {y}q10-5 20 0", "none", WHITE, 2.5, 0.7)
           for x, y in ((40, t + 30), (300, t + 60), (620, t + 40), (150, b - 40), (480, b - 30), (700, b - 60))]
    n = int(lanes)
    for k in range(1, n):
        y = t + (b - t) * k / n
        el.append(svg.line(f"M0 {y}H{w}", INK, 7))
        el += [svg.line(f"M{x} {y}h10", C["red"] if (x // 14) % 2 else WHITE, 5) for x in range(0, int(w), 14)]
    el += [svg.line(f"M0 {t}H{w}", INK, 3), svg.rect(0, b, w, h - b, C["silver"], 0, None),
           svg.rect(0, b, w, 10, C["grey"], 0, None), svg.line(f"M0 {b}H{w}", INK, 3)]
    el += [svg.line(f"M{x} {b + 10}V{h}", C["grey"], 2) for x in range(40, int(w), 80)]
    return svg.Pic(el, (0, 0, w, h))


@part("stage", "scenery", width=num(800, 200, 2000), height=num(480, 200, 1200), front=num(300, 100, 800),
      curtain=colour("red"))
def stage(width, height, front, curtain):
    """The assembly hall: a raised stage, front edge at `front`, framed by curtains, and the hall floor before it."""
    w, h, f = width, height, front
    el = [svg.rect(0, 0, w, h, C["cream"], 0, None), svg.rect(40, 20, w - 80, f - 20, "#5b3f5e", 0, INK, 3),
          svg.rect(40, f - 130, w - 80, 130, C["plank"], 0, None)]
    el += [svg.line(f"M40 {y}H{w - 40}", C["wood"], 2, 0.5) for y in range(int(f) - 110, int(f), 22)]
    for x0, s in ((40, 1), (w - 40, -1)):
        el.append(svg.path(f"M{x0} 20H{x0 + s * 90}Q{x0 + s * 60} {f * .5} {x0 + s * 76} {f}H{x0}Z", curtain, INK, 3))
        el += [svg.line(f"M{x0 + s * k} 26Q{x0 + s * (k - 10)} {f * .5} {x0 + s * (k - 2)} {f - 4}", INK, 2, 0.3)
               for k in (30, 56)]
    el.append(svg.path(f"M40 16H{w - 40}V60" + "".join(f"Q{w - 40 - (i + .5) * (w - 80) / 8} 84 "
                                                      f"{w - 40 - (i + 1) * (w - 80) / 8} 60" for i in range(8)) + "Z",
                       curtain, INK, 3))
    el += [svg.rect(20, f, w - 40, 26, C["wood"], 3, INK, 3), svg.rect(0, f + 26, w, h - f - 26, C["floor"], 0, None),
           svg.line(f"M0 {f + 26}H{w}", INK, 3)]
    from .furniture import _planks
    el += _planks(w, f + 26, h - f - 26, 40, 170)
    return svg.Pic(el, (0, 0, w, h))


@part("snowfield", "scenery", width=num(800, 200, 2000), height=num(480, 200, 1200), horizon=num(200, 40, 600),
      falling=flag(False, "snow still falling"))
def snowfield(width, height, horizon, falling):
    """A snowy field under a pale sky, with white hills."""
    w, h, y = width, height, horizon
    el = [svg.rect(0, 0, w, y + 2, "#d8e8f2", 0, None),
          svg.path(f"M0 {y}Q{w * .25} {y - 100} {w * .5} {y}Z", WHITE, INK, 3),
          svg.path(f"M{w * .35} {y}Q{w * .7} {y - 130} {w} {y - 40}V{y}Z", "#eef4f8", INK, 3),
          svg.rect(0, y, w, h - y, SNOW, 0, None), svg.line(f"M0 {y}H{w}", INK, 3)]
    el += [svg.path(f"M{x} {yy}q20-8 40 0", "none", "#c9dbe6", 3) for x, yy in
           ((60, y + 70), (300, y + 160), (560, y + 90), (680, y + 220), (160, y + 240))]
    if falling:
        el += [svg.circle((x * 97) % w, (x * 53) % h, 3, WHITE, INK, 1) for x in range(1, 40)]
    return svg.Pic(el, (0, 0, w, h))


# ---------------------------------------------------------------- playground and gym


@kind("swing")
def _swing(o):
    """A swing frame w wide with n seats; variant broken leaves the middle seat hanging from one rope."""
    w, n = o["w"], max(1, o["n"])
    el = [svg.line(f"M{-w / 2} 0L{-w / 2 + 30}-150M{-w / 2 + 60} 0L{-w / 2 + 30}-150", INK, 8),
          svg.line(f"M{w / 2} 0L{w / 2 - 30}-150M{w / 2 - 60} 0L{w / 2 - 30}-150", INK, 8),
          svg.line(f"M{-w / 2} 0L{-w / 2 + 30}-150M{-w / 2 + 60} 0L{-w / 2 + 30}-150", C["red"], 4),
          svg.line(f"M{w / 2} 0L{w / 2 - 30}-150M{w / 2 - 60} 0L{w / 2 - 30}-150", C["red"], 4),
          svg.rect(-w / 2 + 20, -158, w - 40, 12, C["red"], 4)]
    span = w - 120
    for i in range(n):
        x = -span / 2 + span * (i + 0.5) / n
        if o["variant"] == "broken" and i == n // 2:
            el += [svg.line(f"M{x - 16} -146L{x - 16} -40", INK, 2.5),
                   svg.group(svg.rect(-22, -5, 44, 10, C["wood"], 3), x - 14, -26, rot=80),
                   svg.line(f"M{x + 16} -146l2 22", INK, 2.5), svg.line(f"M{x + 16} -122l4 6", INK, 2)]
        else:
            el += [svg.line(f"M{x - 16} -146V-40M{x + 16} -146V-40", INK, 2.5),
                   svg.rect(x - 22, -42, 44, 10, C["wood"], 3)]
    return el, (-w / 2 - 4, -160, w / 2 + 4, 4)


@kind("chalkbox")
def _chalkbox(o):
    """One square of a hopscotch drawn in chalk on the ground, with its number (text)."""
    el = [svg.path("M-30-18L30-18L36 18L-36 18Z", "none", WHITE, 4),
          svg.text(0, 10, o["text"], 26, WHITE, outline=None, font=svg.HAND_FONT)]
    return el, (-38, -20, 38, 20)


@kind("football")
def _football(o):
    el = [svg.circle(0, 0, 16, WHITE), svg.path("M0-6L6-2L4 5H-4L-6-2Z", INK, None),
          svg.line("M0-6V-15M6-2L14-5M4 5L9 12M-4 5L-9 12M-6-2L-14-5", INK, 2)]
    return el, (-18, -18, 18, 18)


@kind("slide")
def _slide(o):
    el = [svg.shadow(0, 0, 90, 8), svg.line("M40 0V-130M70 0V-130", INK, 6),
          svg.line("M40 0V-130M70 0V-130", C["blue"], 2.5)]
    el += [svg.line(f"M40 {y}H70", INK, 4) for y in range(-110, 0, 24)]
    el += [svg.rect(30, -140, 50, 12, C["blue"], 3),
           svg.path("M34-128Q-10-120-60-20Q-76 0-96 0L-96-12Q-76-12-66-30Q-20-126 34-140Z", C["gold"], INK, 3)]
    return el, (-100, -144, 84, 6)


@kind("hoop")
def _hoop(o):
    """A basketball hoop on its post, facing us."""
    el = [svg.shadow(0, 0, 30, 5), svg.rect(-5, -200, 10, 200, C["steel"], 2),
          svg.rect(-44, -250, 88, 60, WHITE, 4), svg.rect(-18, -232, 36, 26, "none", 2, C["red"], 3),
          svg.ellipse(0, -190, 22, 5, "none", C["orange"], 4)]
    el += [svg.line(f"M{x} -188L{x * 0.6} -160", INK, 1.5, 0.6) for x in (-20, -10, 0, 10, 20)]
    return el, (-46, -252, 46, 6)


@kind("rope")
def _rope(o):
    """A climbing rope hanging from the ceiling bar, h long; variant knot ties it up in a knot halfway."""
    h = o["h"]
    if o["variant"] == "knot":
        el = [svg.line(f"M0 0V{h * .45}", INK, 9), svg.line(f"M0 0V{h * .45}", C["tan"], 5),
              svg.circle(0, h * .45 + 10, 14, C["tan"], INK, 3), svg.line(f"M-8 {h * .45 + 4}q8 10 16 0", INK, 2),
              svg.line(f"M4 {h * .45 + 22}q6 14 -2 26", INK, 9), svg.line(f"M4 {h * .45 + 22}q6 14 -2 26", C["tan"], 5)]
        return el, (-16, -2, 16, h * .45 + 52)
    el = [svg.line(f"M0 0V{h}", INK, 9), svg.line(f"M0 0V{h}", C["tan"], 5)]
    el += [svg.line(f"M-3 {y}l6 6", INK, 1.5, 0.5) for y in range(10, int(h), 14)]
    return el, (-8, -2, 8, h + 2)


@kind("mat")
def _mat(o):
    """A gym mat lying on the floor, w wide."""
    w = o["w"]
    el = [svg.path(f"M{-w / 2 + 14} -22H{w / 2 - 14}L{w / 2} 0H{-w / 2}Z", o["colour"], INK, 3),
          svg.rect(-w / 2, 0, w, 8, o["colour"], 2, INK, 2.5), svg.highlight(f"M{-w / 2 + 20} -16h40", 3, 0.4)]
    el += [svg.line(f"M{x} -22L{x * 1.1} 0", INK, 1.5, 0.3) for x in (-w / 4, 0, w / 4)]
    return el, (-w / 2 - 2, -24, w / 2 + 2, 10)


@kind("vault")
def _vault(o):
    """A vaulting box of n layers with its leather top."""
    n = max(2, o["n"])
    el = [svg.shadow(0, 0, 60, 6)]
    for i in range(n):
        y = -(i + 1) * 20
        el.append(svg.path(f"M{-50 + i * 4} {y}H{50 - i * 4}L{52 - i * 4} {y + 20}H{-52 + i * 4}Z", C["wood"], INK, 2.5))
    top = -n * 20
    el += [svg.rect(-46 + n * 4, top - 12, 92 - n * 8, 14, C["cream"], 6, INK, 2.5)]
    return el, (-54, top - 14, 54, 4)


@kind("springboard")
def _springboard(o):
    el = [svg.shadow(0, 0, 40, 5), svg.path("M-40 0L40-18L40 0Z", C["blue"], INK, 3), svg.line("M-30 0L36-15", WHITE, 2, 0.6)]
    return el, (-42, -20, 42, 4)


@kind("wallbars")
def _wallbars(o):
    w = o["w"]
    el = [svg.rect(0, -200, 10, 200, C["wood"], 2), svg.rect(w - 10, -200, 10, 200, C["wood"], 2)]
    el += [svg.line(f"M10 {y}H{w - 10}", INK, 6) for y in range(-184, 0, 22)]
    el += [svg.line(f"M10 {y}H{w - 10}", C["tan"], 2.5) for y in range(-184, 0, 22)]
    return el, (-2, -202, w + 2, 2)


@kind("scoreboard")
def _scoreboard(o):
    """A wall scoreboard: two numbers (text 'a:b')."""
    a, _, b = (o["text"] or "0:0").partition(":")
    el = [svg.rect(-70, -34, 140, 68, C["ink"], 8), svg.rect(-60, -24, 50, 48, "#2b2325", 4, None),
          svg.rect(10, -24, 50, 48, "#2b2325", 4, None), svg.text(-35, 14, a, 34, C["gold"], outline=None),
          svg.text(35, 14, b, 34, C["gold"], outline=None), svg.circle(0, -8, 3, C["gold"], None),
          svg.circle(0, 8, 3, C["gold"], None)]
    return el, (-72, -36, 72, 36)


# ---------------------------------------------------------------- computer room and clinic


@kind("computer")
def _computer(o):
    """A computer on its table, screen towards us, with the cable to the floor socket: variant doc (a page of
    writing), game (a little hero and coins), stars (a drawing of the night sky), off (dark), unplugged (dark, the
    plug lying by the socket)."""
    v = o["variant"] or "doc"
    el = [svg.shadow(0, 0, 56, 6), svg.rect(-56, -62, 112, 10, C["wood"], 3), svg.rect(-50, -52, 8, 52, C["steel"], 2),
          svg.rect(42, -52, 8, 52, C["steel"], 2), svg.rect(-6, -84, 12, 24, C["grey"], 2),
          svg.rect(-30, -66, 60, 6, C["grey"], 2, INK, 2), svg.rect(-52, -150, 104, 70, C["grey"], 6)]
    scr = {"doc": WHITE, "game": C["sky"], "stars": C["navy"], "face": WHITE}.get(v, "#2b2325")
    el.append(svg.rect(-44, -143, 88, 56, scr, 3, INK, 2))
    if v == "doc":
        el += [svg.line(f"M-36 {y}H{30 - (y * 7) % 20}", C["steel"], 3) for y in (-132, -122, -112, -102)]
    elif v == "game":
        el += [svg.rect(-44, -100, 88, 13, C["green"], 0, INK, 2), svg.rect(-22, -118, 14, 18, C["red"], 3, INK, 2),
               svg.circle(-15, -124, 6, SKINS["light"], INK, 2)]
        el += [svg.circle(x, -126, 5, C["gold"], INK, 2) for x in (8, 22, 36)]
    elif v == "stars":
        el += [svg.path(f"M{x} {y}l2 5l5 1l-4 3l1 5l-4-3l-4 3l1-5l-4-3l5-1Z", C["gold"], None)
               for x, y in ((-28, -134), (0, -122), (24, -136), (-12, -108), (30, -108))]
        el.append(svg.path("M26-126a9 9 0 1 0 8 12a7 7 0 1 1-8-12Z", C["gold"], None))
    plug = "M52 -58Q70 -40 68 -4"
    if v == "unplugged":
        el += [svg.line(plug, INK, 3), svg.rect(88, -26, 14, 18, WHITE, 2, INK, 2),
               svg.rect(62, -8, 16, 8, WHITE, 2, INK, 2), svg.line("M66-8v-4M74-8v-4", INK, 2)]
    else:
        el += [svg.line("M52 -58Q70 -40 92 -18", INK, 3), svg.rect(88, -26, 14, 18, WHITE, 2, INK, 2)]
    if v not in ("off", "unplugged"):
        el.append(svg.circle(40, -84, 2.5, C["green"], None))
    el.append(svg.highlight("M-40-138l16-2", 2.5, 0.5))
    return el, (-58, -152, 104, 4)


@kind("projection")
def _projection(o):
    """A pull-down projector screen with a teacher's picture on it; variant moustache adds one she never had."""
    el = [svg.rect(-84, -6, 168, 10, C["steel"], 4), svg.rect(-78, 4, 156, 112, WHITE, 2, INK, 3)]
    back, front = faces.head(SKINS["light"], "happy", "bun", HAIR_COLOURS["brown"], True, False)
    el.append(svg.group(back + front, 0, 60, scale=0.85))
    if o["variant"] == "moustache":
        el.append(svg.path("M-22 78Q-12 66 0 74Q12 66 22 78Q12 74 0 80Q-12 74-22 78Z", INK, INK, 2))
    el.append(svg.rect(-6, 116, 12, 6, C["steel"], 2, INK, 2))
    return el, (-86, -8, 86, 124)


@kind("thermometer")
def _thermometer(o):
    """A big clinic thermometer, centred; n 0..10 is how high the red column climbs."""
    lv = max(0, min(10, o["n"]))
    el = [svg.rect(-7, -50, 14, 86, WHITE, 7, INK, 2.5), svg.circle(0, 38, 10, C["red"], INK, 2.5),
          svg.rect(-3, 28 - lv * 7.5, 6, 10 + lv * 7.5, C["red"], 2, None)]
    el += [svg.line(f"M7 {y}h5", INK, 1.5) for y in range(-44, 30, 10)]
    return el, (-14, -52, 14, 50)


@kind("heightchart")
def _heightchart(o):
    """A height chart on the wall, h tall, floor at the origin."""
    h = o["h"]
    el = [svg.rect(-14, -h, 28, h, C["cream"], 4, INK, 2.5)]
    for k, y in enumerate(range(-20, -int(h), -20)):
        el.append(svg.line(f"M-14 {y}h{16 if k % 2 else 8}", INK, 2))
    el.append(svg.path(f"M-10 {-h + 6}h20l-10-18Z", C["gold"], INK, 2))
    return el, (-16, -h - 14, 16, 2)


@kind("cabinet")
def _cabinet(o):
    """The clinic's medicine cabinet, glass doors and bottles, a cross on top."""
    el = [svg.rect(-50, -150, 100, 150, WHITE, 4), svg.rect(-42, -140, 40, 80, C["sky"], 3, INK, 2),
          svg.rect(2, -140, 40, 80, C["sky"], 3, INK, 2), svg.rect(-42, -50, 84, 42, C["silver"], 3, INK, 2),
          svg.rect(-12, -178, 24, 24, WHITE, 3, INK, 2.5), svg.path("M-4-174h8v6h6v8h-6v6h-8v-6h-6v-8h6Z", C["red"], None)]
    el += [svg.rect(x - 5, -84, 10, 22, c, 3, INK, 1.5) for x, c in ((-32, C["pink"]), (-18, C["gold"]),
                                                                      (14, C["mint"]), (30, C["purple"]))]
    el += [svg.rect(x - 5, -124, 10, 18, c, 3, INK, 1.5) for x, c in ((-26, C["orange"]), (22, C["blue"]))]
    return el, (-52, -180, 52, 2)


@kind("mug")
def _mug(o):
    """A mug; variant hot lets it steam, variant dip has a thermometer standing in it."""
    el = [svg.path("M-12-24H12V-2Q12 2 8 2H-8Q-12 2-12-2Z", o["colour"], INK, 2.5), svg.line("M12-18q9 0 8 8t-8 6", INK, 2.5)]
    if o["variant"] in ("hot", "dip"):
        el.append(svg.line("M-8-30q-6-8 0-15t0-14M2-30q-6-8 0-15t0-14", INK, 2.5, 0.55))
    if o["variant"] == "dip":
        el += [svg.group(_thermometer({"n": 10})[0], 4, -46, rot=14, scale=0.5)]
    return el, (-14, -76 if o["variant"] == "dip" else -62, 22, 4)


@kind("scale")
def _scale(o):
    el = [svg.shadow(0, 0, 30, 4), svg.rect(-28, -10, 56, 10, C["silver"], 3), svg.rect(-6, -100, 12, 90, C["steel"], 2),
          svg.circle(0, -108, 16, WHITE, INK, 3), svg.line("M0-108l8-8", C["red"], 2.5)]
    return el, (-30, -126, 30, 4)


# ---------------------------------------------------------------- pool


@kind("swimmer")
def _swimmer(o):
    """A child in the water up to the chin, arms out: variant cap (a swim cap over the hair), hair (no cap, the
    hair loose), fin (a cap with a foam shark fin on top); colour is the cap, text a face."""
    v = o["variant"] or "cap"
    hair = "pigtails" if v == "hair" else "short"
    face = o["text"] if o["text"] in faces.EXPRESSIONS else ("wink" if v == "fin" else "happy")
    back, front = faces.head(SKINS[("light", "tan", "peach", "brown")[o["n"] % 4]], face, hair, HAIR_COLOURS["black"])
    el = [svg.limb("M-30 20Q-56 18-64 4", SKINS["light"], 9), svg.limb("M30 20Q56 18 64 4", SKINS["light"], 9)]
    el += [svg.group(back if v == "hair" else [], 0, 0), svg.group(front, 0, 0)]
    if v != "hair":
        el.append(svg.path("M-39 2Q-40-40 0-40Q40-40 39 2Q30-10 0-12Q-30-10-39 2Z", o["colour"], INK, 3))
        el.append(svg.highlight("M-22-26q10-8 24-6", 3, 0.5))
    if v == "fin":
        el.append(svg.path("M-8-38Q0-80 24-84Q10-60 14-38Z", C["steel"], INK, 3))
    el += [svg.path("M-70 30Q-50 20-30 30Q-10 22 0 30Q12 22 30 30Q50 20 70 30V44H-70Z", WATER, None),
           svg.path("M-70 30Q-50 20-30 30Q-10 22 0 30Q12 22 30 30Q50 20 70 30", "none", WHITE, 3)]
    return el, (-72, -86 if v == "fin" else -50, 72, 44)


@kind("lifeguard")
def _lifeguard(o):
    """The tall lifeguard chair."""
    el = [svg.shadow(0, 0, 40, 5), svg.line("M-30 0L-18-120M30 0L18-120", INK, 7), svg.line("M-30 0L-18-120M30 0L18-120",
                                                                                         WHITE, 3)]
    el += [svg.line(f"M{-30 + k * 3} {-k * 30}H{30 - k * 3}", INK, 3) for k in (1, 2, 3)]
    el += [svg.rect(-26, -132, 52, 12, C["red"], 3), svg.rect(-26, -170, 8, 40, C["red"], 2),
           svg.rect(18, -170, 8, 40, C["red"], 2), svg.rect(-26, -172, 52, 10, C["red"], 3)]
    return el, (-34, -174, 34, 4)


@kind("ring")
def _ring(o):
    """A life ring."""
    el = [svg.circle(0, 0, 22, o["colour"]), svg.circle(0, 0, 10, C["silver"], INK, 2.5)]
    el += [svg.path(f"M{16 * math.cos(a)} {16 * math.sin(a)}", "none", WHITE, 8)
           for a in (0.5, 2.1, 3.7, 5.3)]
    el += [svg.group(svg.rect(-4, -22, 8, 12, WHITE, 1, INK, 1.5), rot=r) for r in (30, 120, 210, 300)]
    return el, (-24, -24, 24, 24)


@kind("wetprints")
def _wetprints(o):
    """Wet bare footprints from the origin to (w, h), n of them; the wider their gaps, the faster the walker."""
    dx, dy = o["w"], o["h"]
    el = []
    for x, y, ang in _trail(o, 6):
        foot = [svg.ellipse(0, 0, 7, 4, "#5aa9cf", None, opacity=0.8), svg.ellipse(-8, 0, 3.5, 3, "#5aa9cf", None,
                                                                                   opacity=0.8)]
        foot += [svg.circle(7, yy, 1.4, "#5aa9cf", None, opacity=0.8) for yy in (-3, -1, 1, 3)]
        el.append(svg.group(foot, x, y, rot=ang))
    return el, (min(0, dx) - 12, min(0, dy) - 12, max(0, dx) + 12, max(0, dy) + 12)


# ---------------------------------------------------------------- garden


@kind("carrots")
def _carrots(o):
    """A row of n carrot tops in a ridge of earth; variant gap leaves a hole where one was pulled (the text says
    which place, counted from 1)."""
    n = max(1, o["n"])
    gap = int(o["text"]) - 1 if o["variant"] == "gap" and o["text"].isdigit() else -1
    w = n * 30
    el = [svg.path(f"M{-w / 2 - 10} 6Q{-w / 2} -10 0 -10Q{w / 2} -10 {w / 2 + 10} 6Z", MUD, INK, 2.5)]
    for i in range(n):
        x = -w / 2 + 15 + i * 30
        if i == gap:
            el.append(svg.ellipse(x, -6, 7, 4, "#5b3a24", INK, 2))
            continue
        el += [svg.path(f"M{x - 5} -6Q{x} 2 {x + 5} -6Z", C["orange"], INK, 2),
               svg.path(f"M{x} -8Q{x - 10} -24 {x - 6} -30M{x} -8Q{x} -26 {x + 2} -32M{x} -8Q{x + 10} -22 {x + 9} -28",
                        "none", C["green"], 4)]
    return el, (-w / 2 - 12, -34, w / 2 + 12, 8)


@kind("rabbit")
def _rabbit(o):
    """A white rabbit sitting; variant carrot has it munching one."""
    el = [svg.shadow(0, 0, 24, 4), svg.ellipse(4, -16, 20, 16, WHITE), svg.circle(-14, -30, 12, WHITE),
          svg.ellipse(-20, -54, 4.5, 14, WHITE), svg.ellipse(-10, -56, 4.5, 14, WHITE),
          svg.ellipse(-20, -54, 2, 9, C["pink"], None), svg.ellipse(-10, -56, 2, 9, C["pink"], None),
          svg.circle(-18, -32, 2.2, INK, None), svg.circle(-25, -27, 2, C["pink"], None), svg.circle(24, -12, 6, WHITE)]
    if o["variant"] == "carrot":
        el += [svg.group([svg.path("M-3-10L3-10L0 12Z", C["orange"], INK, 2),
                          svg.line("M0-10l-4-8M0-10l4-8", C["green"], 3)], -30, -20, rot=-60)]
    return el, (-42, -72, 32, 4)


@kind("pawprints")
def _pawprints(o):
    """A rabbit's trail: n pairs of little paw marks from the origin to (w, h)."""
    n, dx, dy = max(2, o["n"]), o["w"], o["h"]
    el = []
    for i in range(n):
        t = i / (n - 1)
        x, y = dx * t, dy * t
        el += [svg.ellipse(x - 5, y - 2, 3, 5, MUD, None, opacity=0.85), svg.ellipse(x + 5, y - 2, 3, 5, MUD, None,
                                                                                 opacity=0.85),
               svg.circle(x, y + 7, 2.5, MUD, None, opacity=0.85)]
    return el, (min(0, dx) - 10, min(0, dy) - 10, max(0, dx) + 10, max(0, dy) + 12)


@kind("hutch")
def _hutch(o):
    el = [svg.shadow(0, 0, 50, 5), svg.rect(-46, -70, 92, 60, C["wood"], 4), svg.path("M-54-70L0-96L54-70Z", C["red"], INK, 3),
          svg.rect(-36, -60, 40, 40, "none", 2, INK, 2.5), svg.rect(14, -60, 24, 40, C["tan"], 2, INK, 2.5),
          svg.line("M-40 -10V0M40-10V0", INK, 4)]
    el += [svg.line(f"M{x} -60v40", INK, 1.5) for x in (-28, -20, -12, -4)]
    return el, (-56, -98, 56, 4)


@kind("scarecrow")
def _scarecrow(o):
    """A scarecrow with n birds perched along its arms and hat."""
    el = [svg.rect(-4, -150, 8, 150, C["wood"], 2), svg.rect(-60, -112, 120, 8, C["wood"], 2),
          svg.path("M-30-114H30L24-60H-24Z", C["blue"], INK, 3), svg.circle(0, -130, 18, C["cream"]),
          svg.line("M-7-134h3M4-134h3M-6-122q6 4 12 0", INK, 2.5), svg.rect(-24, -150, 48, 8, C["tan"], 3),
          svg.path("M-14-150Q-14-170 0-170Q14-170 14-150Z", C["tan"], INK, 3)]
    spots = [(-52, -114), (-36, -114), (36, -114), (52, -114), (0, -172), (-16, -154), (16, -154), (-6, -60)]
    el += [_bird(x, y) for x, y in spots[:o["n"]]]
    return el, (-66, -190, 66, 2)


def _bird(x, y, flip=False):
    s = -1 if flip else 1
    return svg.group([svg.ellipse(0, -6, 8, 6, C["navy"]), svg.circle(s * 6, -12, 4.5, C["navy"]),
                      svg.path(f"M{s * 10}-13l{s * 5} 1l{-s * 5} 2Z", C["gold"], INK, 1.5),
                      svg.line("M-2 0v3M2 0v3", INK, 1.5)], x, y)


@kind("birds")
def _birds(o):
    """n little birds in a row, w apart (on a fence, a wire or the ground)."""
    el = [_bird(i * o["w"], 0, i % 2 == 1) for i in range(max(1, o["n"]))]
    return el, (-12, -18, (max(1, o["n"]) - 1) * o["w"] + 12, 4)


@kind("fence")
def _fence(o):
    w = o["w"]
    el = [svg.rect(0, -38, w, 8, C["wood"], 2), svg.rect(0, -18, w, 8, C["wood"], 2)]
    el += [svg.path(f"M{x} 0V-46l6-8l6 8V0Z", C["cream"], INK, 2.5) for x in range(4, int(w) - 8, 34)]
    return el, (-2, -56, w + 2, 2)


@kind("wateringcan")
def _wateringcan(o):
    el = [svg.path("M-18-30H14V0H-18Z", o["colour"], INK, 3), svg.line("M14-8L34-30", INK, 5), svg.rect(30-2, -36, 12, 8, o["colour"], 2, INK, 2),
          svg.line("M-18-24q-12 4-4 16", INK, 3)]
    return el, (-26, -38, 42, 2)


# ---------------------------------------------------------------- corridor


@kind("rainwindow")
def _rainwindow(o):
    """A corridor window w wide on a grey rainy day."""
    w = o["w"]
    el = [svg.rect(0, 0, w, 110, "#b7c4cf", 6, INK, 4), svg.ellipse(w * .3, 24, 40, 14, "#97a6b3", None),
          svg.ellipse(w * .7, 30, 46, 15, "#97a6b3", None)]
    el += [svg.line(f"M{x} {y}l-6 14", "#eef4f8", 2.5) for x in range(14, int(w), 22) for y in (44, 76)]
    el += [svg.rect(0, 0, w, 110, "none", 6, INK, 4), svg.line(f"M{w / 2} 0v110", INK, 3), svg.rect(-6, 110, w + 12, 10, WHITE, 3)]
    return el, (-8, -2, w + 8, 122)


@kind("umbrellastand")
def _umbrellastand(o):
    el = [svg.shadow(0, 0, 30, 4), svg.path("M-26-50H26L22 0H-22Z", C["steel"], INK, 3), svg.line("M-14-40V-8M0-40V-8M14-40V-8", INK, 2, 0.4)]
    return el, (-28, -52, 28, 4)


@kind("drips")
def _drips(o):
    """Soaked: wet hair and drops falling, for a head drawn at the same scale (centred on the face)."""
    el = [svg.path("M-34-24q4 10 0 16M-20-34q4 10 0 16M6-36q4 10 0 16M26-28q4 10 0 16", "none", WHITE, 3, 0.8)]
    el += [svg.path(f"M{x} {y}q-5 8 0 11q5-3 0-11Z", C["sky"], INK, 2) for x, y in
           ((-46, -4), (44, -10), (-50, 22), (48, 18), (30, -50), (-30, -50))]
    return el, (-56, -58, 56, 36)


@kind("coathook")
def _coathook(o):
    """A row of n coat hooks on a board, w apart."""
    w, n = o["w"], max(1, o["n"])
    el = [svg.rect(-10, -8, (n - 1) * w + 20, 14, C["wood"], 4)]
    el += [svg.line(f"M{i * w} 0q0 14 8 12", INK, 3.5) for i in range(n)]
    return el, (-12, -10, (n - 1) * w + 12, 16)


@kind("raincoat")
def _raincoat(o):
    """A raincoat hung on a hook (the origin); variant wet drips into a puddle below it."""
    el = [svg.path("M-8 0Q-30 4-34 30L-40 96H40L34 30Q30 4 8 0Z", o["colour"], INK, 3),
          svg.path("M-14 4Q0 -14 14 4Q0 12-14 4Z", o["colour"], INK, 2.5), svg.line("M0 10V96", INK, 2, 0.5)]
    if o["variant"] == "wet":
        el += [svg.path(f"M{x} {y}q-4 7 0 9q4-2 0-9Z", C["sky"], INK, 1.8) for x, y in ((-24, 106), (10, 116), (26, 104))]
        el.append(svg.ellipse(0, 136, 38, 7, "#9fd0e8", INK, 2, opacity=0.85))
    return el, (-42, -10, 42, 144 if o["variant"] == "wet" else 98)


# ---------------------------------------------------------------- stage and museum


@kind("spotlight")
def _spotlight(o):
    """A beam of light from a lamp at the origin down to a pool of light at (w, h)."""
    dx, dy = o["w"], o["h"]
    el = [svg.path(f"M-8 0L{dx - 42} {dy}L{dx + 42} {dy}L8 0Z", "#fff3b0", None, opacity=0.45),
          svg.ellipse(dx, dy, 44, 10, "#fff3b0", None, opacity=0.7),
          svg.rect(-14, -20, 28, 22, C["ink"], 4), svg.ellipse(0, 2, 10, 4, C["gold"], INK, 2)]
    return el, (min(-16, dx - 46), -22, max(16, dx + 46), dy + 12)


@kind("magicbox")
def _magicbox(o):
    """A magician's box on the stage, door open and nobody inside."""
    el = [svg.shadow(0, 0, 44, 5), svg.rect(-40, -130, 80, 130, C["purple"], 4), svg.rect(-32, -122, 64, 114, "#2b2325", 2, INK, 2),
          svg.path("M40-128L72-116V-14L40-2Z", C["purple"], INK, 3)]
    el += [svg.path(f"M{x} {y}l3 6l6 1l-5 4l1 6l-5-3l-5 3l1-6l-5-4l6-1Z", C["gold"], INK, 1.2)
           for x, y in ((52, -100), (58, -60), (50, -30))]
    return el, (-42, -132, 74, 4)


@kind("mic")
def _mic(o):
    el = [svg.shadow(0, 0, 16, 3), svg.line("M0 0V-90M-14 0H14", INK, 3), svg.rect(-5, -108, 10, 20, C["ink"], 4),
          svg.circle(0, -110, 7, C["steel"], INK, 2.5)]
    return el, (-16, -120, 16, 4)


@kind("painting")
def _painting(o):
    """A framed landscape (a house, a tree, the sun in the sky); turn it with rot to hang it wrong."""
    el = [svg.rect(-56, -40, 112, 80, C["gold"], 4), svg.rect(-48, -32, 96, 64, C["sky"], 2, INK, 2),
          svg.rect(-48, 8, 96, 24, C["green"], 0, None), svg.circle(28, -16, 9, C["gold"], INK, 2),
          svg.rect(-34, -6, 28, 22, C["cream"], 2, INK, 2), svg.path("M-38-4L-20-20L-2-4Z", C["red"], INK, 2),
          svg.line("M22 16V2", C["wood"], 4), svg.circle(22, -2, 8, C["green"], INK, 2),
          svg.rect(-48, -32, 96, 64, "none", 2, INK, 2)]
    return el, (-58, -42, 58, 42)


@kind("dino")
def _dino(o):
    """A dinosaur skeleton on its plinth, head to the left; variant short has lost the last bone of its tail."""
    el = [svg.rect(-150, -16, 300, 16, C["grey"], 3), svg.line("M-60-16V-90M60-16V-80", INK, 3)]
    bone = C["cream"]
    spine = [(-110, -150), (-80, -130), (-50, -118), (-20, -112), (10, -110), (40, -108), (70, -100), (100, -88),
             (126, -72), (146, -56)]
    if o["variant"] == "short":
        spine = spine[:-1]
    el.append(svg.line("M" + "L".join(f"{x} {y}" for x, y in spine), INK, 10))
    el.append(svg.line("M" + "L".join(f"{x} {y}" for x, y in spine), bone, 5))
    for x in (-40, -20, 0, 20, 40):
        el.append(svg.line(f"M{x} -112Q{x - 6} -84 {x + 4} -70", INK, 3))
    el += [svg.line("M-30-108L-40-40M40-104L50-40", INK, 7), svg.line("M-30-108L-40-40M40-104L50-40", bone, 3),
           svg.line("M-40-40L-36-16M50-40L46-16", INK, 7), svg.line("M-40-40L-36-16M50-40L46-16", bone, 3),
           svg.path("M-110-150Q-130-176-156-166Q-170-150-150-140L-114-138Z", bone, INK, 3),
           svg.circle(-140, -158, 4, INK, None), svg.line("M-154-146l6 4M-146-144l4 4", INK, 2)]
    return el, (-172, -180, 152, 2)


@kind("vitrine")
def _vitrine(o):
    """A glass case on a plinth with a vase in it; variant prints leaves hand and nose smudges on the glass."""
    el = [svg.rect(-40, -60, 80, 60, C["wood"], 3), svg.rect(-44, -150, 88, 90, "#d7eef6", 4, INK, 3, opacity=0.9),
          svg.path("M-10-110Q-20-100-14-80Q-8-66 0-66Q8-66 14-80Q20-100 10-110V-120H-10Z", C["blue"], INK, 2.5),
          svg.line("M-14-92h28", C["gold"], 3), svg.highlight("M-34-140l14 0", 3, 0.8)]
    if o["variant"] == "prints":
        for x, y in ((-24, -96), (22, -104)):
            el.append(svg.group([svg.ellipse(0, 0, 8, 9, INK, None, opacity=0.22)] +
                                [svg.ellipse(dx, -12 + abs(dx) * .3, 2.6, 5, INK, None, opacity=0.22)
                                 for dx in (-7, -3.5, 0, 3.5, 7)], x, y))
        el.append(svg.ellipse(0, -128, 7, 5, INK, None, opacity=0.25))
    return el, (-46, -152, 46, 2)


@kind("stanchion")
def _stanchion(o):
    """Two posts w apart with a rope sagging between them."""
    w = o["w"]
    el = [svg.shadow(0, 0, 12, 3), svg.shadow(w, 0, 12, 3)]
    el += [svg.rect(x - 4, -60, 8, 60, C["gold"], 2) for x in (0, w)]
    el += [svg.line(f"M0 -54Q{w / 2} -30 {w} -54", C["red"], 5)]
    return el, (-12, -62, w + 12, 4)


# ---------------------------------------------------------------- rooftop garden


@kind("railing")
def _railing(o):
    w = o["w"]
    el = [svg.rect(0, -70, w, 8, C["steel"], 3)]
    el += [svg.line(f"M{x} -64V0", INK, 3) for x in range(8, int(w), 26)]
    return el, (-2, -72, w + 2, 2)


@kind("raingauge")
def _raingauge(o):
    """A rain gauge on a stake, a clear tube with a scale; n 0..10 is the water in it."""
    lv = max(0, min(10, o["n"]))
    el = [svg.rect(-3, -40, 6, 40, C["wood"], 2), svg.path("M-16-100H16L10-90H-10Z", WHITE, INK, 2.5),
          svg.rect(-10, -90, 20, 52, WHITE, 3, INK, 2.5, opacity=0.9),
          svg.rect(-8, -40 - lv * 4.8, 16, lv * 4.8, WATER, 2, None)]
    el += [svg.line(f"M-10 {y}h6", INK, 1.5) for y in range(-84, -40, 8)]
    return el, (-18, -102, 18, 2)


@kind("parasol")
def _parasol(o):
    """A garden parasol on its pole over a little table."""
    el = [svg.shadow(0, 0, 40, 5), svg.line("M0 0V-150", INK, 4), svg.rect(-36, -50, 72, 8, C["wood"], 3),
          svg.line("M-28-42V0M28-42V0", INK, 4),
          svg.path("M-90-140Q0-200 90-140Q60-150 30-140Q0-152-30-140Q-60-150-90-140Z", o["colour"], INK, 3)]
    return el, (-92, -172, 92, 4)


@kind("tomato")
def _tomato(o):
    """A tomato plant in its pot with n red tomatoes."""
    el = [svg.path("M-22-30H22L16 0H-16Z", C["orange"], INK, 3), svg.line("M0-30V-120", C["board"], 3),
          svg.line("M10-30V-116", C["wood"], 2.5)]
    for y, s in ((-50, -1), (-70, 1), (-90, -1), (-108, 1)):
        el.append(svg.path(f"M0 {y}q{s * 18}-14 {s * 30}-2q{-s * 14} 8 {-s * 30} 2Z", C["green"], INK, 2))
    spots = [(-14, -58), (14, -78), (-12, -96), (16, -52), (4, -112), (-20, -80), (20, -100)]
    el += [svg.circle(x, y, 7, C["red"], INK, 2) for x, y in spots[:o["n"]]]
    return el, (-32, -124, 32, 2)


@kind("tap")
def _tap(o):
    el = [svg.rect(-6, -40, 12, 40, C["steel"], 2), svg.path("M-4-40h24v10h-8v8h-8v-8h-8Z", C["silver"], INK, 2.5),
          svg.rect(-8, -52, 16, 8, C["red"], 3, INK, 2)]
    return el, (-10, -54, 22, 2)


@kind("hose")
def _hose(o):
    """A garden hose lying along the points of text ('x y x y ...', relative to the origin)."""
    pts = [float(v) for v in (o["text"] or "0 0 100 0").split()]
    xy = list(zip(pts[::2], pts[1::2]))
    d = f"M{xy[0][0]} {xy[0][1]}" + "".join(f"Q{(a[0] + b[0]) / 2 + (b[1] - a[1]) * .15} {(a[1] + b[1]) / 2 - (b[0] - a[0]) * .1} {b[0]} {b[1]}"
                                           for a, b in zip(xy, xy[1:]))
    el = [svg.line(d, INK, 9), svg.line(d, C["green"], 5)]
    xs, ys = [p[0] for p in xy], [p[1] for p in xy]
    return el, (min(xs) - 8, min(ys) - 12, max(xs) + 8, max(ys) + 8)


# ---------------------------------------------------------------- school steps and the fair


@kind("facade")
def _facade(o):
    """The front of the school building, w wide, with rows of windows and the door in the middle."""
    w = o["w"]
    el = [svg.rect(0, -260, w, 260, C["cream"], 0), svg.rect(-10, -276, w + 20, 20, C["red"], 3)]
    for y in (-236, -150):
        el += [svg.rect(x, y, 70, 56, C["sky"], 4, INK, 3) for x in range(30, int(w) - 60, 110)
               if abs(x + 35 - w / 2) > 70]
    el += [svg.rect(w / 2 - 50, -130, 100, 130, C["door"], 4), svg.line(f"M{w / 2} -130V0", INK, 3)]
    return el, (-12, -278, w + 12, 2)


@kind("steps")
def _steps(o):
    """n broad steps w wide, rising away from us (the origin is the front of the bottom step)."""
    w, n = o["w"], max(1, o["n"])
    el = []
    for i in range(n - 1, -1, -1):
        y = -i * 60
        el += [svg.rect(-w / 2 + i * 10, y - 26, w - i * 20, 26, C["grey"], 2), svg.rect(-w / 2 + i * 10, y - 60, w - i * 20, 34,
                                                                                          C["silver"], 2)]
    return el, (-w / 2 - 2, -n * 60 - 2, w / 2 + 2, 2)


@kind("camera")
def _camera(o):
    """A camera on a tripod, lens towards the class (to the left; flip it to turn it round)."""
    el = [svg.line("M0-90L-26 0M0-90L26 0M0-90V0", INK, 4), svg.rect(-30, -124, 56, 36, C["ink"], 6),
          svg.rect(-44, -116, 16, 20, C["steel"], 3, INK, 2.5), svg.circle(-2, -106, 11, C["steel"], INK, 2.5),
          svg.circle(-2, -106, 5, C["sky"], None), svg.rect(6, -132, 14, 8, C["ink"], 2)]
    return el, (-46, -134, 30, 4)


@kind("bunnyears")
def _bunnyears(o):
    """Two fingers up in a V behind a friend's head: a hand and its wrist, centred on the knuckles."""
    sk = SKINS["peach"]
    el = [svg.limb("M18 30Q10 18 0 6", o["colour"], 10), svg.ellipse(0, 0, 10, 9, sk, INK, 2.5),
          svg.path("M-6-4L-16-34Q-14-40-8-36L0-8Z", sk, INK, 2.5), svg.path("M2-6L8-36Q14-40 16-34L8-4Z", sk, INK, 2.5)]
    return el, (-18, -40, 26, 36)


@kind("stall")
def _stall(o):
    """A fair stall w wide: a table under a striped awning."""
    w = o["w"]
    el = [svg.line(f"M{-w / 2 + 6} 0V-150M{w / 2 - 6} 0V-150", INK, 4),
          svg.rect(-w / 2, -62, w, 14, WHITE, 3), svg.path(f"M{-w / 2} -48H{w / 2}V0H{-w / 2}Z", C["cream"], INK, 3)]
    stripes = 6
    for i in range(stripes):
        x0 = -w / 2 + w * i / stripes
        el.append(svg.path(f"M{x0} -170H{x0 + w / stripes}V-140Q{x0 + w / stripes / 2} -128 {x0} -140Z",
                           o["colour"] if i % 2 == 0 else WHITE, INK, 2.5))
    return el, (-w / 2 - 2, -172, w / 2 + 2, 2)


@kind("cupcakes")
def _cupcakes(o):
    """A tray of six places: n cupcakes, the rest empty paper cases (each one sold)."""
    el = [svg.rect(-62, -4, 124, 8, C["silver"], 3)]
    for i in range(6):
        x = -52 + i * 21
        if i < o["n"]:
            el += [svg.path(f"M{x - 8} -14H{x + 8}L{x + 6} -4H{x - 6}Z", C["pink"], INK, 2),
                   svg.path(f"M{x - 9} -14Q{x - 9} -26 {x} -26Q{x + 9} -26 {x + 9} -14Z", C["cream"], INK, 2),
                   svg.circle(x, -27, 2.5, C["red"], INK, 1.2)]
        else:
            el.append(svg.path(f"M{x - 8} -10H{x + 8}L{x + 6} -4H{x - 6}Z", WHITE, INK, 1.8))
    return el, (-64, -32, 64, 6)


@kind("coinjar")
def _coinjar(o):
    """A glass jar with n coins in it."""
    el = [svg.rect(-18, -44, 36, 44, "#d7eef6", 6, INK, 2.5, opacity=0.9), svg.rect(-20, -50, 40, 8, C["steel"], 3, INK, 2)]
    for i in range(o["n"]):
        x, y = -9 + (i % 3) * 9, -6 - (i // 3) * 7
        el.append(svg.ellipse(x, y, 6, 3.5, C["gold"], INK, 1.5))
    return el, (-22, -52, 22, 2)


@kind("jug")
def _jug(o):
    """A glass jug of lemonade; n 0..10 is how full it is."""
    lv = max(0, min(10, o["n"]))
    el = [svg.path("M-18-60H18L16 0H-16Z", "#eef6f8", INK, 2.5),
          svg.path(f"M-{16 + lv * .2} {-lv * 5.4}H{16 + lv * .2}L16 -2H-16Z", C["gold"], None, opacity=0.85),
          svg.line("M18-50q14 2 12 20q-2 12-14 12", INK, 3), svg.path("M-18-60l-8-6", INK, INK, 2.5),
          svg.rect(-18, -60, 36, 60, "none", 3)]
    if lv:
        el.append(svg.circle(-6, -lv * 3, 4, "#fff6a8", INK, 1.2))
    return el, (-28, -68, 32, 2)


@kind("cakeboxes")
def _cakeboxes(o):
    """A stack of n cake boxes tied with ribbon, held in both arms (a standing person's hold point)."""
    el = []
    for i in range(max(1, o["n"])):
        y = -i * 18
        el += [svg.rect(-24, y - 16, 48, 18, WHITE, 3, INK, 2.5), svg.line(f"M0 {y - 16}V{y + 2}", C["pink"], 3)]
    el.append(svg.path(f"M-6 {-max(1, o['n']) * 18 + 2}q6-10 12 0", "none", C["pink"], 3))
    return el, (-26, -max(1, o["n"]) * 18 - 10, 26, 4)


@kind("balloons")
def _balloons(o):
    """n balloons on strings gathered at the origin."""
    n = max(1, o["n"])
    cols = ["red", "gold", "blue", "pink", "green", "purple"]
    el = []
    for i in range(n):
        a = -0.9 + 1.8 * (i + 0.5) / n
        x, y = 60 * math.sin(a), -90 - 20 * math.cos(a * 2)
        el += [svg.line(f"M0 0Q{x * .3} {y * .5} {x} {y + 18}", INK, 1.5),
               svg.ellipse(x, y, 15, 18, C[cols[i % 6]]), svg.highlight(f"M{x - 7} {y - 8}q3-5 7-6", 2.5, 0.6)]
    return el, (-80, -130, 80, 2)


@kind("cream")
def _cream(o):
    """A dab of cake cream on a cheek or nose (centred)."""
    el = [svg.path("M-9 2Q-10-8 0-8Q10-9 9 2Q4 6 0 4Q-4 7-9 2Z", WHITE, INK, 2), svg.circle(2, -8, 2, C["pink"], None)]
    return el, (-11, -11, 11, 7)


# ---------------------------------------------------------------- snow, camp, sunset, bike shed


@kind("snowman")
def _snowman(o):
    """A snowman; variant scarf gives it a red uniform scarf, variant nonose has lost its carrot nose."""
    v = o["variant"]
    el = [svg.shadow(0, 0, 44, 6), svg.circle(0, -40, 40, WHITE), svg.circle(0, -104, 28, WHITE),
          svg.rect(-22, -150, 44, 22, INK, 3, None), svg.rect(-30, -132, 60, 6, INK, 2, None),
          svg.circle(-10, -110, 3.5, INK, None), svg.circle(10, -110, 3.5, INK, None),
          svg.line("M-10-94q10 6 20 0", INK, 2.5), svg.circle(0, -50, 3.5, INK, None), svg.circle(0, -30, 3.5, INK, None),
          svg.line("M-36-70L-70-96M-64-92l-8-2M36-70L70-96M64-92l8-2", C["wood"], 4)]
    if "nonose" not in v:
        el.append(svg.path("M-2-104L22-100L-2-98Z", C["orange"], INK, 2))
    else:
        el.append(svg.circle(0, -102, 2.5, "#c9dbe6", None))
    if "scarf" in v:
        el += [svg.path("M-26-80Q0-70 26-80L26-70Q0-60-26-70Z", C["red"], INK, 2.5),
               svg.path("M10-68L20-40L30-44L22-70Z", C["red"], INK, 2.5)]
    return el, (-74, -152, 74, 6)


@kind("pine")
def _pine(o):
    """A pine tree; variant snow puts snow on its branches."""
    g = C["board"]
    el = [svg.shadow(0, 0, 36, 6), svg.rect(-7, -24, 14, 24, C["wood"], 2)]
    for k, (y, hw) in enumerate(((-24, 46), (-64, 38), (-102, 28))):
        el.append(svg.path(f"M{-hw} {y}L0 {y - 60}L{hw} {y}Z", g, INK, 3))
        if o["variant"] == "snow":
            el.append(svg.path(f"M{-hw * .55} {y - 27}L0 {y - 60}L{hw * .55} {y - 27}Q{hw * .2} {y - 22} 0 {y - 28}"
                               f"Q{-hw * .2} {y - 22} {-hw * .55} {y - 27}Z", WHITE, INK, 2))
    return el, (-48, -164, 48, 6)


@kind("cabin")
def _cabin(o):
    """A log cabin with its door and a window; variant face shows a child looking out of the window."""
    el = [svg.shadow(0, 0, 110, 8), svg.rect(-100, -120, 200, 120, C["wood"], 3), svg.path("M-120-116L0-190L120-116Z", C["red"], INK, 3),
          svg.path("M-110-118L0-186L110-118L100-112L0-176L-100-112Z", WHITE, None)]
    el += [svg.line(f"M-100 {y}H100", INK, 2, 0.4) for y in range(-100, 0, 20)]
    el += [svg.rect(30, -90, 46, 90, C["door"], 3), svg.circle(38, -44, 3, C["gold"], INK, 1.5),
           svg.rect(-76, -96, 70, 52, "#fff0b8", 4, INK, 3)]
    if o["variant"] == "face":
        back, front = faces.head(SKINS["tan"], "happy", "bob", HAIR_COLOURS["brown"])
        el.append("<clipPath id='cabinwin'><rect x='-74' y='-94' width='66' height='48'/></clipPath>")
        el.append(f"<g clip-path='url(#cabinwin)'>{svg.group(back + front, -41, -58, scale=0.5)}"
                  f"{svg.rect(-60, -44, 38, 20, C['blue'], 6, INK, 2)}"
                  f"{svg.group(svg.path('M-8-14H8L6 0H-6Z', WHITE, INK, 2), -22, -52)}</g>")
    el += [svg.line("M-41-96V-44M-76-70H-6", INK, 3), svg.rect(-80, -44, 78, 8, WHITE, 2, INK, 2.5),
           svg.rect(60, -176, 20, 40, C["grey"], 2)]
    return el, (-122, -192, 122, 8)


@kind("sled")
def _sled(o):
    el = [svg.shadow(0, 0, 40, 4), svg.line("M-40 0H36q10 0 10-12", INK, 4), svg.line("M-24 0V-12M20 0V-12", INK, 3),
          svg.rect(-40, -20, 80, 10, C["red"], 3)]
    return el, (-42, -22, 48, 4)


@kind("tent")
def _tent(o):
    """A tent seen from the front, door closed; variant lit glows with a torch inside, and n head shadows show on
    its wall; the tent's shoes are laid before it separately."""
    lit = o["variant"] == "lit"
    body = "#fff1b0" if lit else o["colour"]
    el = [svg.path("M-80 0L0-120L80 0Z", body, INK, 3), svg.line("M0-120V0", INK, 2.5),
          svg.line("M0-120l-8-12M0-120l8-12", INK, 3)]
    if lit:
        el.append(svg.path("M-80 0L0-120L80 0Z", o["colour"], None, opacity=0.35))
        n = o["n"]
        for i in range(n):
            x = -44 + 88 * (i + 0.5) / n if n else 0
            el += [svg.circle(x, -54, 13, INK, None, opacity=0.45), svg.path(f"M{x - 18} -10Q{x - 16} -40 {x} -40Q{x + 16} -40 {x + 18} -10Z",
                                                                              INK, None, opacity=0.45)]
    return el, (-82, -134, 82, 2)


@kind("campfire")
def _campfire(o):
    el = [svg.ellipse(0, 0, 44, 9, "#ffcf6b", None, opacity=0.35), svg.line("M-30 0L26-12M-26-12L30 0", INK, 9),
          svg.line("M-30 0L26-12M-26-12L30 0", C["wood"], 5),
          svg.path("M-18-8Q-24-40 0-66Q-4-44 10-36Q14-52 10-60Q30-40 18-8Z", C["orange"], INK, 3),
          svg.path("M-8-10Q-10-30 2-42Q4-28 10-22Q12-16 8-10Z", C["gold"], None)]
    return el, (-46, -68, 46, 10)


@kind("sleepingbag")
def _sleepingbag(o):
    """A sleeping bag lying on the ground with its sleeper's head out on the left; variant snore shakes it with a
    snore; face 'asleep' either way unless variant awake."""
    v = o["variant"]
    back, front = faces.head(SKINS["light"], "neutral" if v == "awake" else "asleep", "bun" if v == "snore" else "short",
                             HAIR_COLOURS["brown"], v == "snore")
    el = [svg.path("M-50-24Q-40-40 0-38H80Q96-36 96-14Q96 0 80 0H-40Q-54 0-50-24Z", o["colour"], INK, 3),
          svg.line("M-6-36V0", INK, 2, 0.4), svg.group(back + front, -58, -24, rot=-80, scale=0.55)]
    if v == "snore":
        el += [svg.text(-30 + 24 * k, -66 - 14 * k, "Z", 18 + 6 * k, WHITE, outline=INK) for k in range(3)]
        el.append(svg.line("M100-30l10-4M102-14l12 0M-84-2l-10 4", INK, 2.5))
    return el, (-86, -100 if v == "snore" else -48, 112, 4)


@kind("shootingstar")
def _shootingstar(o):
    el = [svg.line("M0 0L-90-40", "#fff3b0", 6, 0.6), svg.line("M0 0L-60-27", WHITE, 3, 0.8),
          svg.path("M0-12l4 8l9 1l-7 6l2 9l-8-5l-8 5l2-9l-7-6l9-1Z", C["gold"], INK, 2)]
    return el, (-94, -44, 16, 16)


@kind("shoes")
def _shoes(o):
    """n pairs of shoes side by side, left before a tent or a door."""
    el = []
    for i in range(o["n"]):
        x = i * 34 - (o["n"] - 1) * 17
        el += [svg.ellipse(x - 8, 0, 7, 5, o["colour"]), svg.ellipse(x + 8, 0, 7, 5, o["colour"])]
    w = max(1, o["n"]) * 17 + 4
    return el, (-w, -6, w, 6)


@kind("icelolly")
def _icelolly(o):
    """An ice lolly on its stick (centred), variant melted: half gone and dripping into a puddle; variant gone: only
    the stick is left above a big puddle."""
    if o["variant"] == "gone":
        el = [svg.ellipse(0, 34, 24, 6, C["pink"], INK, 2, opacity=0.8), svg.rect(-2, -4, 4, 26, C["tan"], 2, INK, 1.5),
              svg.path("M2 22q-3 5 0 7q3-2 0-7Z", C["pink"], INK, 1.5)]
        return el, (-26, -6, 26, 42)
    if o["variant"] == "melted":
        el = [svg.ellipse(0, 34, 18, 5, C["pink"], INK, 2, opacity=0.8), svg.rect(-2, -4, 4, 26, C["tan"], 2, INK, 1.5),
              svg.path("M-9-2Q-10-14 0-14Q10-14 9-2Q6 2 4 0Q3 10 0 8Q-2 4-5 2Q-8 2-9-2Z", C["pink"], INK, 2),
              svg.path("M4 4q-3 5 0 7q3-2 0-7Z", C["pink"], INK, 1.5)]
        return el, (-20, -16, 20, 40)
    el = [svg.rect(-2, 0, 4, 24, C["tan"], 2, INK, 1.5), svg.path("M-10 4V-22Q-10-32 0-32Q10-32 10-22V4Z", C["pink"], INK, 2.5),
          svg.highlight("M-5-22v14", 2.5, 0.5)]
    return el, (-12, -34, 12, 26)


@kind("chalkshadow")
def _chalkshadow(o):
    """A person's shadow drawn on the ground in chalk, filled in, w long to the right (flip for the left)."""
    w = o["w"]
    el = [svg.path(f"M0-12L{w - 26}-10L{w - 26} 10L0 12Z", "#6a5f6e", None, opacity=0.45),
          svg.ellipse(w - 12, 0, 14, 12, "#6a5f6e", None, opacity=0.45),
          svg.path(f"M0-12L{w - 26}-10L{w - 26} 10L0 12Z", "none", WHITE, 2.5),
          svg.ellipse(w - 12, 0, 14, 12, "none", WHITE, 2.5)]
    return el, (-2, -14, w + 2, 14)


@kind("bike")
def _bike(o):
    """A bicycle side on, front to the right: variant wet puts rain drops on the saddle and frame; dry leaves it
    dry."""
    el = [svg.circle(-34, -22, 22, "none", INK, 4), svg.circle(34, -22, 22, "none", INK, 4),
          svg.circle(-34, -22, 3, INK, None), svg.circle(34, -22, 3, INK, None),
          svg.line("M-34-22L-8-22L16-52L-18-52Z M-8-22L-22-58M16-52L34-22M14-60L16-52", o["colour"], 5),
          svg.line("M8-64H22", INK, 4), svg.path("M-32-62H-12Q-10-56-14-56H-30Q-34-56-32-62Z", C["ink"], INK, 2)]
    if o["variant"] == "wet":
        el += [svg.path(f"M{x} {y}q-3 5 0 7q3-2 0-7Z", C["sky"], INK, 1.5) for x, y in ((-28, -70), (-18, -72), (0, -58),
                                                                                        (24, -48))]
    return el, (-58, -76, 58, 2)


@kind("shelter")
def _shelter(o):
    """A bike shelter w wide: a roof on posts."""
    w = o["w"]
    el = [svg.line(f"M{-w / 2 + 10} 0V-150M{w / 2 - 10} 0V-150", INK, 6), svg.path(f"M{-w / 2 - 10} -150L{w / 2 + 10} -170V-154L{-w / 2 - 10} -136Z",
                                                                                 C["steel"], INK, 3)]
    return el, (-w / 2 - 12, -172, w / 2 + 12, 2)


@kind("mudsplash")
def _mudsplash(o):
    """Mud splashed up a pair of trouser legs or a tyre (centred)."""
    el = [svg.circle(x, y, r, MUD, INK, 1.2) for x, y, r in ((-12, 6, 4), (-6, -4, 3), (10, 2, 4), (14, -8, 3), (-14, -10, 2.5),
                                                          (2, 10, 3.5), (6, -14, 2.5))]
    return el, (-18, -18, 18, 14)


@kind("dryspot")
def _dryspot(o):
    """A dry patch on wet ground, w wide, where something stood through the rain."""
    w = o["w"]
    el = [svg.ellipse(0, 0, w / 2 + 14, 14, "#8d949c", None, opacity=0.55), svg.ellipse(0, 0, w / 2, 9, "#dcd8d0", None),
          svg.line(f"M{-w / 2 + 14} -2h{w * .3}", WHITE, 2, 0.5)]
    return el, (-w / 2 - 14, -14, w / 2 + 14, 14)


@kind("leak")
def _leak(o):
    """A leak in the ceiling at the origin: a stain, a crack and a line of drops falling h down."""
    h = o["h"]
    el = [svg.ellipse(0, 4, 26, 8, "#c9b89a", None, opacity=0.7), svg.line("M-14 2l8 4l6-4l8 5", INK, 2)]
    el += [svg.path(f"M0 {y}q-4 7 0 10q4-3 0-10Z", C["sky"], INK, 1.8) for y in range(18, int(h), 34)]
    return el, (-28, -4, 28, h + 8)


@kind("tyretrack")
def _tyretrack(o):
    """A muddy tyre track on wet ground from the origin to (w, h), wavering a little."""
    dx, dy = o["w"], o["h"]
    d = f"M0 0Q{dx * .25} {dy * .25 - 14} {dx * .5} {dy * .5}T{dx} {dy}"
    el = [svg.line(d, MUD, 7, 0.75), svg.line(d, "#6b4428", 2, 0.5)]
    return el, (min(0, dx) - 8, min(0, dy) - 22, max(0, dx) + 8, max(0, dy) + 22)


# ---------------------------------------------------------------- train station


def _destination(v, x, y, k=1.0):
    """A little picture of where a train goes: sea (waves under a sun), mountain (snowy peaks) or city (towers)."""
    if v == "sea":
        el = [svg.rect(-16, -12, 32, 24, C["sky"], 3, INK, 2), svg.circle(8, -4, 5, C["gold"], INK, 1.5),
              svg.path("M-16 4q4-4 8 0t8 0t8 0t8 0V12H-16Z", C["blue"], INK, 1.5)]
    elif v == "mountain":
        el = [svg.rect(-16, -12, 32, 24, C["sky"], 3, INK, 2), svg.path("M-16 12L-4-6L4 4L9-2L16 8V12Z", C["green"], INK, 1.5),
              svg.path("M-8 0L-4-6L0 0Z", WHITE, None)]
    else:
        el = [svg.rect(-16, -12, 32, 24, C["sky"], 3, INK, 2), svg.rect(-12, -4, 8, 16, C["grey"], 1, INK, 1.5),
              svg.rect(-3, -9, 8, 21, C["steel"], 1, INK, 1.5), svg.rect(7, 0, 7, 12, C["grey"], 1, INK, 1.5)]
    return svg.group(el, x, y, scale=k)


@kind("train")
def _train(o):
    """A train carriage w long, side on, standing at the platform (origin at the bottom left): a row of windows
    and a door, and at the front (right) the plate with the picture of where it goes (variant sea, mountain or
    city)."""
    w = o["w"]
    el = [svg.rect(0, -120, w, 112, o["colour"], 14), svg.rect(0, -40, w, 14, WHITE, 0, INK, 2),
          svg.circle(40, -2, 10, C["grey"], INK, 2.5), svg.circle(w - 40, -2, 10, C["grey"], INK, 2.5),
          svg.circle(90, -2, 10, C["grey"], INK, 2.5), svg.circle(w - 90, -2, 10, C["grey"], INK, 2.5)]
    x = 26
    while x < w - 110:
        if abs(x - w * .45) < 40:
            el += [svg.rect(x, -104, 52, 96, C["silver"], 4, INK, 2.5), svg.line(f"M{x + 26} -104V-8", INK, 2)]
        else:
            el += [svg.rect(x, -104, 54, 44, "#d7eef6", 6, INK, 2.5), svg.highlight(f"M{x + 8} -96l14-4", 2.5, 0.7)]
        x += 72
    el += [svg.rect(w - 74, -108, 56, 44, WHITE, 4, INK, 2.5), _destination(o["variant"] or "sea", w - 46, -86, 1.3)]
    return el, (-2, -122, w + 2, 12)


@kind("timetable")
def _timetable(o):
    """The departures board: one row a train, text 'TIME PICTURE PLATFORM; ...' (pictures: sea, mountain, city)."""
    rows = [r.split() for r in (o["text"] or "9:00 sea 1").split(";") if r.strip()]
    h = 20 + 36 * len(rows)
    el = [svg.line("M-60 0V-30M60 0V-30", INK, 4), svg.rect(-100, -h - 30, 200, h, C["navy"], 8),
          svg.rect(-92, -h - 22, 184, h - 16, "#2b2325", 4, None)]
    for i, r in enumerate(rows):
        y = -h - 30 + 28 + i * 36
        t, pic, pf = (r + ["", "sea", ""])[:3]
        el += [svg.text(-52, y + 8, t, 22, C["gold"], outline=None), _destination(pic, 18, y, 0.9),
               svg.rect(50, y - 13, 30, 26, C["gold"], 4, None), svg.text(65, y + 8, pf, 20, INK, outline=None)]
    return el, (-102, -h - 32, 102, 2)


@kind("plate")
def _plate(o):
    """A platform number sign on its post (text the number)."""
    el = [svg.rect(-4, -110, 8, 110, C["steel"], 2), svg.rect(-28, -150, 56, 46, C["blue"], 8),
          svg.text(0, -115, o["text"] or "1", 32, WHITE, outline=None)]
    return el, (-30, -152, 30, 2)


@kind("platform")
def _platform(o):
    """The platform w long, seen from its floor: the rails beyond the edge, the edge with its yellow line and h of
    paved floor in front (the origin is the left end of the edge)."""
    w, h = o["w"], max(0, o["h"])
    el = [svg.rect(0, 0, w, h, "#d9d6d0", 0, None)]
    el += [svg.line(f"M{x} 0L{x + (x - w / 2) * .4} {h}", WHITE, 2, 0.5) for x in range(0, int(w) + 1, 80)]
    el += [svg.rect(0, -40, w, 26, "#8d7f75", 0, None), svg.line(f"M0 -34H{w}M0 -22H{w}", C["steel"], 4)]
    el += [svg.line(f"M{x} -40v26", C["wood"], 4, 0.7) for x in range(10, int(w), 30)]
    el += [svg.rect(0, -14, w, 14, C["silver"], 0, INK, 2.5), svg.line(f"M0 -4H{w}", C["gold"], 4)]
    return el, (-2, -42, w + 2, h + 2)


# ---------------------------------------------------------------- kite festival


@kind("windsock")
def _windsock(o):
    """A windsock on its pole, blown out to the right (flip it for a wind from the right)."""
    el = [svg.shadow(0, 0, 14, 3), svg.rect(-3, -150, 6, 150, C["steel"], 2),
          svg.path("M3-150L70-140V-124L3-114Z", WHITE, INK, 3)]
    el += [svg.path(f"M{3 + k * 22}-{150 - k * 3.3}L{14 + k * 22}-{148 - k * 3.3}V-{116 + k * 3.3}L{3 + k * 22}-{114 + k * 3.3}Z",
                    C["red"], INK, 2) for k in range(3)]
    el.append(svg.path("M70-140q8 8 0 16", "none", INK, 2))
    return el, (-16, -152, 78, 4)


# ---------------------------------------------------------------- library at night


@kind("nightwindow")
def _nightwindow(o):
    """A tall window on a dark night, w wide, origin at the top left; variant reflect shows, faint in the glass, a
    reader with pigtails and a torch: someone in the room whom the furniture hides from us."""
    w = o["w"]
    h = w * 1.3
    el = [svg.rect(0, 0, w, h, "#1f2a44", 6, INK, 4), svg.path(f"M{w * .7} {h * .16}a14 14 0 1 0 12 20a11 11 0 1 1-12-20Z",
                                                                C["gold"], None, opacity=0.8)]
    if o["variant"] == "reflect":
        back, front = faces.head(SKINS["peach"], "focused", "pigtails", HAIR_COLOURS["black"])
        body = [svg.ellipse(0, 0, 30, 18, C["gold"], None, opacity=0.5),
                svg.group(back + front, 0, 0, scale=0.5), svg.rect(-20, 22, 40, 30, C["pink"], 6, INK, 2),
                svg.rect(-14, 14, 28, 16, C["red"], 2, INK, 2), svg.rect(14, 10, 10, 6, C["grey"], 2, INK, 1.5),
                svg.path("M24 13L44 4V22Z", "#fff3b0", None, opacity=0.7)]
        el.append(f"<g opacity='0.6'>{svg.group(body, w * .42, h * .58, flip=True)}</g>")
    el += [svg.line(f"M{w / 2} 0V{h}M0 {h / 2}H{w}", INK, 3), svg.highlight(f"M10 {h * .1}l16-10", 3, 0.35),
           svg.rect(-6, h, w + 12, 10, WHITE, 3)]
    return el, (-8, -2, w + 8, h + 12)


@kind("series")
def _series(o):
    """A shelf of n numbered volumes of one series standing in order, origin at the left end of the shelf; the
    volume whose number is text is missing, leaving its gap."""
    n = max(2, o["n"])
    gap = int(o["text"]) if (o["text"] or "").isdigit() else 0
    el = [svg.rect(-4, 0, n * 26 + 8, 8, C["wood"], 2)]
    for i in range(n):
        if i + 1 == gap:
            continue
        x = i * 26
        el += [svg.rect(x, -58, 24, 58, o["colour"], 3, INK, 2.5), svg.circle(x + 12, -38, 8, WHITE, INK, 1.5),
               svg.text(x + 12, -33, str(i + 1), 13, INK, outline=None)]
    return el, (-6, -60, n * 26 + 6, 10)


@kind("glow")
def _glow(o):
    """A soft pool of torchlight, w wide (centred)."""
    w = o["w"]
    return [svg.ellipse(0, 0, w / 2, w / 4, "#fff3b0", None, opacity=0.45),
            svg.ellipse(0, 0, w / 4, w / 8, "#fff8d0", None, opacity=0.5)], (-w / 2, -w / 4, w / 2, w / 4)


@kind("doorlight")
def _doorlight(o):
    """Light from the corridor spilling under a closed door, w wide, with the shadows of two feet standing there."""
    w = o["w"]
    el = [svg.path(f"M{-w / 2} 0H{w / 2}L{w / 2 + 30} 26H{-w / 2 - 30}Z", "#fff3b0", None, opacity=0.6),
          svg.rect(-w / 2, -3, w, 4, "#fff3b0", 1, None)]
    el += [svg.path(f"M{x - 7} 2L{x + 7} 2L{x + 12} 24H{x - 12}Z", INK, None, opacity=0.45) for x in (-14, 14)]
    return el, (-w / 2 - 30, -4, w / 2 + 30, 28)


@kind("handshadow")
def _handshadow(o):
    """The shadow of a hand making rabbit ears, thrown on a screen (centred on the knuckles)."""
    el = [svg.path("M-14 40Q-20 10-10 4L-22-40Q-20-48-12-44L0-4L10-46Q18-50 22-42L12 6Q22 16 14 40Z", INK, None,
                   opacity=0.55)]
    return el, (-24, -50, 24, 42)


@kind("dim")
def _dim(o):
    """The lights turned down: a dark veil w x h from the origin, laid over everything drawn before it."""
    return [svg.rect(0, 0, o["w"], o["h"], "#2d3550", 0, None, opacity=0.3)], (0, 0, o["w"], o["h"])
