"""The game's icon: the happy pupil's head on a chalkboard tile, as PNGs in the hicolor layout.

    icon.py --art content/art --out DIR [--sizes 32 48 64 128 256]

writes DIR/NxN/apps/chalkdays.png for each size.
"""

import argparse
import io
import pathlib
import subprocess
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "pack"))
import artkit  # noqa: E402
from artkit import palette  # noqa: E402

HEAD = "heads/happy"
MASTER = 512


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def master(art):
    """The icon at 512 px: the tile with its wooden frame, a chalk line and the head."""
    sprites = artkit.collect(art)
    if HEAD not in sprites:
        sys.exit(f"icon.py: no sprite {HEAD} under {art}")
    png = subprocess.run(["rsvg-convert", "-w", str(MASTER * 17 // 20), "-f", "png"],
                         input=sprites[HEAD]["svg"].encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    head = Image.open(io.BytesIO(png)).convert("RGBA")
    colours = palette.COLOURS
    tile = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    draw = ImageDraw.Draw(tile)
    margin, radius = MASTER // 32, MASTER // 6
    box = (margin, margin, MASTER - margin, MASTER - margin)
    draw.rounded_rectangle(box, radius, fill=hex_colour(colours["wood"]), outline=hex_colour(colours["ink"]),
                           width=MASTER // 48)
    inner = MASTER // 11
    draw.rounded_rectangle((inner, inner, MASTER - inner, MASTER - inner), radius * 2 // 3,
                           fill=hex_colour(colours["board"]))
    chalk = hex_colour(colours["chalk"])
    draw.line((MASTER * 0.22, MASTER * 0.84, MASTER * 0.78, MASTER * 0.84), fill=chalk, width=MASTER // 40)
    tile.alpha_composite(head, ((MASTER - head.width) // 2, int(MASTER * 0.45 - head.height / 2)))
    return tile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--art", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--sizes", nargs="+", type=int, default=[32, 48, 64, 128, 256])
    args = parser.parse_args()
    big = master(args.art)
    for size in args.sizes:
        folder = args.out / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        big.resize((size, size), Image.LANCZOS).save(folder / "chalkdays.png", optimize=True)


if __name__ == "__main__":
    main()
