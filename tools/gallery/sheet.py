"""Contact sheets for the screen gallery: one PNG per language, a row per template and a column per window shape,
each picture a labelled thumbnail. Thumbnails of a template with findings get a red frame.

Usage: python3 sheet.py OUT/gallery.json   (writes OUT/sheet-<language>.png)
"""

import json
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

THUMB_HEIGHT = 200
GAP = 16
LABEL = 18
BACKGROUND = (58, 42, 36)
INK = (251, 232, 194)
ALERT = (230, 60, 50)


def main(manifest_path):
    manifest_path = Path(manifest_path)
    manifest = json.loads(manifest_path.read_text(encoding="utf-8"))
    out = manifest_path.parent
    shapes = manifest["shapes"]
    font = ImageFont.load_default()
    for language, pictures in manifest["languages"].items():
        templates = list(dict.fromkeys(p["template"] for p in pictures))
        if not templates:
            continue
        by_key = {(p["template"], p["shape"]): p for p in pictures}
        widths = []
        for shape in shapes:
            w, h = (int(v) for v in shape.split("x"))
            widths.append(round(THUMB_HEIGHT * w / h))
        sheet_w = GAP + sum(w + GAP for w in widths)
        row_h = LABEL + THUMB_HEIGHT + GAP
        sheet_h = GAP + LABEL + row_h * len(templates)
        sheet = Image.new("RGB", (sheet_w, sheet_h), BACKGROUND)
        draw = ImageDraw.Draw(sheet)
        draw.text((GAP, GAP // 2), f"Chalk Days screens - {language}", fill=INK, font=font)
        y = GAP + LABEL
        for template in templates:
            x = GAP
            for shape, width in zip(shapes, widths):
                picture = by_key.get((template, shape))
                label = f"{template}  {shape}"
                if picture and picture["findings"]:
                    label += f"  ({picture['findings']} finding(s))"
                draw.text((x, y + 2), label, fill=ALERT if picture and picture["findings"] else INK, font=font)
                box = (x, y + LABEL, x + width, y + LABEL + THUMB_HEIGHT)
                if picture and (out / picture["file"]).is_file():
                    with Image.open(out / picture["file"]) as full:
                        thumb = full.convert("RGB").resize((width, THUMB_HEIGHT), Image.LANCZOS)
                    sheet.paste(thumb, box[:2])
                else:
                    draw.line([box[:2], box[2:]], fill=ALERT, width=3)
                if picture and picture["findings"]:
                    draw.rectangle([box[0] - 2, box[1] - 2, box[2] + 1, box[3] + 1], outline=ALERT, width=3)
                x += width + GAP
            y += row_h
        sheet.save(out / f"sheet-{language}.png", optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
