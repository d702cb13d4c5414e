"""People: hair x face x skin x clothes x pose x prop.

Seated people sit at a desk (seat space: desk top at y=0, the floor at y=62, the head at 0,-68); standing people
stand on the floor (stand space: the neck at 0,-2, the head at 0,-30). Every seated sprite has the same box, so a
desk can be swapped for a sleeping or an empty one in place; the same holds for standing sprites of one build.
"""

from . import svg, faces, hair, props
from .furniture import desk_elems, chair_back, table_elems, TABLES
from .palette import COLOURS, INK, WHITE, SKINS, HAIR_COLOURS
from .parts import part, choice, colour, flag, names, text

C = COLOURS
SEAT_BOX = (-80, -134, 80, 72)
STAND_BOX = {"adult": (-112, -96, 112, 138), "child": (-100, -96, 100, 118)}
CHILD = 0.86  # a child's body is the adult one at this size, hung from the same neck

SEATED = ["write", "read", "raise", "sleep", "cheer", "idle", "think", "fast"]
STANDING = ["stand", "point", "wave", "hurry", "hips", "hold", "cheer_up", "dribble", "think_up"]
DEFAULT_FACE = {"sleep": "asleep", "cheer": "laugh", "cheer_up": "laugh", "fast": "focused", "raise": "happy",
                "think": "thinking", "think_up": "thinking", "wave": "happy", "hurry": "worried",
                "hips": "strict", "point": "strict", "dribble": "proud"}


def _hand(x, y, skin, rx=7, ry=6):
    return svg.ellipse(x, y, rx, ry, skin, sw=2.5)


def _zz(x=50, y=-66):
    return [svg.text(x, y, "z", 20, WHITE, outline=INK), svg.text(x + 14, y - 16, "Z", 27, WHITE, outline=INK)]


def _speed(x, y, left=True):
    s = -1 if left else 1
    return [svg.line(f"M{x} {y}h{s * 14}M{x + s * 2} {y + 9}h{s * 18}M{x} {y + 18}h{s * 12}", INK, 2.5)]


# ---------------------------------------------------------------- seated


def _seat_arms(pose, skin, shirt, book_colour, book_label):
    """(arms and hands drawn over the desk, head transform, extras above everything)."""
    head_at = (0, -68, 0)
    out, extra = [], []
    if pose in ("write", "fast"):
        out += [svg.limb("M-25-25Q-40-8-27 1", shirt), svg.limb("M25-25Q40-8 22 0", shirt)]
        out.append(props.notebook() if pose == "write" else svg.group(props.notebook(), 0, 0, rot=-6))
        out.append(_hand(-24, 3, skin))
        if pose == "write":
            out.append(svg.group(props.pencil(-62), 19, -5))
            out.append(_hand(18, 1, skin))
        else:
            out.append(svg.group(props.pencil(-40), 16, -6))
            out.append(_hand(14, 2, skin))
            out += _speed(30, -10, left=False)
            out.append(svg.line("M4 -4l-4-6M12-6l2-7M22-2l6-4", INK, 2))
            extra.append(svg.path("M30-92q-7 10 0 14q7-4 0-14Z", C["sky"], INK, 2))
            head_at = (0, -64, -4)
    elif pose == "read":
        out += [svg.limb("M-25-25Q-42-14-30-8", shirt), svg.limb("M25-25Q42-14 30-8", shirt)]
        out.append(props.open_book(book_colour, book_label))
        out += [_hand(-31, -10, skin, 6.5, 7), _hand(31, -10, skin, 6.5, 7)]
    elif pose == "raise":
        out += [svg.limb("M26-28Q52-40 54-78", shirt), _hand(54, -87, skin, 8, 9),
                svg.limb("M-25-25Q-42 4-8 5", shirt), _hand(-2, 5, skin)]
    elif pose == "sleep":
        out += [svg.limb("M-28-16Q-44 8-4 7", shirt, 12), svg.limb("M28-16Q44 8 4 7", shirt, 12)]
        head_at = (2, -34, 14)
        extra += _zz()
    elif pose == "cheer":
        out += [svg.limb("M-26-28Q-50-40-52-76", shirt), _hand(-52, -85, skin, 8, 9),
                svg.limb("M26-28Q50-40 52-76", shirt), _hand(52, -85, skin, 8, 9),
                svg.line("M-66-96l-6-6M-60-104l-2-8M66-96l6-6M60-104l2-8", INK, 2.5)]
    elif pose == "idle":
        out += [svg.limb("M-25-25Q-40-2-12 4", shirt), svg.limb("M25-25Q40-2 12 4", shirt),
                _hand(-8, 4, skin), _hand(8, 4, skin)]
    elif pose == "think":
        out += [svg.limb("M-25-25Q-40-4-18 4", shirt), _hand(-14, 4, skin),
                props.notebook()]
        extra += [svg.limb("M26-26Q50-6 22-34", shirt), _hand(18, -36, skin, 7, 7),
                  svg.circle(44, -104, 3, WHITE, sw=2), svg.circle(52, -114, 4.5, WHITE, sw=2)]
    return out, head_at, extra


