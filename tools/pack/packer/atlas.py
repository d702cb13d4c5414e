"""Rectangle packing for atlas pages: skyline, bottom-left, deterministic for a given input order.

Each page is the smallest power-of-two size (wider rather than taller) that holds everything left, up to the maximum;
what does not fit on a full page goes on to the next one.
"""


class Page:
    __slots__ = ("size", "places")

    def __init__(self, size, places):
        self.size = size
        self.places = places  # name -> (x, y), top-left origin


def _skyline(items, width, height, stop_on_miss):
    """Places items (name, w, h) in order; returns (places, left over)."""
    line = [(0, 0, width)]  # segments (x, y, w) along the top edge of what is placed
    places, rest = {}, []
    for name, w, h in items:
        best = None
        for i, (x, _, _) in enumerate(line):
            if x + w > width:
                break
            top, span, j = 0, 0, i
            while span < w:
                top = max(top, line[j][1])
                span += line[j][2]
                j += 1
            if top + h > height:
                continue
            if best is None or (top + h, x) < (best[0] + h, best[1]):
                best = (top, x, i)
        if best is None:
            if stop_on_miss:
                return None, None
            rest.append((name, w, h))
            continue
        top, x, i = best
        places[name] = (x, top)
        line = _raise(line, x, w, top + h)
    return places, rest


def _raise(line, x, w, y):
    out = []
    end = x + w
    for sx, sy, sw in line:
        s_end = sx + sw
        if s_end <= x or sx >= end:
            out.append((sx, sy, sw))
            continue
        if sx < x:
            out.append((sx, sy, x - sx))
        if not out or out[-1][0] != x or out[-1][1] != y:
            out.append((x, y, w))
        if s_end > end:
            out.append((end, sy, s_end - end))
    merged = []
    for seg in out:
        if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
            merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
        else:
            merged.append(seg)
    return merged


def _sizes(limit):
    sides = []
    side = 32
    while side <= limit:
        sides.append(side)
        side *= 2
    return sorted(((w, h) for w in sides for h in sides if max(w, h) <= 2 * min(w, h)),
                  key=lambda s: (s[0] * s[1], -s[0]))


def pack(items, limit):
    """items: (name, w, h) with padding included, in the order to place them. Returns the pages."""
    pages = []
    left = list(items)
    while left:
        area = sum(w * h for _, w, h in left)
        for size in _sizes(limit):
            if size[0] * size[1] < area:
                continue
            places, _ = _skyline(left, size[0], size[1], True)
            if places is not None:
                pages.append(Page(size, places))
                left = []
                break
        else:
            places, rest = _skyline(left, limit, limit, False)
            if not places:
                raise ValueError("an item larger than a page")
            pages.append(Page((limit, limit), places))
            left = rest
    return pages
