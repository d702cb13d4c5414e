"""The art kit: sprites composed as SVG text from parametrised parts.

    collect(art_root) -> {name: {"svg", "bundle", "border", "pivot", "atlas", "page", "sheet", "source"}}

reads every sprite under art_root/<bundle>/: plain .svg files and the entries of kit sheets (*.yaml other than
_sprites.yaml), with the settings of each folder's _sprites.yaml. Faults raise ArtError(file, line, message).
"""

import fnmatch
import pathlib
import xml.etree.ElementTree as ET

from .errors import ArtError
from . import parts, people, furniture, icons, widgets, scenery  # noqa: F401  (registers the parts)
from . import sheet
from .yamlines import LineMap, load

__all__ = ["collect", "ArtError", "PARTS"]
PARTS = parts.PARTS
SETTINGS_FILE = "_sprites.yaml"


def _check_svg(path, text):
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise ArtError(path, e.position[0], f"not valid SVG: {e}") from None
    if root.tag not in ("svg", "{http://www.w3.org/2000/svg}svg"):
        raise ArtError(path, 1, "the root element is not <svg>")
    vb = (root.get("viewBox") or "").replace(",", " ").split()
    try:
        ok = len(vb) == 4 and float(vb[2]) > 0 and float(vb[3]) > 0
    except ValueError:
        ok = False
    if not ok:
        raise ArtError(path, 1, "an SVG sprite needs a viewBox with its size in canvas pixels")


def _folder_settings(folder):
    """Patterns of a folder's _sprites.yaml: a list of (pattern, settings, line)."""
    path = folder / SETTINGS_FILE
    if not path.is_file():
        return []
    data = load(path)
    if not isinstance(data, LineMap):
        raise ArtError(path, 1, "_sprites.yaml maps sprite names (or patterns like 'button_*') to settings")
    out = []
    for pattern, entry in data.items():
        line = data.line_of(pattern)
        if not isinstance(entry, LineMap):
            raise ArtError(path, line, f"{pattern}: settings must be a mapping of border, pivot, atlas, page")
        for k in entry:
            if k not in sheet.SETTING_KEYS:
                raise ArtError(path, entry.line_of(k), f"{pattern}: unknown setting {k!r}; settings: "
                                                       f"{', '.join(sheet.SETTING_KEYS)}")
        out.append((str(pattern), sheet.check_settings(path, entry, sheet.SETTING_KEYS, entry.line_of), line))
    return out


def collect(art_root):
    """Every sprite under art_root, by name."""
    art_root = pathlib.Path(art_root)
    sprites = {}
    if not art_root.is_dir():
        return sprites
    for bundle_dir in sorted(p for p in art_root.iterdir() if p.is_dir()):
        bundle = bundle_dir.name
        folders = [bundle_dir] + sorted(p for p in bundle_dir.rglob("*") if p.is_dir())
        for folder in folders:
            rules = _folder_settings(folder)
            used = set()
            rel_folder = folder.relative_to(bundle_dir).as_posix()
            prefix = "" if rel_folder == "." else rel_folder + "/"
            for f in sorted(folder.iterdir()):
                if not f.is_file():
                    continue
                if f.suffix == ".svg":
                    text = f.read_text(encoding="utf-8")
                    _check_svg(f, text)
                    items = [(prefix + f.stem, text, {}, 1)]
                elif f.suffix == ".yaml" and f.name != SETTINGS_FILE:
                    items = sheet.read(f, prefix + f.stem)
                else:
                    continue
                for name, text, own, line in items:
                    local = name[len(prefix):]
                    settings = {"border": None, "pivot": None, "atlas": True, "page": None, "sheet": None}
                    for i, (pattern, values, _) in enumerate(rules):
                        if fnmatch.fnmatchcase(local, pattern):
                            settings.update(values)
                            used.add(i)
                    settings.update(own)
                    if name in sprites:
                        raise ArtError(f, line, f"sprite {name} is already given by {sprites[name]['source']}")
                    sprites[name] = {"svg": text, "bundle": bundle, "border": settings["border"],
                                     "pivot": settings["pivot"], "atlas": settings["atlas"], "page": settings["page"],
                                     "sheet": settings["sheet"],
                                     "source": f"{f}:{line}"}
            for i, (pattern, _, line) in enumerate(rules):
                if i not in used:
                    raise ArtError(folder / SETTINGS_FILE, line, f"{pattern!r} matches no sprite in this folder")
    return sprites