def seated(pose, face, hair_style, hair_colour, skin, clothes, glasses, freckles, scarf, prop,
           book_colour, book_label, desk, table="school"):
    back, front = faces.head(skin, face, hair_style, hair_colour, glasses, freckles, lying=pose == "sleep")
    arms, (hx, hy, hr), extra = _seat_arms(pose, skin, clothes, book_colour, book_label)
    el = [chair_back(table=table)]
    if pose != "sleep":
        el.append(svg.group(back, hx, hy, hr))
    el.append(svg.path("M-30 0Q-32-40 0-42Q32-40 30 0Z", clothes))
    el.append(svg.path("M-13-38L0-24L13-38Z", WHITE, sw=2.5))
    if scarf:
        el.append(svg.path("M0-26L-7-11L0-15L7-11Z", C["red"], sw=2))
    if pose != "sleep":
        el.append(svg.group(front, hx, hy, hr))
    if desk:
        el += desk_elems() if table == "school" else table_elems(table)
    else:
        el.append(svg.shadow(0, 62, 40, 6))
    for p in prop:
        if p in props.DESK_PROPS:
            draw, x, y = props.DESK_PROPS[p]
            el.append(svg.group(draw(), x, y))
    el += arms
    if pose == "sleep":
        el.append(svg.group(back + front, hx, hy, hr))
    el += extra
    return svg.Pic(el, SEAT_BOX)


# ---------------------------------------------------------------- standing


