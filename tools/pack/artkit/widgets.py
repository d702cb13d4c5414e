"""The widget set: one wooden frame, paper face, red ribbon, round close button, four button colours, counters,
tabs, bars, rows, badges, bubbles, panels and level-map nodes. Widgets that stretch are drawn at a base size and
nine-sliced by the border given in their folder's _sprites.yaml; keep corners inside that border."""

from . import svg, icons
from .palette import COLOURS, SHADE, INK, WHITE, PAPER
from .parts import part, choice, flag, num

C = COLOURS
BUTTONS = ["green", "blue", "gold", "grey", "red"]


def _lip_box(w, h, face, lip, rx, pressed):
    """A face over a darker lip: the pressed face sinks onto the lip. Box covers the unpressed height."""
    drop = lip - 1 if pressed else 0
    el = [svg.rect(1.5, 1.5 + lip, w - 3, h - 3 - lip, SHADE.get(face, face), rx),
          svg.rect(1.5, 1.5 + drop, w - 3, h - 3 - lip, C.get(face, face), rx)]
    return el, drop


@part("button", "widgets", colour=choice(BUTTONS, "green"), pressed=flag(False),
      width=num(140, 48, 600), height=num(59, 44, 200))
def button(colour, pressed, width, height):
    """A button: green main action, blue second, gold goes somewhere, grey cannot be used now."""
    w, h, lip = width, height, 5
    el, drop = _lip_box(w, h, colour, lip, 14, pressed)
    el.append(svg.highlight(f"M14 {9.5 + drop}H{w * 0.4}", 4, 0.45))
    return svg.Pic(el, (0, 0, w, h))


@part("frame", "widgets", width=num(240, 120, 1200), height=num(200, 100, 800))
def frame(width, height):
    """The pop-up frame: a wooden rim around a paper face."""
    w, h = width, height
    el = [svg.rect(2, 6, w - 4, h - 8, SHADE["wood"], 24),
          svg.rect(2, 2, w - 4, h - 8, C["tan"], 24),
          svg.highlight(f"M22 8H{w * 0.3}", 3, 0.5),
          svg.rect(14, 14, w - 28, h - 32, PAPER, 14, sw=2.5)]
    return svg.Pic(el, (0, 0, w, h))


@part("ribbon", "widgets", width=num(420, 160, 1000), height=num(72, 40, 140))
def ribbon(width, height):
    """The red ribbon title banner with folded tails."""
    w, h = width, height
    t = h * 0.36  # tail depth
    el = [svg.path(f"M2 {t}H{t * 2.2}V{h - 2}H2L{t * 1.1} {(t + h) / 2}Z", SHADE["red"]),
          svg.path(f"M{w - 2} {t}H{w - t * 2.2}V{h - 2}H{w - 2}L{w - t * 1.1} {(t + h) / 2}Z", SHADE["red"]),
          svg.path(f"M{t * 1.6} {h - 8}L{t * 2.2} {h - 2}V{h - 12}Z", INK, INK, 2),
          svg.path(f"M{w - t * 1.6} {h - 8}L{w - t * 2.2} {h - 2}V{h - 12}Z", INK, INK, 2),
          svg.rect(t * 1.6, 2, w - t * 3.2, h - 12, C["red"], 8),
          svg.highlight(f"M{t * 1.6 + 14} 9H{w * 0.35}", 3, 0.45)]
    return svg.Pic(el, (0, 0, w, h))


@part("close_button", "widgets", size=num(52, 44, 120), pressed=flag(False))
def close_button(size, pressed):
    """The round red close button with a white cross."""
    r = size / 2
    d = 2 if pressed else 0
    el = [svg.circle(0, 2, r - 2, SHADE["red"]),
          svg.circle(0, d, r - 2, C["red"]),
          svg.circle(0, d, r - 6.5, "none", WHITE, 2.5),
          svg.group([svg.line("M-9-9L9 9M9-9L-9 9", INK, 9.5), svg.line("M-9-9L9 9M9-9L-9 9", WHITE, 5)], 0, d,
                    scale=r / 24)]
    return svg.Pic(el, (-r - 2, -r - 2, r + 2, r + 4))


@part("pill", "widgets", width=num(160, 60, 600), height=num(40, 24, 100), colour=choice(["paper", "white", "cream"],
                                                                                          "paper"))
