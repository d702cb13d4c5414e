"""Small SVG writers shared by every part.

All shapes take the house stroke: one ink outline, round joins and caps. Coordinates are canvas pixels, y down
(as in SVG). A part builds its picture as a list of element strings around its own origin and hands back a Pic with
the box it covers; `document` turns a Pic into a standalone SVG whose viewBox is its size.
"""

from .palette import INK, WHITE, SHADOW_OPACITY

LINE = 3  # outline width at canvas size
FONT = "Noto Sans CJK SC"
HAND_FONT = "LXGW WenKai"


def num(v):
    """Compact number text: 12, 12.5, -0.25."""
    if isinstance(v, int):
        return str(v)
    t = "%.2f" % v
    t = t.rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def _attrs(fill, stroke, sw, opacity=None, extra=""):
    a = f" fill='{fill}'"
    if stroke:
        a += f" stroke='{stroke}' stroke-width='{num(sw)}' stroke-linejoin='round' stroke-linecap='round'"
    if opacity is not None:
        a += f" opacity='{num(opacity)}'"
    if extra:
        a += " " + extra
    return a


def path(d, fill="none", stroke=INK, sw=LINE, opacity=None, extra=""):
    return f"<path d='{d}'{_attrs(fill, stroke, sw, opacity, extra)}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return (f"<ellipse cx='{num(cx)}' cy='{num(cy)}' rx='{num(rx)}' ry='{num(ry)}'"
            f"{_attrs(fill, stroke, sw, opacity, extra)}/>")


def circle(cx, cy, r, fill, stroke=INK, sw=LINE, opacity=None, extra=""):
    return ellipse(cx, cy, r, r, fill, stroke, sw, opacity, extra)


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=LINE, opacity=None, extra=""):
    return (f"<rect x='{num(x)}' y='{num(y)}' width='{num(w)}' height='{num(h)}' rx='{num(rx)}'"
            f"{_attrs(fill, stroke, sw, opacity, extra)}/>")


def line(d, colour=INK, sw=LINE, opacity=None):
    """An open stroke (no fill)."""
    return path(d, "none", colour, sw, opacity)


def limb(d, colour, width=11):
    """A sleeve, leg or stick: an ink stroke under a narrower colour stroke, so it reads as an outlined tube."""
    return line(d, INK, width + 6) + line(d, colour, width)


def highlight(d, sw=3, opacity=0.35):
    """The one soft highlight of a shape."""
    return line(d, WHITE, sw, opacity)


def shadow(cx, cy, rx, ry=None):
    """The faint floor shadow."""
    return ellipse(cx, cy, rx, ry if ry is not None else max(4, rx * 0.12), INK, None, 0, SHADOW_OPACITY)


def esc(t):
    return str(t).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill=WHITE, anchor="middle", outline=INK, outline_w=5, font=FONT, weight=700):
    """Text; with `outline` it gets the ink rim that titles and badges wear."""
    base = (f"<text x='{num(x)}' y='{num(y)}' font-size='{num(size)}' text-anchor='{anchor}'"
            f" font-family='{font}' font-weight='{weight}'")
    out = ""
    if outline:
        out += (f"{base} fill='{outline}' stroke='{outline}' stroke-width='{num(outline_w)}'"
                f" stroke-linejoin='round' stroke-linecap='round'>{esc(s)}</text>")
    return out + f"{base} fill='{fill}'>{esc(s)}</text>"


def group(body, x=0, y=0, rot=0, scale=1, flip=False):
    """Wrap elements (a list or a string) in a transformed group."""
    if isinstance(body, (list, tuple)):
        body = "".join(body)
    t = []
    if x or y:
        t.append(f"translate({num(x)} {num(y)})")
    if rot:
        t.append(f"rotate({num(rot)})")
    if flip:
        t.append(f"scale({num(-scale)} {num(scale)})")
    elif scale != 1:
        t.append(f"scale({num(scale)})")
    if not t:
        return f"<g>{body}</g>"
    return f"<g transform='{' '.join(t)}'>{body}</g>"


class Pic:
    """A picture: elements around a local origin, and the box (x0, y0, x1, y1) it covers."""

    def __init__(self, elems, box):
        self.elems = list(elems) if isinstance(elems, (list, tuple)) else [elems]
        self.box = tuple(box)

    @property
    def size(self):
        return (self.box[2] - self.box[0], self.box[3] - self.box[1])

    def scaled(self, s, flip=False):
        if s == 1 and not flip:
            return self
        x0, y0, x1, y1 = self.box
        if flip:
            x0, x1 = -x1, -x0
        return Pic([group(self.elems, scale=s, flip=flip)], (x0 * s, y0 * s, x1 * s, y1 * s))


def document(pic):
    """A standalone SVG: viewBox 0 0 W H in canvas pixels, content shifted so the box starts at 0,0."""
    x0, y0, x1, y1 = pic.box
    w, h = x1 - x0, y1 - y0
    body = "".join(pic.elems)
    if x0 or y0:
        body = group(body, -x0, -y0)
    return (f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 {num(w)} {num(h)}'"
            f" width='{num(w)}' height='{num(h)}'>{body}</svg>")