def _stand_arms(pose, skin, shirt):
    """(under: drawn before the torso, over: after it, legs kind, hold point or None, extras)."""
    under, over, extra = [], [], []
    legs, hold = "straight", None
    idle_l = [svg.limb("M-24 10Q-40 30-36 50", shirt, 12)]
    idle_l_hand = [_hand(-36, 54, skin, 8, 8)]
    idle_r = [svg.limb("M24 10Q40 30 36 50", shirt, 12)]
    idle_r_hand = [_hand(36, 54, skin, 8, 8)]
    if pose == "stand":
        under += idle_l + idle_r
        over += idle_l_hand + idle_r_hand
    elif pose == "point":
        under += [svg.limb("M-24 10Q-46 26-62 8", shirt, 12), props.pointer(), _hand(-64, 6, skin, 8, 8),
                  svg.limb("M24 10Q52 32 28 48", shirt, 12)]
    elif pose == "wave":
        under += idle_l + [svg.limb("M24 10Q50 4 54-30", shirt, 12)]
        over += idle_l_hand + [_hand(54, -38, skin, 8, 9),
                               svg.line("M68-52q7 9 0 18M76-60q10 14 0 30", INK, 2.5)]
    elif pose == "hips":
        under += [svg.limb("M-24 10Q-52 32-28 48", shirt, 12), svg.limb("M24 10Q52 32 28 48", shirt, 12)]
    elif pose == "hold":
        under += [svg.limb("M-24 10Q-40 34-14 40", shirt, 12), svg.limb("M24 10Q40 34 14 40", shirt, 12)]
        hold = (0, 34)
        extra += [_hand(-14, 42, skin, 7, 7), _hand(14, 42, skin, 7, 7)]
    elif pose == "cheer_up":
        under += [svg.limb("M-24 10Q-46 0-50-30", shirt, 12), svg.limb("M24 10Q46 0 50-30", shirt, 12)]
        over += [_hand(-50, -38, skin, 8, 9), _hand(50, -38, skin, 8, 9),
                 svg.line("M-64-50l-7-6M-56-60l-3-8M64-50l7-6M56-60l3-8", INK, 2.5)]
    elif pose == "hurry":
        under += [svg.limb("M-24 10Q-38 30-54 28", shirt, 12), svg.limb("M24 10Q44 24 50 4", shirt, 12)]
        over += [_hand(-58, 27, skin, 8, 8), _hand(52, -2, skin, 8, 8)]
        legs = "stride"
        extra += [svg.line("M-70 0h-22M-74 20h-26M-70 40h-18", INK, 3)]
    elif pose == "dribble":
        under += idle_l + [svg.limb("M24 10Q46 34 42 62", shirt, 12)]
        over += idle_l_hand + [_hand(42, 68, skin, 8, 8)]
        extra += [svg.group(props.basketball(16), 46, 98), svg.line("M30 82q-4 6 0 12M62 82q4 6 0 12", INK, 2.5)]
    elif pose == "think_up":
        under += idle_l + [svg.limb("M24 12Q54 40 16 12", shirt, 12)]
        over += idle_l_hand
        extra += [_hand(14, 10, skin, 7, 7), svg.circle(46, -72, 3, WHITE, sw=2), svg.circle(56, -84, 4.5, WHITE, sw=2)]
    return under, over, legs, hold, extra


def _legs(kind, skin, shoes, bottom, bottom_colour):
    el = []
    if kind == "stride":
        lines = [("M-8 84L-24 114", -28, 120), ("M8 84L22 112", 26, 118)]
    else:
        lines = [("M-11 84V118", -14, 124), ("M11 84V118", 14, 124)]
    if bottom == "trousers":
        tl = ["M-12 52L-20 112", "M12 52L20 110"] if kind == "stride" else ["M-12 52V116", "M12 52V116"]
        for d, (_, x, y) in zip(tl, lines):
            el.append(svg.limb(d, bottom_colour, 16))
    else:
        for d, _, _ in lines:
            el.append(svg.limb(d, skin, 10))
    for _, x, y in lines:
        el.append(svg.ellipse(x, y, 12, 6, shoes))
    if bottom == "skirt":
        el.append(svg.path("M-27 48L27 48L33 94L-33 94Z", bottom_colour))
        el.append(svg.highlight("M-20 56L-23 84", 3, 0.3))
    elif bottom == "shorts":
        el.append(svg.path("M-27 48L27 48L31 80L3 80L0 68L-3 80L-31 80Z", bottom_colour))
    elif bottom == "trousers":
        el.append(svg.path("M-27 48L27 48L28 66L-28 66Z", bottom_colour, None, 0))
        el.append(svg.line("M-27 48L27 48", INK, 3))
    return el