def pill(width, height, colour):
    """The HUD counter pill."""
    w, h = width, height
    return svg.Pic([svg.rect(1.5, 1.5, w - 3, h - 3, C[colour], (h - 3) / 2)], (0, 0, w, h))


@part("tab", "widgets", chosen=flag(True), width=num(120, 60, 400), height=num(52, 44, 120))
def tab(chosen, width, height):
    """A tab: the chosen one is paper and tall, the others tan and sunk."""
    w, h = width, height
    top = 1.5 if chosen else 7
    fill = PAPER if chosen else C["tan"]
    el = [svg.path(f"M1.5 {h}V{top + 12}Q1.5 {top} 13.5 {top}H{w - 13.5}Q{w - 1.5} {top} {w - 1.5} {top + 12}V{h}",
                   fill)]
    if chosen:
        el.append(svg.highlight(f"M14 {top + 7}H{w * 0.4}", 3, 0.6))
    return svg.Pic(el, (0, 0, w, h))


@part("bar", "widgets", piece=choice(["back", "fill"], "back"), colour=choice(["green", "gold", "blue", "red"], "green"),
      width=num(200, 40, 800), height=num(24, 12, 60))
def bar(piece, colour, width, height):
    """A progress bar: the sunk back, or the fill that is laid over it and stretched."""
    w, h = width, height
    if piece == "back":
        el = [svg.rect(1.5, 1.5, w - 3, h - 3, SHADE["wood"], (h - 3) / 2),
              svg.line(f"M{h / 2} {h * 0.38}H{w - h / 2}", INK, 2, 0.2)]
    else:
        el = [svg.rect(1.5, 1.5, w - 3, h - 3, C[colour], (h - 3) / 2),
              svg.highlight(f"M{h / 2} {h * 0.36}H{w - h / 2}", 3, 0.45)]
    return svg.Pic(el, (0, 0, w, h))


@part("row", "widgets", width=num(260, 120, 1000), height=num(110, 50, 300))
def row(width, height):
    """A list row card: a paper card sitting on a tan lip."""
    w, h = width, height
    return svg.Pic([svg.rect(1.5, 5, w - 3, h - 6.5, SHADE["paper"], 14),
                    svg.rect(1.5, 1.5, w - 3, h - 6.5, PAPER, 14)], (0, 0, w, h))


@part("blank", "widgets", size=num(8, 4, 32))
def blank(size):
    """A plain white square, tinted by its image: a flat pane drawn from the interface's page with its widgets."""
    return svg.Pic([svg.rect(0, 0, size, size, "#ffffff", 0, stroke=None)], (0, 0, size, size))


@part("dot", "widgets", size=num(20, 10, 60))
def dot(size):
    """The red dot that says something new is waiting."""
    r = size / 2
    return svg.Pic([svg.circle(0, 0, r - 1.5, C["red"], sw=2.5), svg.highlight(f"M{-r * .4} {-r * .3}q{r * .2}-{r * .3} {r * .45}-{r * .3}", 2, 0.7)],
                   (-r, -r, r, r))


@part("number_badge", "widgets", width=num(34, 24, 120), height=num(28, 20, 60), colour=choice(["red", "gold",
                                                                                                   "blue", "green"],
                                                                                                  "red"))
def number_badge(width, height, colour):
    """A badge for a count: a pill that stretches with the number."""
    w, h = width, height
    return svg.Pic([svg.rect(1.5, 1.5, w - 3, h - 3, C[colour], (h - 3) / 2, WHITE, 2.5),
                    svg.rect(0, 0, w, h, "none", h / 2, INK, 1.5)], (0, 0, w, h))


@part("toast", "widgets", width=num(320, 80, 1000), height=num(56, 32, 200))
def toast(width, height):
    """The toast background: ink at most of its strength, round ends."""
    w, h = width, height
    return svg.Pic([svg.rect(0, 0, w, h, INK, h / 2, None, opacity=0.82)], (0, 0, w, h))


