"""Riddle levels: one source file a level under content/riddles/ gives everything the game needs of it.

    content/riddles/1001.yaml -> sprite Level_1001 (bundle riddleimage, a large picture)
                                 sprite Level_Cover_1001 (bundle riddlecover)
                                 a row of RiddleLevelConfigs, a row of RiddleTriggerConfigs
                                 its texts in the LanguageText table

The picture is composed from art kit parts listed in `scene`; a step's target is the box of the scene item that
carries its `mark`, so moving or resizing the clue moves its target with it. Checks: every text in zh and en, 3 to
5 steps, each target inside the picture, at least 44 px a side and at most a tenth of the picture, and no two
targets of a level overlapping. docs/content.md describes the format.
"""

import json
import math
import re
from pathlib import Path

from .errors import PackError
from .yamlio import YMap, YSeq, load_file

WIDTH, HEIGHT = 800, 480  # the level picture, canvas pixels
COVER = (200, 120)
MIN_SIDE = 44
MAX_AREA = WIDTH * HEIGHT / 10
MIN_STEPS, MAX_STEPS = 3, 5
IMAGE_BUNDLE, COVER_BUNDLE = "riddleimage", "riddlecover"
TEXT_TABLE = "LanguageText"
LEVEL_TABLE, TRIGGER_TABLE = "RiddleLevelConfigs", "RiddleTriggerConfigs"
BONUS_TYPES = ("Key", "StarPoint", "LearnPoint", "PreparePoint")
LANGS = ("zh", "en")
# What the costs of the first levels are measured against: the stamina of a new player and the bonus paid after
# each cleared level (the game's tuning table holds the real values).
NEW_PLAYER_HP = 5
PASS_BONUS = 1

LEVEL_KEYS = ("id", "title", "enter", "fail", "gift", "obsolete", "scene", "steps")
ITEM_KEYS = ("part", "at", "scale", "flip", "rot", "mark", "hit")
STEP_KEYS = ("target", "question", "hint", "answer")


def text_id(level, step=0, kind=0):
    """Language ids of a level: the title is LEVEL*1000, step k's question, hint and answer LEVEL*1000+10k+1..3."""
    return level * 1000 + step * 10 + kind


class Level:
    def __init__(self, path):
        self.path = Path(path)
        self.id = 0
        self.svg = ""
        self.items = []  # (name or None, box in picture pixels)
        self.steps = []  # dicts: target box, texts, line
        self.texts = []  # (id, zh, en)
        self.row = None
        self.trigger = None


def _need(cond, file, line, message):
    if not cond:
        raise PackError(file, line, message)


def _int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _texts(node, where, file, line):
    """{zh, en} of a text node; both must be there and not empty."""
    _need(isinstance(node, YMap), file, line, f"{where}: wants {{zh: ..., en: ...}}")
    for key in node:
        _need(key in LANGS, *node.loc(key), f"{where}: unknown language '{key}' (a riddle text has zh and en)")
    for lang in LANGS:
        value = node.get(lang)
        where_line = node.loc(lang) if lang in node else (file, line)
        _need(isinstance(value, str) and value.strip(), *where_line, f"{where}: missing {lang} text")
    return node["zh"].strip(), node["en"].strip()


def _unknown(node, keys, what):
    for key in node:
        _need(key in keys, *node.loc(key), f"unknown {what} key '{key}' (known: {', '.join(keys)})")


def transform_box(box, at, scale, flip, rot):
    """The axis-aligned box, in picture pixels, of a part's box placed at `at` with scale, mirror and turn."""
    x0, y0, x1, y1 = box
    if flip:
        x0, x1 = -x1, -x0
    corners = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
    a = math.radians(rot)
    ca, sa = math.cos(a), math.sin(a)
    xs, ys = [], []
    for x, y in corners:
        x, y = x * scale, y * scale
        xs.append(at[0] + x * ca - y * sa)
        ys.append(at[1] + x * sa + y * ca)
    return (min(xs), min(ys), max(xs), max(ys))


