"""YAML loading that remembers where every value came from.

Mappings load as `YMap` and sequences as `YSeq`; both know their file and line and the line of each value, so a check
done long after merging still points at the line an author wrote. Dates stay text and duplicate keys are errors.
"""

import yaml

from .errors import PackError

_Base = getattr(yaml, "CSafeLoader", yaml.SafeLoader)


class YMap(dict):
    """An ordered mapping with the source location of itself and of each value."""

    __slots__ = ("file", "line", "locs", "scopes")

    def __init__(self, file=None, line=0):
        super().__init__()
        self.file = file
        self.line = line
        self.locs = {}  # key -> (file, line) of the value
        self.scopes = []

    def loc(self, key):
        return self.locs.get(key, (self.file, self.line))

    def set(self, key, value, loc=None):
        self[key] = value
        self.locs[key] = loc or (self.file, self.line)


class YSeq(list):
    __slots__ = ("file", "line", "locs")

    def __init__(self, file=None, line=0):
        super().__init__()
        self.file = file
        self.line = line
        self.locs = []

    def loc(self, index):
        return self.locs[index] if index < len(self.locs) else (self.file, self.line)

    def add(self, value, loc=None):
        self.append(value)
        self.locs.append(loc or (self.file, self.line))


class _Loader(_Base):
    pass


# Timestamps would not survive the trip to JSON; a date in a table stays the text the author wrote.
_Loader.yaml_implicit_resolvers = {
    first: [(tag, rx) for tag, rx in resolvers if tag != "tag:yaml.org,2002:timestamp"]
    for first, resolvers in _Base.yaml_implicit_resolvers.items()
}


def _construct_map(loader, node):
    file = loader.pack_file
    result = YMap(file, node.start_mark.line + 1)
    loader.flatten_mapping(node)
    for key_node, value_node in node.value:
        key = loader.construct_object(key_node, deep=True)
        line = key_node.start_mark.line + 1
        if not isinstance(key, (str, int, float, bool)) or key is None:
            raise PackError(file, line, "a mapping key must be a plain value")
        if key in result:
            raise PackError(file, line, f"duplicate key '{key}'")
        result[key] = loader.construct_object(value_node, deep=True)
        result.locs[key] = (file, value_node.start_mark.line + 1)
    return result


def _construct_seq(loader, node):
    file = loader.pack_file
    result = YSeq(file, node.start_mark.line + 1)
    for item in node.value:
        result.append(loader.construct_object(item, deep=True))
        result.locs.append((file, item.start_mark.line + 1))
    return result


_Loader.add_constructor("tag:yaml.org,2002:map", _construct_map)
_Loader.add_constructor("tag:yaml.org,2002:seq", _construct_seq)


def load_text(text, file):
    loader = _Loader(text)
    loader.pack_file = str(file)
    try:
        return loader.get_single_data()
    except PackError:
        raise
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        line = mark.line + 1 if mark else 0
        raise PackError(file, line, f"{e.problem or e.context or 'bad YAML'}") from None
    except yaml.YAMLError as e:
        raise PackError(file, 0, str(e)) from None
    finally:
        loader.dispose()


def load_file(path):
    try:
        text = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as e:
        raise PackError(path, 0, f"not UTF-8 ({e.reason})") from None
    return load_text(text, path)


def plain(value):
    """The value as plain dicts and lists, for JSON."""
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [plain(v) for v in value]
    if isinstance(value, str):
        return str(value)
    return value
