"""Sprites: gathered from content/art, rasterised at twice canvas size, packed into atlas pages per bundle.

The art kit (tools/pack/artkit) composes kit sheets and reads the folder settings; without it plain SVG files and
`_sprites.yaml` are read here. Rasters are cached by the hash of their SVG, finished bundles by the hash of all their
sprites, so a change to one picture redraws one picture and repacks one bundle.
"""

import fnmatch
import hashlib
import io
import json
import math
import os
import re
import subprocess
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from . import atlas
from .errors import PackError
from .yamlio import YMap, load_file

ZOOM = 2
# Pixels around each sprite on a page, filled by extruding its edge: linear filtering reads one pixel past the
# edge at most. (With one, the classroom's 289 px tall seat sprites fit seven rows to a page.)
PAD = 1
PAGE_MAX = 2048
ART_VERSION = "art-2"
SETTINGS_FILE = "_sprites.yaml"
DEFAULT_BORDER = [0, 0, 0, 0]
DEFAULT_PIVOT = [0.5, 0.5]


class Sprite:
    __slots__ = ("name", "bundle", "svg", "border", "pivot", "atlas", "page", "sheet", "file", "line", "size", "pixels",
                 "key")

    def __init__(self, name, bundle, svg, border, pivot, in_atlas, file, line, page=None, sheet=None):
        self.name, self.bundle, self.svg = name, bundle, svg
        self.border = list(border) if border is not None else list(DEFAULT_BORDER)
        self.pivot = list(pivot) if pivot is not None else list(DEFAULT_PIVOT)
        self.atlas = in_atlas is not False
        self.page = page  # sprites of one page group are packed onto pages of their own
        self.sheet = sheet  # pictures too large for a page that are drawn together share one sheet
        if sheet:
            self.atlas = False
        self.file, self.line = file, line
        self.size = None  # canvas pixels, from the viewBox
        self.pixels = None  # raster size
        self.key = None  # raster cache key


# --- gathering -----------------------------------------------------------------------------------------------------

