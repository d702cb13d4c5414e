"""The palette: every colour a sprite may use, by name.

Parts take colours by these names (or as "#rrggbb"); nothing outside this module spells a hex value except the
few neutral greys of metal and shadow that have names here too.
"""

INK = "#3b2a24"  # the one outline colour
PAPER = "#fff6e0"
WHITE = "#ffffff"

COLOURS = {
    "ink": INK,
    "paper": PAPER,
    "white": WHITE,
    "cream": "#fbe8c2",
    "tan": "#e0a458",
    "wood": "#b97a3a",
    "board": "#2f6b55",
    "mint": "#a9d3b4",
    "sky": "#bfe6f7",
    "blue": "#4f9ddb",
    "green": "#6cc26b",
    "gold": "#ffc145",
    "red": "#ef6351",
    "pink": "#f59ab5",
    "purple": "#a47bd1",
    "navy": "#55607d",
    "grey": "#c9c2b8",
    "steel": "#8d99a6",
    "silver": "#dfe5ea",
    "orange": "#f28c3c",
    "door": "#d9825b",
    "leaf": "#93cf8e",
    "floor": "#f0cf9a",
    "plank": "#dfb87c",
    "chalk": "#f2f7ee",
}

# Darker partner of a colour: the lip under a button, the shaded side of a box.
SHADE = {
    "green": "#46964b",
    "blue": "#3577b0",
    "gold": "#d9932a",
    "grey": "#9b948a",
    "red": "#c4453a",
    "wood": "#8e5a2a",
    "tan": "#b97a3a",
    "pink": "#d9728f",
    "purple": "#7f5aa8",
    "board": "#22503f",
    "navy": "#3e4760",
    "sky": "#8cc3dc",
    "paper": "#e6d5b0",
    "cream": "#e6cf9f",
    "orange": "#c96a24",
    "mint": "#7fb38d",
}

SKINS = {
    "light": "#ffd9b8",
    "peach": "#f7c59f",
    "tan": "#e3a877",
    "brown": "#c68a5c",
    "deep": "#9a6440",
}

HAIR_COLOURS = {
    "black": "#33262a",
    "navy": "#2b2f45",
    "brown": "#4d3328",
    "chestnut": "#704528",
    "auburn": "#8a4a2a",
    "grey": "#a8a3a0",
}

CHEEK = "#ef6351"
SHADOW_OPACITY = 0.14
HIGHLIGHT_OPACITY = 0.4


def colour(value, what="colour"):
    """A palette name or '#rrggbb' -> hex text. Raises ValueError for anything else."""
    if isinstance(value, str):
        if value in COLOURS:
            return COLOURS[value]
        if value.startswith("#") and len(value) in (7, 9):
            try:
                int(value[1:], 16)
                return value.lower()
            except ValueError:
                pass
    raise ValueError(f"unknown {what} {value!r}; palette names: {', '.join(sorted(COLOURS))}")


def shade(value):
    """The darker partner of a palette colour (by name or hex), or a computed darker tone."""
    for name, hx in COLOURS.items():
        if value in (name, hx) and name in SHADE:
            return SHADE[name]
    hx = colour(value)
    r, g, b = (int(hx[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * 0.75), int(g * 0.75), int(b * 0.75))
