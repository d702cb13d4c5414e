"""Config tables and language tables, as the JSON the game reads from the `gamedatas` bundle."""

import json
from pathlib import Path

from .errors import PackError
from .yamlio import YMap, YSeq, load_file, plain

# Language codes in the sources, and the column each becomes, in the order the game reads them.
LANGUAGES = (("zh", "Chinese"), ("en", "English"), ("de", "German"), ("ru", "Russian"), ("fr", "French"),
             ("ja", "Japanese"), ("ko", "Korean"))


def root_key(name):
    return name[:1].lower() + name[1:]


def to_json(value):
    return json.dumps(plain(value), ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")


def _files(folder):
    """[(NAME, [paths])] for a folder of tables. A table is NAME.yaml, or a folder NAME/ of YAML files whose rows are
    appended in file-name order (after NAME.yaml's, if both exist), so that each feature can keep its own rows."""
    folder = Path(folder)
    if not folder.is_dir():
        return []
    found = {}
    for path in sorted(folder.glob("*.yaml")):
        found.setdefault(path.stem, []).append(path)
    for sub in sorted(p for p in folder.iterdir() if p.is_dir()):
        found.setdefault(sub.name, []).extend(sorted(sub.glob("*.yaml")))
    return sorted(found.items())


def _load_parts(paths):
    """The table of one or more files: a single file is read as it is; parts must each be a list of rows."""
    if len(paths) == 1:
        return load_file(paths[0])
    rows = None
    for path in paths:
        part = load_file(path)
        if part is None:
            continue
        if not isinstance(part, list):
            raise PackError(path, getattr(part, "line", 1), "a table split over files has a list of rows in each")
        if rows is None:
            rows = YSeq(str(path), 1)
        for index, row in enumerate(part):
            rows.add(row, part.loc(index) if isinstance(part, YSeq) else (str(path), 1))
    return rows


def tables(tables_root):
    """{NAME: json bytes} for content/tables. A list is put under the table's root key; a mapping is kept as it is."""
    out = {}
    for name, paths in _files(tables_root):
        path = paths[0]
        data = _load_parts(paths)
        if data is None:
            data = []
        if isinstance(data, list):
            data = {root_key(name): data}
        elif not isinstance(data, dict):
            raise PackError(path, 1, "a table is a mapping (or a list of rows)")
        try:
            out[name] = to_json(data)
        except ValueError as e:
            raise PackError(path, 0, str(e)) from None
    return out


def resources(resources_root):
    """{relative name: json bytes} for content/resources: the settings the app carries itself. Each YAML file,
    at any depth, becomes the JSON of its content under its path without the ending (cfg_data/GooglePlay_IAP)."""
    root = Path(resources_root)
    out = {}
    if not root.is_dir():
        return out
    for path in sorted(root.rglob("*.yaml")):
        data = load_file(path)
        try:
            out[path.relative_to(root).with_suffix("").as_posix()] = to_json(data if data is not None else {})
        except ValueError as e:
            raise PackError(path, 0, str(e)) from None
    return out


def texts(texts_root):
    """({NAME: json bytes}, {id: (file, line)}) for content/texts; ids are unique across all tables."""
    out, ids = {}, {}
    codes = dict(LANGUAGES)
    for name, paths in _files(texts_root):
        path = paths[0]
        rows = _load_parts(paths)
        if rows is None:
            rows = YSeq(str(path), 1)
        if not isinstance(rows, YSeq):
            raise PackError(path, getattr(rows, "line", 1), "a text table is a list of rows {ID, zh, en, ...}")
        table = []
        for index, row in enumerate(rows):
            file, line = rows.loc(index)
            if not isinstance(row, YMap):
                raise PackError(file, line, "a text row is a mapping {ID, zh, en, ...}")
            for key in row:
                if key != "ID" and key not in codes:
                    raise PackError(*row.loc(key), f"unknown language '{key}' (known: {', '.join(codes)})")
            text_id = row.get("ID")
            if isinstance(text_id, bool) or not isinstance(text_id, (str, int)) or str(text_id) == "":
                raise PackError(file, line, "a text row needs an ID")
            text_id = str(text_id)
            if text_id in ids:
                first = ids[text_id]
                raise PackError(*row.loc("ID"), f"duplicate text id '{text_id}' (first at {first[0]}:{first[1]})")
            ids[text_id] = row.loc("ID")
            values = {}
            for code, column in LANGUAGES:
                value = row.get(code)
                if isinstance(value, (dict, list)):
                    raise PackError(*row.loc(code), f"'{code}' is a text")
                values[column] = "" if value is None else (str(value).lower() if isinstance(value, bool) else str(value))
            if "zh" not in row:
                values["Chinese"] = text_id  # a fixed Chinese text is its own id
            if not values["English"]:
                raise PackError(file, line, f"text '{text_id}' has no English")
            table.append({"ID": text_id, **values})
        out[name] = to_json({root_key(name): table})
    return out, ids