def art_bundles(art_root):
    root = Path(art_root)
    return sorted(p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")) if root.is_dir() else []


def collect(art_root, kit=None):
    """All sprites by name. `kit` is the art kit module, or None for plain SVG files only."""
    root = Path(art_root)
    if not root.is_dir():
        return {}
    if kit is not None:
        try:
            found = kit.collect(root)
        except kit.ArtError as e:
            raise PackError(getattr(e, "file", None), getattr(e, "line", 0), getattr(e, "message", str(e))) from None
        return {name: _from_kit(name, entry) for name, entry in sorted(found.items())}
    return _collect_plain(root)


def _from_kit(name, entry):
    svg = entry.get("svg")
    source = entry.get("source")
    file, line = _source(source)
    if isinstance(svg, Path) or (isinstance(svg, str) and not svg.lstrip().startswith("<")):
        svg = Path(svg).read_bytes()
    elif isinstance(svg, str):
        svg = svg.encode("utf-8")
    return Sprite(name, entry.get("bundle"), svg, entry.get("border"), entry.get("pivot"), entry.get("atlas", True),
                  file, line, entry.get("page"), entry.get("sheet"))


def _source(source):
    if isinstance(source, (tuple, list)) and source:
        return str(source[0]), int(source[1]) if len(source) > 1 and source[1] else 0
    if isinstance(source, dict):
        return str(source.get("file")), int(source.get("line") or 0)
    if isinstance(source, str) and re.search(r":\d+$", source):
        file, line = source.rsplit(":", 1)
        return file, int(line)
    return (str(source) if source else None), 0


def _collect_plain(root):
    sprites = {}
    for bundle in art_bundles(root):
        base = root / bundle
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            folder = Path(folder)
            rules = _folder_settings(folder / SETTINGS_FILE) if SETTINGS_FILE in files else []
            for file in sorted(files):
                if not file.endswith(".svg"):
                    continue
                path = folder / file
                name = path.relative_to(base).as_posix()[:-4]
                own = {}
                for pattern, values in rules:
                    if fnmatch.fnmatchcase(file[:-4], pattern):
                        own.update(values)
                if name in sprites:
                    other = sprites[name]
                    raise PackError(path, 0, f"sprite '{name}' is also in bundle '{other.bundle}' ({other.file})")
                sprites[name] = Sprite(name, bundle, path.read_bytes(), own.get("border"), own.get("pivot"),
                                       own.get("atlas", True), str(path), 0, own.get("page"), own.get("sheet"))
    return sprites


def _folder_settings(path):
    """`_sprites.yaml` maps sprite names of its folder, or patterns like `button_*`, to settings; later ones win."""
    data = load_file(path)
    if data is None:
        return []
    if not isinstance(data, YMap):
        raise PackError(path, 1, "the sprite settings map sprite names (or patterns) to settings")
    rules = []
    for pattern, values in data.items():
        if not isinstance(values, YMap):
            raise PackError(*data.loc(pattern), f"{pattern}: settings are a mapping of border, pivot, atlas, page, sheet")
        for key in values:
            if key not in ("border", "pivot", "atlas", "page", "sheet"):
                raise PackError(*values.loc(key), f"unknown sprite setting '{key}'")
        rules.append((str(pattern), {k: _setting(k, v, values.loc(k)) for k, v in values.items()}))
    return rules


def _setting(key, value, loc):
    numbers = isinstance(value, list) and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value)
    if key == "border" and numbers and len(value) == 4:
        return list(value)
    if key == "pivot" and numbers and len(value) == 2:
        return list(value)
    if key == "atlas" and isinstance(value, bool):
        return value
    if key in ("page", "sheet") and isinstance(value, str) and re.fullmatch(r"[a-z0-9_]+", value):
        return value
    raise PackError(*loc, f"bad sprite setting '{key}': border is [l, b, r, t], pivot [x, y], atlas true or false, "
                          "page a group name, sheet a sheet name")


# --- rasterising ---------------------------------------------------------------------------------------------------

def measure(sprite):
    """Reads the viewBox and fixes the raster size and cache key; a broken SVG stops here with its line."""
    try:
        root = ET.fromstring(sprite.svg)
    except ET.ParseError as e:
        line = e.position[0] if sprite.file and sprite.file.endswith(".svg") else sprite.line
        raise PackError(sprite.file, line, f"sprite '{sprite.name}': broken SVG ({e})") from None
    view = root.get("viewBox")
    numbers = [float(v) for v in re.split(r"[\s,]+", view.strip())] if view and view.strip() else []
    if not root.tag.endswith("svg") or len(numbers) != 4 or numbers[2] <= 0 or numbers[3] <= 0:
        raise PackError(sprite.file, sprite.line or 1, f"sprite '{sprite.name}': the SVG needs a viewBox with a size")
    width, height = numbers[2], numbers[3]
    sprite.size = [_tidy(width), _tidy(height)]
    sprite.pixels = (max(1, math.ceil(width * ZOOM - 1e-6)), max(1, math.ceil(height * ZOOM - 1e-6)))
    digest = hashlib.sha256(sprite.svg)
    digest.update(f"|{sprite.pixels[0]}x{sprite.pixels[1]}".encode())
    sprite.key = digest.hexdigest()[:40]


def _tidy(value):
    return int(value) if float(value).is_integer() else value