def overlaps(a, b):
    """Strict overlap, as the game judges a marker against a target: touching edges do not count."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _item(kit, node, file, line, index):
    from artkit import svg  # noqa: F401  (the kit is on the path once pack.py found it)

    _need(isinstance(node, YMap), file, line, f"scene item {index + 1}: wants a mapping with a part")
    name = node.get("part")
    part = kit.PARTS.get(name) if isinstance(name, str) else None
    _need(part is not None, *node.loc("part"), f"scene item {index + 1}: unknown part {name!r}")
    params = {}
    for key, value in node.items():
        if key in ITEM_KEYS:
            continue
        _need(key in part.params, *node.loc(key),
              f"part {name} has no parameter '{key}' (it takes: {', '.join(sorted(part.params))})")
        params[key] = value
    at = node.get("at", [0, 0])
    _need(isinstance(at, list) and len(at) == 2 and all(map(_number, at)), *node.loc("at"), "at wants [x, y]")
    scale = node.get("scale", 1)
    _need(_number(scale) and 0.05 <= scale <= 20, *node.loc("scale"), "scale wants a number 0.05..20")
    flip = node.get("flip", False)
    _need(isinstance(flip, bool), *node.loc("flip"), "flip wants true or false")
    rot = node.get("rot", 0)
    _need(_number(rot), *node.loc("rot"), "rot wants degrees")
    try:
        pic = part.build(params)
    except ValueError as e:
        raise PackError(file, line, f"part {name}: {e}") from None
    body = "".join(pic.elems)
    t = f"translate({at[0]:g} {at[1]:g})"
    if rot:
        t += f" rotate({rot:g})"
    if flip:
        t += f" scale({-scale:g} {scale:g})"
    elif scale != 1:
        t += f" scale({scale:g})"
    elem = f"<g transform='{t}'>{body}</g>"
    hit = node.get("hit")
    if hit is not None:
        _need(isinstance(hit, list) and len(hit) == 4 and all(map(_number, hit)) and hit[0] < hit[2]
              and hit[1] < hit[3], *node.loc("hit"), "hit wants [x0, y0, x1, y1] in the part's own pixels")
        local = tuple(hit)
    else:
        local = pic.box
    box = transform_box(local, at, scale, flip, rot)
    mark = node.get("mark")
    _need(mark is None or (isinstance(mark, str) and mark), *node.loc("mark"), "mark wants a name")
    return elem, mark, box


def read_level(path, kit):
    """One level from its source file; raises PackError with the file and line of the first fault."""
    path = Path(path)
    data = load_file(path)
    file = str(path)
    _need(isinstance(data, YMap), file, 1, "a riddle level is a mapping with id, title, scene and steps")
    _unknown(data, LEVEL_KEYS, "level")
    level = Level(path)
    lid = data.get("id")
    _need(_int(lid) and 1001 <= lid <= 9999, *data.loc("id"), "id wants a level id, 1001 or more")
    _need(path.stem == str(lid), *data.loc("id"), f"level {lid} belongs in {lid}.yaml")
    level.id = lid
    title = _texts(data.get("title"), "title", *data.loc("title"))
    level.texts.append((text_id(lid), *title))

    for key in ("enter", "fail"):
        _need(key in data, file, 1, f"the level needs '{key}' (stamina for the first entry, for a wrong answer)")
        _need(_int(data[key]) and 0 <= data[key] <= 99, *data.loc(key), f"{key} wants a whole number 0..99")
    obsolete = data.get("obsolete", False)
    _need(isinstance(obsolete, bool), *data.loc("obsolete"), "obsolete wants true or false")

    awards = []
    gift = data.get("gift")
    if gift is not None:
        _need(isinstance(gift, YSeq) and gift, *data.loc("gift"), "gift wants a list of {type, value}")
        for i, g in enumerate(gift):
            gf, gl = gift.loc(i)
            _need(isinstance(g, YMap) and set(g) == {"type", "value"}, gf, gl, "a gift entry is {type, value}")
            _need(g["type"] in BONUS_TYPES, *g.loc("type"), f"gift type is one of {', '.join(BONUS_TYPES)}")
            _need(_int(g["value"]) and g["value"] > 0, *g.loc("value"), "gift value wants a whole number above 0")
            awards.append({"FID": f"{lid}_{i + 1}", "BonusType": g["type"], "BonusValue": g["value"]})

    scene = data.get("scene")
    _need(isinstance(scene, YSeq) and scene, *data.loc("scene"), "scene wants a list of parts")
    elems, marks = [], {}
    for i, node in enumerate(scene):
        ifile, iline = scene.loc(i)
        elem, mark, box = _item(kit, node, ifile, iline, i)
        elems.append(elem)
        if mark:
            _need(mark not in marks, *node.loc("mark"), f"mark '{mark}' is given twice")
            marks[mark] = (box, node.loc("mark"))
    from artkit import svg
    body = "".join(elems)
    level.svg = (f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 {WIDTH} {HEIGHT}' width='{WIDTH}'"
                 f" height='{HEIGHT}'><clipPath id='pic'><rect width='{WIDTH}' height='{HEIGHT}'/></clipPath>"
                 f"<g clip-path='url(#pic)'>{body}</g>{svg.rect(1.5, 1.5, WIDTH - 3, HEIGHT - 3, 'none', 10)}</svg>")

    steps = data.get("steps")
    _need(isinstance(steps, YSeq), *data.loc("steps"), "steps wants a list")
    _need(MIN_STEPS <= len(steps) <= MAX_STEPS, *data.loc("steps"),
          f"a level has {MIN_STEPS} to {MAX_STEPS} steps, not {len(steps)}")
    plots, events = [], []
    for k, step in enumerate(steps, start=1):
        sfile, sline = steps.loc(k - 1)
        _need(isinstance(step, YMap), sfile, sline, f"step {k}: wants target, question, hint and answer")
        _unknown(step, STEP_KEYS, "step")
        target = step.get("target")
        tline = step.loc("target") if "target" in step else (sfile, sline)
        _need(isinstance(target, str) and target in marks, *tline,
              f"step {k}: target {target!r} is no mark of the scene")
        box = marks[target][0]
        w, h = box[2] - box[0], box[3] - box[1]
        _need(box[0] >= 0 and box[1] >= 0 and box[2] <= WIDTH and box[3] <= HEIGHT, *tline,
              f"step {k}: target '{target}' ({_show(box)}) is outside the {WIDTH} x {HEIGHT} picture")
        _need(w >= MIN_SIDE and h >= MIN_SIDE, *tline,
              f"step {k}: target '{target}' is {w:.0f} x {h:.0f} px; a side is at least {MIN_SIDE}")
        _need(w * h <= MAX_AREA, *tline,
              f"step {k}: target '{target}' is {w:.0f} x {h:.0f} px, more than a tenth of the picture")
        for other in level.steps:
            _need(not overlaps(box, other["box"]), *tline,
                  f"step {k}: target '{target}' overlaps the target of step {other['index']} ('{other['target']}')")
        texts = {}
        for key, kind in (("question", 1), ("hint", 2), ("answer", 3)):
            kline = step.loc(key) if key in step else (sfile, sline)
            texts[key] = _texts(step.get(key), f"step {k} {key}", *kline)
            level.texts.append((text_id(lid, k, kind), *texts[key]))
        level.steps.append({"index": k, "target": target, "box": box, "texts": texts, "line": sline})
        plots.append({"FID": f"{lid}_{k}", "ID": k, "Q_Index": k, "PlotID": text_id(lid, k, 1),
                      "HintTextID": text_id(lid, k, 2), "TureTextID": text_id(lid, k, 3)})
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        events.append({"eventID": f"{lid}_{k}",
                       "colPos": {"x": _round(cx - WIDTH / 2), "y": _round(HEIGHT / 2 - cy)},
                       "colSize": {"x": _round(w), "y": _round(h)},
                       "colAngleZ": 0, "useLocalPos": True})
    level.row = {"ID": lid, "Lv": lid, "TitleID": text_id(lid), "TextsID": [],
                 "PayHpFristEnter": data["enter"], "ExposeFailReleaseHp": data["fail"],
                 "isObsolete": 1 if obsolete else 0, "Text": plots, "Awards": awards}
    level.trigger = {"ID": lid, "map": f"Level_{lid}", "events": events}
    return level


def _round(v):
    v = round(v, 1)
    return int(v) if float(v).is_integer() else v


def _show(box):
    return ", ".join(f"{v:.0f}" for v in box)


def cover_svg(level):
    """The map tile's cover: the whole picture, small."""
    w, h = COVER
    inner = re.sub(r"^<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 (\d+) (\d+)' width='\d+' height='\d+'",
                   rf"<svg viewBox='0 0 \1 \2' width='{w}' height='{h}'", level.svg, count=1)
    return f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 {w} {h}' width='{w}' height='{h}'>{inner}</svg>"


