#!/usr/bin/python3
"""Pictures of the riddle levels, to look at and to play from.

    riddle_preview.py [--content content] [--out build/riddles] [--only 1003] [--zoom 1]

For each level writes NNNN.png (the picture as the player sees it), NNNN_targets.png (the same with each step's
target drawn and numbered) and NNNN.txt (title and steps, in both languages), and contact.png with every picture.
Look at the plain picture and read the questions first; open the targets only after answering.
"""

import argparse
import io
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import artkit  # noqa: E402
from packer import riddles  # noqa: E402
from packer.errors import PackError  # noqa: E402


def render(svg_text, zoom):
    from PIL import Image
    png = subprocess.run(["rsvg-convert", "-z", str(zoom), "-f", "png"], input=svg_text.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def with_targets(level):
    marks = []
    for step in level.steps:
        x0, y0, x1, y1 = step["box"]
        marks.append(f"<rect x='{x0:.1f}' y='{y0:.1f}' width='{x1 - x0:.1f}' height='{y1 - y0:.1f}' fill='#ef6351'"
                     f" fill-opacity='.18' stroke='#ef6351' stroke-width='3' stroke-dasharray='8 5'/>")
        marks.append(f"<circle cx='{x0 + 12:.1f}' cy='{y0 + 12:.1f}' r='12' fill='#ef6351' stroke='#3b2a24'"
                     f" stroke-width='2'/><text x='{x0 + 12:.1f}' y='{y0 + 18:.1f}' font-size='17' font-weight='700'"
                     f" text-anchor='middle' fill='#fff' font-family='Noto Sans CJK SC'>{step['index']}</text>")
    return level.svg.replace("</svg>", "".join(marks) + "</svg>")


def describe(level):
    title = level.texts[0]
    lines = [f"{level.id}  {title[1]}  /  {title[2]}   enter {level.row['PayHpFristEnter']}, "
             f"fail {level.row['ExposeFailReleaseHp']}, gift {level.row['Awards'] or '-'}, "
             f"obsolete {level.row['isObsolete']}"]
    for step in level.steps:
        t = step["texts"]
        lines.append(f"\n{step['index']}. {t['question'][0]}\n   {t['question'][1]}")
        lines.append(f"   hint: {t['hint'][0]} / {t['hint'][1]}")
        lines.append(f"   answer: {t['answer'][0]} / {t['answer'][1]}")
    return "\n".join(lines) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--content", type=Path, default=HERE.parents[1] / "content")
    ap.add_argument("--out", type=Path, default=Path("build/riddles"))
    ap.add_argument("--only", help="one level id")
    ap.add_argument("--zoom", type=float, default=1)
    ap.add_argument("--questions", action="store_true", help="print the questions only (no hints or answers)")
    a = ap.parse_args(argv)
    a.out.mkdir(parents=True, exist_ok=True)
    levels = []
    for path in riddles.level_files(a.content / "riddles"):
        if a.only and path.stem != a.only:
            continue
        try:
            levels.append(riddles.read_level(path, artkit))
        except PackError as e:
            print(e, file=sys.stderr)
            return 1
    for lv in levels:
        if a.questions:
            print(lv.id, lv.texts[0][2], *(f"\n  {s['index']}. {s['texts']['question'][1]}" for s in lv.steps))
            continue
        render(lv.svg, a.zoom).save(a.out / f"{lv.id}.png")
        render(with_targets(lv), a.zoom).save(a.out / f"{lv.id}_targets.png")
        (a.out / f"{lv.id}.txt").write_text(describe(lv), encoding="utf-8")
    if levels and not a.questions and not a.only:
        from PIL import Image
        cols = 3
        tw, th = 400, 240
        sheet = Image.new("RGBA", (cols * (tw + 10) + 10, ((len(levels) + cols - 1) // cols) * (th + 10) + 10),
                          (255, 246, 224, 255))
        for i, lv in enumerate(levels):
            im = Image.open(a.out / f"{lv.id}.png").resize((tw, th))
            sheet.alpha_composite(im, (10 + (i % cols) * (tw + 10), 10 + (i // cols) * (th + 10)))
        sheet.save(a.out / "contact.png")
    print(f"{len(levels)} levels in {a.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
