"""Small things people hold or keep on their desk, each drawn around its own centre."""

from . import svg
from .palette import COLOURS, INK, PAPER, WHITE

C = COLOURS


def pencil(rot=-60):
    body = [svg.rect(-14, -4, 24, 8, C["gold"], 1.5, sw=2.5),
            svg.rect(-19, -4, 6, 8, C["pink"], 2, sw=2.5),
            svg.path("M10-4L18 0L10 4Z", C["cream"], sw=2.5),
            svg.path("M15.5-1.2L18 0L15.5 1.2Z", INK, None)]
    return svg.group(body, rot=rot)


def notebook():
    """The open exercise book lying on the desk."""
    return (svg.path("M-24 0Q-12-4 0 0Q12-4 24 0L27 14Q12 10 0 14Q-12 10-27 14Z", WHITE, sw=2.5)
            + svg.line("M0 0V14", INK, 1.5)
            + svg.line("M-18 5L-6 5M-19 9L-7 9M6 5L18 5", C["sky"], 1.5))


def open_book(colour="green", label="语"):
    """A book held open in front of the reader, cover towards us."""
    return (svg.path("M-30-33L0-27L30-33L30 3L0 9L-30 3Z", C.get(colour, colour))
            + svg.line("M0-27V9", INK, 2)
            + svg.highlight("M-25-27L-8-24", 2.5, 0.4)
            + (svg.text(15, -6, label, 15, WHITE, outline=None) if label else ""))


def book(colour="green", label="语"):
    """A closed book standing up, front cover."""
    fill = C.get(colour, colour)
    return (svg.rect(-16, -21, 32, 42, fill, 4)
            + svg.line("M-10-21V21", INK, 2)
            + svg.rect(-5, -13, 16, 12, PAPER, 2, sw=2)
            + (svg.text(3, -3.5, label, 10, INK, outline=None) if label else ""))


def flat_book(colour="red"):
    """One book lying flat, spine towards us: a layer of a stack."""
    return svg.rect(-15, -5, 30, 10, C[colour], 2, sw=2.5) + svg.rect(-9, -2.2, 22.5, 4.4, PAPER, 0, None)


def book_stack(colours=("red", "blue", "gold")):
    out = ""
    for i, c in enumerate(colours):
        x, y = (0, 3, 0)[i % 3], 10 - 9 * i
        out += svg.group(svg.rect(-15, -9, 30, 10, C[c], 2, sw=2.5) + svg.rect(-9, -6.2, 22.5, 4.4, PAPER, 0, None),
                         x, y)
    return out


def pointer(x0=-64, y0=6, x1=-104, y1=-48):
    return svg.line(f"M{x0} {y0}L{x1} {y1}", INK, 9) + svg.line(f"M{x0} {y0}L{x1} {y1}", C["tan"], 3)


def basketball(r=16):
    k = r / 16
    return (svg.circle(0, 0, r, C["orange"])
            + svg.line(f"M{-r} 0H{r}M0 {-r}V{r}", INK, 2)
            + svg.line(f"M{-11 * k} {-11 * k}Q{-4 * k} 0 {-11 * k} {11 * k}M{11 * k} {-11 * k}Q{4 * k} 0 {11 * k} {11 * k}",
                       INK, 2)
            + svg.highlight(f"M{-9 * k} {-9 * k}q3-3 6-4", 2.5, 0.5))


def snack():
    """The forbidden spicy-strip packet."""
    return svg.path("M-12-14l4 3l4-3l4 3l4-3l4 3l4-3v26h-24Z", C["red"], sw=2.5) + svg.ellipse(0, 1, 6, 5, C["gold"], None)


def pencil_case(colour="purple"):
    return svg.group(svg.rect(-26, -9, 52, 18, C[colour], 9, sw=3)
                     + svg.line("M-18-1H18", INK, 2)
                     + svg.highlight("M-18-5H4", 2.5, 0.45), rot=-20)


def paper_plane():
    return svg.path("M-18 4L20-10L-2 10Z", WHITE, sw=2.5) + svg.line("M20-10L-6 6L-4 14", INK, 2)


def apple():
    return (svg.path("M0-8Q-14-16-16 0Q-14 16 0 14Q14 16 16 0Q14-16 0-8Z", C["red"], sw=2.5)
            + svg.line("M0-8Q1-14 4-17", INK, 2.5)
            + svg.path("M3-12Q10-18 14-12Q8-8 3-12Z", C["green"], sw=2)
            + svg.highlight("M-9-5q2-3 5-3", 2.5, 0.5))