def rasterise(sprite, cache_dir):
    """The sprite's PNG path in the cache, made with rsvg-convert when it is not there yet."""
    out = Path(cache_dir) / (sprite.key + ".png")
    if out.is_file():
        return out
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_name(f"{out.name}.{os.getpid()}.{id(sprite)}.tmp")
    width, height = sprite.pixels
    proc = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", str(tmp)],
                          input=sprite.svg, capture_output=True)
    if proc.returncode != 0 or not tmp.is_file():
        tmp.unlink(missing_ok=True)
        text = proc.stderr.decode("utf-8", "replace").strip().splitlines()
        message = text[-1] if text else f"rsvg-convert failed ({proc.returncode})"
        found = re.search(r"line (\d+)", " ".join(text))
        line = int(found.group(1)) if found and sprite.file and sprite.file.endswith(".svg") else sprite.line
        raise PackError(sprite.file, line, f"sprite '{sprite.name}': SVG does not render: {message}")
    os.replace(tmp, out)
    return out


# --- bundles -------------------------------------------------------------------------------------------------------

def bundle_key(sprites):
    parts = [ART_VERSION, str(PAD), str(PAGE_MAX)]
    for s in sorted(sprites, key=lambda s: s.name):
        parts.append(json.dumps([s.name, s.key, s.size, s.border, s.pivot, s.atlas, s.page, s.sheet]))
    return hashlib.sha256("\n".join(parts).encode()).hexdigest()[:40]


def build_bundle(sprites, rasters, out_dir):
    """Writes the bundle's files (pages, loose pictures, atlas.json) into out_dir; returns their names, sorted."""
    from PIL import Image

    out_dir = Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    table = {}
    names = []
    packed = [s for s in sprites if s.atlas]
    for s in packed:
        w, h = s.pixels
        if w + 2 * PAD > PAGE_MAX or h + 2 * PAD > PAGE_MAX:
            raise PackError(s.file, s.line, f"sprite '{s.name}' ({w}x{h} px) is too large for an atlas page; "
                                            "give it atlas: false")
    by_name = {s.name: s for s in sprites}

    def draw(page_name, page):
        image = Image.new("RGBA", page.size, (0, 0, 0, 0))
        for name, (x, y) in sorted(page.places.items()):
            s = by_name[name]
            with Image.open(rasters[name]) as picture:
                picture = picture.convert("RGBA")
                if picture.size != s.pixels:
                    picture = picture.resize(s.pixels)
                paste_extruded(image, picture, x + PAD, y + PAD, PAD)
        _save_png(image, out_dir / page_name)

    pages = [(f"atlas_{index}.png", page) for index, page in enumerate(pack_pages(packed))]
    margins = {}
    for page_name, page in pages:
        for name, (x, y) in page.places.items():
            s = by_name[name]
            with Image.open(rasters[name]) as picture:
                margins[name] = clear_margins(s, picture.getchannel("A") if "A" in picture.getbands() else None)
            table[name] = {"page": page_name, "page_size": list(page.size),
                           "rect": [x + PAD, y + PAD, s.pixels[0], s.pixels[1]],
                           "size": s.size, "border": s.border, "pivot": s.pivot, "margin": margins[name]}
        names.append(page_name)
    with ThreadPoolExecutor(max_workers=max(1, min(len(pages), os.cpu_count() or 1, 8))) as pool:
        for job in [pool.submit(draw, page_name, page) for page_name, page in pages]:
            job.result()
    sheets = {}
    for s in sorted((s for s in sprites if s.sheet), key=lambda s: s.name):
        sheets.setdefault(s.sheet, []).append(s)
    for sheet_name, members in sorted(sheets.items()):
        file = f"sheet_{sheet_name}.png"
        if any(s.name + ".png" == file for s in sprites):
            raise PackError(members[0].file, members[0].line, f"sheet '{sheet_name}' clashes with a sprite's file {file}")
        width = max(s.pixels[0] for s in members) + 2 * PAD
        height = sum(s.pixels[1] + 2 * PAD for s in members)
        image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        y = 0
        for s in members:
            with Image.open(rasters[s.name]) as picture:
                picture = picture.convert("RGBA")
                if picture.size != tuple(s.pixels):
                    picture = picture.resize(s.pixels)
                paste_extruded(image, picture, PAD, y + PAD, PAD)
                margin = clear_margins(s, picture.getchannel("A"))
            table[s.name] = {"page": file, "page_size": [width, height],
                             "rect": [PAD, y + PAD, s.pixels[0], s.pixels[1]],
                             "size": s.size, "border": s.border, "pivot": s.pivot, "margin": margin}
            y += s.pixels[1] + 2 * PAD
        _save_png(image, out_dir / file)
        names.append(file)
    for s in sorted((s for s in sprites if not s.atlas and not s.sheet), key=lambda s: s.name):
        file = s.name + ".png"
        if file in names or file == "atlas.json":
            raise PackError(s.file, s.line, f"sprite '{s.name}' clashes with the bundle's own file {file}")
        with Image.open(rasters[s.name]) as picture:
            (out_dir / file).parent.mkdir(parents=True, exist_ok=True)
            _save_png(picture.convert("RGBA"), out_dir / file)
        table[s.name] = {"file": file, "size": s.size, "border": s.border, "pivot": s.pivot}
        names.append(file)
    text = json.dumps({k: table[k] for k in sorted(table)}, ensure_ascii=False, separators=(",", ":"))
    (out_dir / "atlas.json").write_text(text, encoding="utf-8")
    names.append("atlas.json")
    return sorted(names)