@part("bubble", "widgets", width=num(160, 80, 600), height=num(62, 40, 300), tail=choice(["left", "right"], "left"))
def bubble(width, height, tail):
    """A speech bubble, white, with its tail at the bottom near one end (inside the nine-slice corner)."""
    w, h = width, height
    body = h - 14
    s = 1 if tail == "left" else -1
    x = 34 if s > 0 else w - 34
    d = (f"M18 1.5H{w - 18}Q{w - 1.5} 1.5 {w - 1.5} 18V{body - 16}Q{w - 1.5} {body} {w - 18} {body}"
         f"H{x + 8}L{x - 8 * s} {h - 1.5}L{x - 8} {body}H18Q1.5 {body} 1.5 {body - 16}V18Q1.5 1.5 18 1.5Z")
    return svg.Pic([svg.path(d, WHITE)], (0, 0, w, h))


@part("panel", "widgets", kind=choice(["wood", "chalkboard", "paper", "title"], "wood"),
      width=num(260, 60, 1200), height=num(300, 40, 1200))
def panel(kind, width, height):
    """A panel: the wooden side panel, the chalkboard panel, a plain paper card, or a green title bar."""
    w, h = width, height
    if kind == "wood":
        el = [svg.rect(0, 0, w, h, C["wood"], 14, None)]
        y = 40
        while y < h - 10:
            el.append(svg.line(f"M10 {y}H{w - 10}", SHADE["wood"], 2, 0.5))
            y += 48
        el += [svg.rect(1.5, 1.5, w - 3, h - 3, "none", 14), svg.highlight(f"M16 8H{w * 0.3}", 3, 0.3)]
    elif kind == "chalkboard":
        el = [svg.rect(1.5, 1.5, w - 3, h - 3, C["wood"], 10),
              svg.rect(10, 10, w - 20, h - 20, C["board"], 4, sw=2.5),
              svg.highlight(f"M22 20H{w * 0.25}", 3, 0.18)]
    elif kind == "paper":
        el = [svg.rect(2, 2, w - 4, h - 4, PAPER, 14, sw=4)]
    else:
        el = [svg.rect(1.5, 1.5, w - 3, h - 3, C["board"], 10), svg.highlight(f"M14 8H{w * 0.3}", 3, 0.3)]
    return svg.Pic(el, (0, 0, w, h))


@part("slot", "widgets", size=num(72, 40, 200), colour=choice(["sky", "cream", "mint", "paper"], "sky"))
def slot(size, colour):
    """The rounded square that holds an item's picture in a row."""
    s = size
    return svg.Pic([svg.rect(1.5, 1.5, s - 3, s - 3, C[colour], 12), svg.highlight(f"M12 8H{s * 0.4}", 3, 0.5)],
                   (0, 0, s, s))


@part("tape", "widgets", width=num(80, 30, 300), height=num(26, 14, 60))
def tape(width, height):
    """A strip of gold tape that pins a note."""
    return svg.Pic([svg.rect(1.25, 1.25, width - 2.5, height - 2.5, C["gold"], 4, sw=2.5)], (0, 0, width, height))


@part("node", "widgets", state=choice(["locked", "open", "cleared", "current"], "open"), size=num(76, 44, 200))
def node(state, size):
    """A level-map node: locked (grey, padlock), open (gold, star outline), cleared (green, check and star),
    current (gold with a white ring)."""
    r = size / 2
    fill = {"locked": "grey", "open": "gold", "cleared": "green", "current": "gold"}[state]
    el = [svg.shadow(0, r - 2, r * 0.8, 5),
          svg.circle(0, 4, r - 6, SHADE[fill]), svg.circle(0, 0, r - 6, C[fill])]
    if state == "current":
        el.append(svg.circle(0, 0, r - 13, "none", WHITE, 4))
    el.append(svg.highlight(f"M{-r * .45} {-r * .45}q{r * .2}-{r * .2} {r * .45}-{r * .22}", 4, 0.5))
    inner = {"locked": icons._lock, "open": icons._star, "cleared": icons._check, "current": icons._star}[state]
    el.append(svg.group(inner(), 0, 0, scale=r / 38 * (0.9 if state != "cleared" else 1)))
    if state == "open":
        el[-1] = svg.group([svg.path("M0-17L5.5-6L17-4.5L8.5 4L10.5 15.5L0 10L-10.5 15.5L-8.5 4L-17-4.5L-5.5-6Z",
                                     PAPER, INK, 3)], 0, 0, scale=r / 40)
    return svg.Pic(el, (-r, -r, r, r + 2))
