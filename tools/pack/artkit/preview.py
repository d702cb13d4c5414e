"""Contact sheets of the art kit's sprites, to look at.

    python3 tools/pack/artkit/preview.py [-o sheet.png] [--zoom 2] [--only 'people/*'] [--art content/art]
    python3 tools/pack/artkit/preview.py --scene classroom -o room.png

Each sprite is rasterised with rsvg-convert at the zoom (1 = canvas size, 2 = what the packer makes) and laid out
on a grid with its name under it. --scene lays sprites out as a classroom screen, at canvas size times the zoom.
"""

import argparse
import fnmatch
import io
import pathlib
import re
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

if __package__ in (None, ""):
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
    import artkit  # noqa: E402
else:
    from .. import artkit  # type: ignore  # noqa: E402

FONT_PATHS = ["/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]
BACK = (255, 246, 224, 255)


def render(svg_text, zoom):
    """PNG image of one SVG at a zoom, through rsvg-convert."""
    png = subprocess.run(["rsvg-convert", "-z", str(zoom), "-f", "png"], input=svg_text.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def _font(size):
    for p in FONT_PATHS:
        if pathlib.Path(p).exists():
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def contact_sheet(sprites, zoom=1, width=1800, pad=10):
    """One image with every sprite and its name, rows packed left to right."""
    font = _font(12)
    tiles = [(name, render(s["svg"], zoom)) for name, s in sprites.items()]
    x = y = pad
    row_h = 0
    places = []
    for name, im in tiles:
        w = max(im.width, 90)
        h = im.height + 18
        if x + w > width - pad and x > pad:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((x, y, name, im))
        x += w + pad
        row_h = max(row_h, h)
    sheet = Image.new("RGBA", (width, y + row_h + pad), BACK)
    draw = ImageDraw.Draw(sheet)
    for x, y, name, im in places:
        draw.rectangle([x - 1, y - 1, x + im.width, y + im.height], outline=(230, 214, 176, 255))
        sheet.alpha_composite(im, (x, y))
        draw.text((x, y + im.height + 2), name, fill=(59, 42, 36, 255), font=font)
    return sheet


def _size(svg_text):
    m = re.search(r"viewBox='0 0 ([\d.]+) ([\d.]+)'", svg_text)
    return float(m.group(1)), float(m.group(2))


def _place(sprites, name, cx, cy, scale=1.0, anchor="center"):
    """A sprite as a nested <svg> with its centre (or its top-left) at cx, cy, in canvas pixels (y down)."""
    s = sprites[name]["svg"]
    w, h = _size(s)
    w, h = w * scale, h * scale
    x, y = (cx - w / 2, cy - h / 2) if anchor == "center" else (cx, cy)
    inner = re.sub(r"^<svg xmlns='http://www.w3.org/2000/svg'", "<svg", s)
    inner = inner.replace("<svg ", f"<svg x='{x:.1f}' y='{y:.1f}' ", 1)
    inner = re.sub(r"width='[\d.]+' height='[\d.]+'", f"width='{w:.1f}' height='{h:.1f}'", inner, count=1)
    return inner


def _made(part_name, **params):
    """A sprite made on the spot from a part, for scene pieces that are nine-sliced in the game."""
    from artkit import svg
    return {"svg": svg.document(artkit.PARTS[part_name].build(params))}


def classroom_scene(sprites):
    """The classroom screen as its sprites would build it, for comparing with the look pictures."""
    sprites = dict(sprites)
    sprites["_panel"] = _made("panel", kind="wood", width=278, height=640)
    sprites["_title"] = _made("panel", kind="title", width=256, height=44)
    sprites["_pill"] = _made("pill", width=190, height=40)
    sprites["_pill2"] = _made("pill", width=200, height=40)
    sprites["_row"] = _made("row", width=258, height=114)
    sprites["_btn"] = _made("button", colour="green", width=156, height=44)
    sprites["_btn2"] = _made("button", colour="grey", width=156, height=44)
    sprites["_blue"] = _made("button", colour="blue", width=124, height=60)
    sprites["_gold"] = _made("button", colour="gold", width=124, height=60)
    sprites["_bubble"] = _made("bubble", width=136, height=52)
    parts = []
    P = lambda *a, **k: parts.append(_place(sprites, *a, **k))  # noqa: E731
    P("setting/classroom", 0, 0, anchor="tl")
    P("setting/window", 148, 100)
    P("setting/blackboard", 440, 100)
    P("setting/clock", 700, 92)
    P("furniture/plant", 790, 128)
    students = sorted(n for n in sprites if re.fullmatch(r"students/s\d+", n))
    k = 0
    for r in range(4):
        for c in range(9):
            name = students[k % len(students)] if students else "furniture/desk"
            if r == 3 and c >= 5:
                name = "students/empty"
            elif (r * 9 + c) % 7 == 5:
                name += "_sleep"
            elif (r * 9 + c) % 5 == 2:
                name += "_fast"
            P(name, 105 + c * 85, 236 + r * 100, scale=0.7 / 0.7)
            k += 1
    P("_bubble", 250, 250, anchor="tl")
    P("_panel", 858, 0, anchor="tl")
    P("_title", 869, 10, anchor="tl")
    for i, ic in enumerate(["Time", "PreparePoint", "LearnPoint", "Arrow"]):
        y = 62 + i * 122
        P("_row", 869, y, anchor="tl")
        P("widgets/slot", 880, y + 10, anchor="tl")
        P("icons/" + ic, 916, y + 46, scale=1.4)
        P("_btn2" if i == 2 else "_btn", 960, y + 58, anchor="tl")
        P("icons/LearnPoint", 988, y + 80, scale=0.7)
    P("_blue", 868, 560, anchor="tl")
    P("_gold", 1002, 560, anchor="tl")
    P("widgets/dot", 986, 562)
    for i, (ic, w) in enumerate([("LearnPoint", 190), ("StarPoint", 120), ("HeartPoint", 130)]):
        x = [14, 220, 350][i]
        P("_pill", x, 10, anchor="tl")
        P("icons/" + ic, x + 20, 30)
    P("_pill2", 640, 10, anchor="tl")
    body = "".join(parts)
    return f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1136 640' width='1136' height='640'>{body}</svg>"


def parts_markdown():
    """The part list with parameters and defaults, as Markdown tables grouped by family."""
    out = []
    fams = {}
    for p in artkit.PARTS.values():
        fams.setdefault(p.family, []).append(p)
    for fam, ps in fams.items():
        out.append(f"### {fam}\n")
        for p in ps:
            out.append(f"**`{p.name}`**: {p.doc}\n")
            out.append("| parameter | takes | default | |\n|---|---|---|---|")
            for k, prm in p.params.items():
                d = prm.default
                d = "" if d is None else (str(d).lower() if isinstance(d, bool) else str(d))
                out.append(f"| `{k}` | {prm.describe()} | {d} | {prm.doc} |")
            out.append("")
    return "\n".join(out)


def popup_scene(sprites):
    """A welcome-back pop-up over the classroom, for comparing with the look pictures."""
    sprites = dict(sprites)
    sprites["_frame"] = _made("frame", width=580, height=420)
    sprites["_ribbon"] = _made("ribbon", width=430, height=72)
    sprites["_blue"] = _made("button", colour="blue", width=200, height=64)
    sprites["_green"] = _made("button", colour="green", width=248, height=64)
    sprites["_box"] = _made("slot", size=90, colour="cream")
    parts = [classroom_scene(sprites).replace("<svg xmlns='http://www.w3.org/2000/svg'", "<svg", 1),
             "<rect width='1136' height='640' fill='#3b2a24' opacity='.45'/>"]
    P = lambda *a, **k: parts.append(_place(sprites, *a, **k))  # noqa: E731
    P("_frame", 278, 112, anchor="tl")
    P("_ribbon", 353, 74, anchor="tl")
    P("widgets/close", 845, 122, scale=1.0)
    P("people/teacher_pointer", 420, 290)
    P("_box", 520, 264, anchor="tl")
    P("icons/LearnPoint", 570, 308, scale=1.8)
    P("_blue", 330, 424, anchor="tl")
    P("_green", 558, 424, anchor="tl")
    P("icons/play", 592, 455, scale=1.1)
    body = "".join(parts)
    return f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1136 640' width='1136' height='640'>{body}</svg>"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = pathlib.Path(__file__).resolve()
    ap.add_argument("--art", type=pathlib.Path, default=here.parents[3] / "content" / "art")
    ap.add_argument("--only", default="*", help="glob on sprite names, e.g. 'people/*'")
    ap.add_argument("--zoom", type=float, default=1)
    ap.add_argument("--width", type=int, default=1800)
    ap.add_argument("--scene", choices=["classroom", "popup"])
    ap.add_argument("--parts", action="store_true", help="print the parts and their parameters as Markdown")
    ap.add_argument("-o", "--out", type=pathlib.Path, default=pathlib.Path("build/art-preview.png"))
    a = ap.parse_args(argv)
    if a.parts:
        print(parts_markdown())
        return 0
    try:
        sprites = artkit.collect(a.art)
    except artkit.ArtError as e:
        print(e, file=sys.stderr)
        return 1
    a.out.parent.mkdir(parents=True, exist_ok=True)
    if a.scene:
        scene = classroom_scene if a.scene == "classroom" else popup_scene
        render(scene(sprites), a.zoom).save(a.out)
    else:
        chosen = {n: s for n, s in sprites.items() if fnmatch.fnmatchcase(n, a.only)}
        contact_sheet(chosen, a.zoom, a.width).save(a.out)
    print(a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