def standing(pose, face, hair_style, hair_colour, skin, clothes, glasses, freckles, scarf, prop, bottom,
             bottom_colour, shoes, build, cardigan):
    back, front = faces.head(skin, face, hair_style, hair_colour, glasses, freckles)
    under, over, legs, hold, extra = _stand_arms(pose, skin, clothes)
    body = [svg.shadow(0, 128, 46, 8)]
    body += _legs(legs, skin, shoes, bottom, bottom_colour)
    body += under
    body.append(svg.path("M-28 56Q-32 0 0-2Q32 0 28 56Z", clothes))
    body.append(svg.highlight("M-20 12Q-24 26-23 40", 3, 0.3))
    body.append(svg.path("M-12 0L0 24L12 0Z", WHITE, sw=2.5))
    if cardigan:
        body += [svg.ellipse(0, 34, 2, 2, INK, None), svg.ellipse(0, 45, 2, 2, INK, None)]
    if scarf:
        body.append(svg.path("M0 14L-8 32L0 27L8 32Z", C["red"], sw=2))
    body += over
    if hold is not None:
        for p in prop:
            if p in props.HAND_PROPS:
                body.append(svg.group(props.HAND_PROPS[p](), hold[0], hold[1]))
    body += extra
    k = 1 if build == "adult" else CHILD
    lean = 6 if pose == "hurry" else 0
    el = [svg.group(back, 0, -30)]
    el.append(svg.group(body, 0, -2 * (1 - k), scale=k) if k != 1 else svg.group(body))
    el.append(svg.group(front, 0, -30))
    if lean:
        el = [svg.group(el, 0, 0, rot=lean)]
    return svg.Pic(el, STAND_BOX[build])


@part("person", "people",
      pose=choice(SEATED + STANDING, "write", "what the body does; the seated ones sit at a desk"),
      face=choice(["auto"] + sorted(faces.EXPRESSIONS), "auto", "expression; auto picks one that fits the pose"),
      hair=choice(sorted(hair.STYLES), "short"),
      hair_colour=choice(sorted(HAIR_COLOURS), "black"),
      skin=choice(list(SKINS), "light"),
      clothes=colour("blue", "uniform or top colour"),
      glasses=flag(False),
      freckles=flag(False),
      scarf=flag(True, "the red neck scarf of the uniform"),
      prop=names(props.PROPS, "none", "extra things on the desk or in the free hand"),
      book=colour("green", "colour of the book being read"),
      label=text("语", "the character on that book"),
      desk=flag(True, "seated: draw the desk"),
      table=choice(TABLES, "school", "seated: what the desk is (school desk, canteen or lab table, ...)"),
      bottom=choice(["trousers", "skirt", "shorts"], "trousers", "standing: what is worn below"),
      bottom_colour=colour("navy"),
      shoes=colour("red"),
      build=choice(["child", "adult"], "child", "standing: a child or a grown-up body"),
      cardigan=flag(False, "standing: buttons down the front"))
def person(pose, face, hair, hair_colour, skin, clothes, glasses, freckles, scarf, prop, book, label, desk, table,
           bottom, bottom_colour, shoes, build, cardigan):
    """A person, seated at a desk or standing."""
    if face == "auto":
        face = DEFAULT_FACE.get(pose, "neutral")
    hc, sk = HAIR_COLOURS[hair_colour], SKINS[skin]
    if pose in SEATED:
        return seated(pose, face, hair, hc, sk, clothes, glasses, freckles, scarf, prop, book, label, desk, table)
    return standing(pose, face, hair, hc, sk, clothes, glasses, freckles, scarf, prop, bottom, bottom_colour,
                    shoes, build, cardigan)


@part("head", "people",
      face=choice(sorted(faces.EXPRESSIONS), "neutral"),
      hair=choice(sorted(hair.STYLES), "short"),
      hair_colour=choice(sorted(HAIR_COLOURS), "black"),
      skin=choice(list(SKINS), "light"),
      glasses=flag(False),
      freckles=flag(False))
def head(face, hair, hair_colour, skin, glasses, freckles):
    """A head alone (portraits, the door window, avatars)."""
    back, front = faces.head(SKINS[skin], face, hair, HAIR_COLOURS[hair_colour], glasses, freckles)
    return svg.Pic(back + front, (-64, -64, 64, 42))
