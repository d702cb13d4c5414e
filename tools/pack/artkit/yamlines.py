"""YAML reading that remembers lines: mappings come back as LineMap, a dict that knows the line of each key."""

import yaml

from .errors import ArtError


class LineMap(dict):
    def __init__(self, line):
        super().__init__()
        self.line = line
        self.lines = {}

    def line_of(self, key):
        return self.lines.get(key, self.line)


def _convert(loader, node):
    if isinstance(node, yaml.MappingNode):
        out = LineMap(node.start_mark.line + 1)
        own = set()
        for k, _ in node.value:
            if k.tag == "tag:yaml.org,2002:merge":
                continue
            if not isinstance(k, yaml.ScalarNode):
                raise ArtError(loader.name, k.start_mark.line + 1, "a key must be a plain name")
            if k.value in own:
                raise ArtError(loader.name, k.start_mark.line + 1, f"{k.value!r} is given twice")
            own.add(k.value)
        loader.flatten_mapping(node)  # merged keys (<<) come first, so the mapping's own keys win
        for k, v in node.value:
            key = _convert(loader, k)
            out[key] = _convert(loader, v)
            out.lines[key] = k.start_mark.line + 1
        return out
    if isinstance(node, yaml.SequenceNode):
        return [_convert(loader, v) for v in node.value]
    return loader.construct_object(node, deep=True)


def load(path):
    """Parse a YAML file; an empty file is an empty LineMap. Broken YAML raises ArtError with its line."""
    text = path.read_text(encoding="utf-8")
    loader = yaml.SafeLoader(text)
    loader.name = str(path)
    try:
        node = loader.get_single_node()
        if node is None:
            return LineMap(1)
        return _convert(loader, node)
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        raise ArtError(path, mark.line + 1 if mark else 0, f"bad YAML: {e.problem or e}") from None
    except yaml.YAMLError as e:
        raise ArtError(path, 0, f"bad YAML: {e}") from None
    finally:
        loader.dispose()