def level_files(root):
    root = Path(root)
    return sorted(root.glob("*.yaml")) if root.is_dir() else []


def read_all(root, kit):
    """(levels, errors): every level that reads, and a PackError for each that does not."""
    levels, errors = [], []
    for path in level_files(root):
        try:
            levels.append(read_level(path, kit))
        except PackError as e:
            errors.append(e)
    return levels, errors


def to_json(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")


def tables(levels):
    """{table name: json bytes} of the level and trigger tables."""
    ordered = sorted(levels, key=lambda lv: lv.id)
    return {LEVEL_TABLE: to_json({"datas": [lv.row for lv in ordered]}),
            TRIGGER_TABLE: to_json({"riddleTriggerConfigs": [lv.trigger for lv in ordered]})}


def text_rows(levels):
    rows = []
    for lv in sorted(levels, key=lambda lv: lv.id):
        for tid, zh, en in lv.texts:
            rows.append({"ID": str(tid), "Chinese": zh, "English": en, "German": "", "Russian": "", "French": "",
                         "Japanese": "", "Korean": ""})
    return rows


def sprites(levels, sprite_class):
    """The pictures and covers as packer sprites."""
    out = {}
    for lv in levels:
        out[f"Level_{lv.id}"] = sprite_class(f"Level_{lv.id}", IMAGE_BUNDLE, lv.svg.encode("utf-8"), None, None,
                                             False, str(lv.path), 1)
        out[f"Level_Cover_{lv.id}"] = sprite_class(f"Level_Cover_{lv.id}", COVER_BUNDLE,
                                                   cover_svg(lv).encode("utf-8"), None, None, True, str(lv.path), 1)
    return out


def merge_texts(text_json, text_ids, rows, where):
    """Adds the riddle rows to the LanguageText table (made if absent); an id that is taken is an error."""
    errors = []
    for row in rows:
        if row["ID"] in text_ids:
            first = text_ids[row["ID"]]
            errors.append(PackError(where, 0, f"text id {row['ID']} of a riddle is also in {first[0]}:{first[1]}"))
    key = TEXT_TABLE[:1].lower() + TEXT_TABLE[1:]
    table = json.loads(text_json[TEXT_TABLE])[key] if TEXT_TABLE in text_json else []
    table.extend(rows)
    text_json[TEXT_TABLE] = to_json({key: table})
    return errors