def pack_pages(packed):
    """Atlas pages for the sprites: each page group on pages of its own (groups by name), then the rest."""
    groups = {}
    for s in packed:
        groups.setdefault(s.page or "", []).append(s)
    pages = []
    for group in sorted(groups, key=lambda g: (g == "", g)):
        items = sorted(((s.name, s.pixels[0] + 2 * PAD, s.pixels[1] + 2 * PAD) for s in groups[group]),
                       key=lambda t: (-t[2], -t[1], t[0]))
        pages.extend(atlas.pack(items, PAGE_MAX))
    return pages


def clear_margins(sprite, alpha):
    """The clear edges of a sprite, [left, bottom, right, top] in canvas pixels, rounded down: nothing is drawn there."""
    if alpha is None:
        return [0, 0, 0, 0]
    if alpha.size != tuple(sprite.pixels):
        alpha = alpha.resize(sprite.pixels)
    box = alpha.getbbox()
    w, h = sprite.pixels
    if box is None:  # nothing drawn at all
        return [_tidy(v) for v in (sprite.size[0], sprite.size[1], 0, 0)]
    kx, ky = sprite.size[0] / w, sprite.size[1] / h
    # One pixel to spare: filtering reaches half a pixel past the last coloured one.
    left, top, right, bottom = max(0, box[0] - 1), max(0, box[1] - 1), min(w, box[2] + 1), min(h, box[3] + 1)
    return [_tidy(math.floor(v * 100) / 100) for v in (left * kx, (h - bottom) * ky, (w - right) * kx, top * ky)]


def paste_extruded(page, picture, x, y, pad):
    """Pastes the picture and repeats its outermost pixels into the padding, so filtering never pulls in a neighbour."""
    w, h = picture.size
    page.paste(picture, (x, y))
    page.paste(picture.crop((0, 0, w, 1)).resize((w, pad)), (x, y - pad))
    page.paste(picture.crop((0, h - 1, w, h)).resize((w, pad)), (x, y + h))
    page.paste(picture.crop((0, 0, 1, h)).resize((pad, h)), (x - pad, y))
    page.paste(picture.crop((w - 1, 0, w, h)).resize((pad, h)), (x + w, y))
    for cx, cy, px, py in ((0, 0, x - pad, y - pad), (w - 1, 0, x + w, y - pad),
                           (0, h - 1, x - pad, y + h), (w - 1, h - 1, x + w, y + h)):
        page.paste(picture.crop((cx, cy, cx + 1, cy + 1)).resize((pad, pad)), (px, py))


def _save_png(image, path):
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", compress_level=6)
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(buffer.getvalue())
    os.replace(tmp, path)
