"""Kit sheets: YAML files that list sprites composed from parts.

    defaults: {part: person, skin: tan}      # optional, laid under every entry
    variants:                                # optional, every entry also comes as NAME_KEY with these keys on top
      sleep: {pose: sleep}
    sprites:
      boy_a: {hair: spiky, clothes: blue}    # sprite <sheet path>/boy_a
      plant: {part: plant, scale: 1.2}

An entry names its `part` and that part's parameters. Besides them it may give `scale` and `flip` (mirror
left-right), `variants` (false, or a list of the sheet's variants to make), and the sprite settings `border`, `pivot`, `atlas` and `page` (over those of the folder's _sprites.yaml).
"""

import re

from . import svg
from .errors import ArtError
from .parts import PARTS
from .yamlines import LineMap, load

SHEET_KEYS = ("defaults", "variants", "sprites")
ENTRY_KEYS = ("part", "scale", "flip", "border", "pivot", "atlas", "page", "sheet", "variants")
SETTING_KEYS = ("border", "pivot", "atlas", "page", "sheet")


def _need_map(path, value, where, line):
    if not isinstance(value, dict):
        raise ArtError(path, line, f"{where} must be a mapping")
    return value


def check_settings(path, entry, keys, line_of):
    """border / pivot / atlas / page / sheet values of a mapping, checked; returns only those present."""
    out = {}
    for k in keys:
        if k not in entry:
            continue
        v, line = entry[k], line_of(k)
        nums = isinstance(v, list) and all(isinstance(x, (int, float)) and not isinstance(x, bool) for x in v)
        if k == "border" and not (nums and len(v) == 4 and all(x >= 0 for x in v)):
            raise ArtError(path, line, "border wants [left, bottom, right, top], four numbers >= 0")
        if k == "pivot" and not (nums and len(v) == 2):
            raise ArtError(path, line, "pivot wants [x, y]")
        if k == "atlas" and not isinstance(v, bool):
            raise ArtError(path, line, "atlas wants true or false")
        if k == "page" and not (isinstance(v, str) and re.fullmatch(r"[a-z0-9_]+", v)):
            raise ArtError(path, line, "page wants a group name of lower-case letters, digits and _")
        if k == "sheet" and not (isinstance(v, str) and re.fullmatch(r"[a-z0-9_]+", v)):
            raise ArtError(path, line, "sheet wants a name of lower-case letters, digits and _")
        out[k] = list(v) if isinstance(v, list) else v
    return out


def _build(path, name, merged, lines):
    """One sprite from merged entry keys. lines: key -> line for error reports."""
    line_of = lambda k: lines.get(k, lines.get("", 0))  # noqa: E731
    part_name = merged.get("part")
    if part_name is None:
        raise ArtError(path, line_of(""), f"{name}: no part given")
    part = PARTS.get(part_name) if isinstance(part_name, str) else None
    if part is None:
        raise ArtError(path, line_of("part"), f"{name}: unknown part {part_name!r}; parts: {', '.join(sorted(PARTS))}")
    given = {}
    for k, v in merged.items():
        if k in ENTRY_KEYS:
            continue
        if k not in part.params:
            known = ", ".join(sorted(part.params))
            raise ArtError(path, line_of(k), f"{name}: part {part_name} has no parameter {k!r}; it takes: {known}")
        given[k] = v
    try:
        pic = part.build(given)
    except ValueError as e:
        bad = next((k for k in given if str(e) and _fails(part.params[k], given[k])), "")
        raise ArtError(path, line_of(bad), f"{name}: {bad or part_name}: {e}") from None
    scale = merged.get("scale", 1)
    if isinstance(scale, bool) or not isinstance(scale, (int, float)) or not 0.05 <= scale <= 20:
        raise ArtError(path, line_of("scale"), f"{name}: scale wants a number between 0.05 and 20")
    flip = merged.get("flip", False)
    if not isinstance(flip, bool):
        raise ArtError(path, line_of("flip"), f"{name}: flip wants true or false")
    pic = pic.scaled(scale, flip)
    settings = check_settings(path, merged, SETTING_KEYS, line_of)
    return svg.document(pic), settings


def _fails(param, value):
    try:
        param.check(value)
        return False
    except ValueError:
        return True


def read(path, prefix):
    """All sprites of one sheet: a list of (name, svg text, settings, line)."""
    data = load(path)
    if not isinstance(data, LineMap):
        raise ArtError(path, 1, "a kit sheet is a mapping with 'sprites' (and maybe 'defaults', 'variants')")
    for k in data:
        if k not in SHEET_KEYS:
            raise ArtError(path, data.line_of(k), f"unknown sheet key {k!r}; a sheet has: {', '.join(SHEET_KEYS)}")
    defaults = _need_map(path, data.get("defaults", LineMap(1)), "defaults", data.line_of("defaults"))
    variants = _need_map(path, data.get("variants", LineMap(1)), "variants", data.line_of("variants"))
    sprites = _need_map(path, data.get("sprites", LineMap(1)), "sprites", data.line_of("sprites"))
    for vk, vv in variants.items():
        _need_map(path, vv, f"variant {vk}", variants.line_of(vk))
    out = []
    for key, entry in sprites.items():
        eline = sprites.line_of(key)
        if not isinstance(key, str) or not key or "/" in key:
            raise ArtError(path, eline, f"sprite name {key!r} must be a plain name")
        if entry is None:
            entry = LineMap(eline)
        _need_map(path, entry, f"sprite {key}", eline)
        wanted = entry.get("variants", True)
        if wanted is True:
            wanted = list(variants)
        elif wanted is False:
            wanted = []
        if not isinstance(wanted, list) or any(w not in variants for w in wanted):
            raise ArtError(path, entry.line_of("variants"),
                           f"{key}: variants wants true, false or a list of: {', '.join(map(str, variants))}")
        forms = [(key, {})] + [(f"{key}_{vk}", variants[vk]) for vk in wanted]
        for name, over in forms:
            merged, lines = {}, {"": eline}
            for src in (defaults, entry, over):
                for k, v in src.items():
                    merged[k] = v
                    lines[k] = src.line_of(k)
            text, settings = _build(path, name, merged, lines)
            # A sheet whose file name ends in "_" joins it to the entry: CharacterHeadIcon_.yaml, 1001 ->
            # CharacterHeadIcon_1001 (names that code builds from an id).
            full = f"{prefix}{name}" if prefix.endswith("_") else f"{prefix}/{name}"
            out.append((full, text, settings, eline))
    return out