def bowl():
    """An empty rice bowl, held out for more."""
    return (svg.path("M-16-6Q-16 12 0 12Q16 12 16-6Z", WHITE, sw=2.5) + svg.ellipse(0, -6, 16, 4, C["cream"], sw=2)
            + svg.line("M-10 2H10", C["blue"], 2))


def flower():
    out = svg.line("M0 14V-4", C["board"], 2.5)
    for dx, dy in ((-6, -8), (6, -8), (0, -14), (-4, -2), (4, -2)):
        out += svg.circle(dx, dy - 2, 5, C["pink"], sw=1.8)
    return out + svg.circle(0, -7, 3.5, C["gold"], sw=1.5)


def bone():
    """A dinosaur bone, held across the body."""
    ends = "".join(svg.circle(x, y, 10, C["cream"], sw=2.5) for x, y in ((-40, -8), (-40, 8), (40, -8), (40, 8)))
    return ends + svg.rect(-40, -8, 80, 16, C["cream"], 5, sw=2.5) + svg.rect(-38, -6, 76, 12, C["cream"], 4, None)


def carrot():
    return (svg.path("M-6-10L6-10L0 20Z", C["orange"], sw=2.5) + svg.line("M0-10l-6-10M0-10v-12M0-10l6-10", C["green"], 3.5)
            + svg.line("M-3 0h4M-1 8h3", INK, 1.5))


def cup():
    """A paper cup of lemonade."""
    return svg.path("M-9-12H9L7 12H-7Z", WHITE, sw=2.5) + svg.path("M-8-6H8L7 10H-7Z", C["gold"], None)


def nozzle():
    """The end of a hose, held out, with nothing coming out of it."""
    return svg.rect(-6, -4, 26, 8, C["green"], 3, sw=2.5) + svg.rect(20, -6, 10, 12, C["steel"], 2, sw=2.5)


def chalk():
    return svg.rect(-9, -3, 18, 6, C["chalk"], 2, sw=2)


# Things a seated person may keep on the desk: prop -> (draw, x, y) in seat space.
DESK_PROPS = {
    "book_stack": (lambda: book_stack(), -44, 1),
    "books_tall": (lambda: book_stack(("green", "red", "blue")) + svg.group(book_stack(("gold",)), 0, -9), -44, 1),
    "pencil_case": (lambda: pencil_case(), 40, 8),
    "snack": (lambda: svg.group(snack(), rot=24), 44, 4),
    "apple": (lambda: apple(), 44, 2),
    "paper_plane": (lambda: paper_plane(), 42, 4),
    "basketball": (lambda: basketball(15), 48, -2),
    "book": (lambda: svg.group(book("blue", "数"), scale=0.7), -44, -6),
}

# Things a standing person holds in the free hand, drawn at the pose's hold point.
HAND_PROPS = {
    "book": lambda: book("green", "语"),
    "book_stack": lambda: book_stack(),
    "basketball": lambda: basketball(18),
    "apple": lambda: apple(),
    "paper_plane": lambda: paper_plane(),
    "snack": lambda: snack(),
    "chalk": lambda: chalk(),
    "bowl": lambda: bowl(),
    "flower": lambda: flower(),
    "bone": lambda: bone(),
    "carrot": lambda: carrot(),
    "cup": lambda: cup(),
    "nozzle": lambda: nozzle(),
}

PROPS = sorted(set(DESK_PROPS) | set(HAND_PROPS) | {"none"})


def _prop_pic(name):
    from .svg import Pic
    draw = {"pencil": lambda: pencil(-45), "notebook": notebook, "open_book": lambda: svg.group(open_book(), 0, 12, scale=0.85), "book": book,
            "book_stack": book_stack, "pointer": lambda: pointer(18, 18, -18, -18), "basketball": basketball,
            "snack": snack, "pencil_case": pencil_case, "paper_plane": paper_plane, "apple": apple, "chalk": chalk}
    if name.startswith("flat_book_"):
        # A single layer, boxed tightly so that a stack of them can be built one book at a time.
        return Pic([flat_book(name[len("flat_book_"):])], (-17, -7, 17, 7))
    return Pic([draw[name]()], (-30, -30, 30, 30))


STANDALONE = ["pencil", "notebook", "open_book", "book", "book_stack", "pointer", "basketball", "snack",
              "pencil_case", "paper_plane", "apple", "chalk", "flat_book_red", "flat_book_blue", "flat_book_gold"]


def _register():
    from .parts import part, choice

    @part("prop", "props", thing=choice(STANDALONE, "pencil"))
    def prop(thing):
        """One prop on its own, in a 60 x 60 box (a flat book in a box of its own size)."""
        return _prop_pic(thing)


_register()
