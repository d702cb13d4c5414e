"""Screen templates: `use`, `with` and `style` resolved, anchors expanded, references checked.

A template file's top level is one node. `use` takes a piece's resolved tree as the base, a node's `style` goes over it
and the node's own keys over that; mappings merge key by key, `children` are appended, anything else is replaced. `with`
then changes nodes inside the result by their path. A `@path` reference is written from the root of the file it is in;
once the whole tree is built it is rewritten as the path from the template's root, and a path that names no node stops
the pack.
"""

from pathlib import Path

from .errors import PackError
from .yamlio import YMap, YSeq, load_file

NODE_KEYS = ("name", "active", "tag", "rect", "use", "with", "style", "children")
RECT_KEYS = ("anchor", "pivot", "pos", "size", "scale", "rotation")
STYLE_FILE = "styles.yaml"
PIECE_DIR = "widgets"

ANCHORS = {
    "center": [0.5, 0.5, 0.5, 0.5],
    "stretch": [0, 0, 1, 1],
    "top": [0.5, 1, 0.5, 1],
    "bottom": [0.5, 0, 0.5, 0],
    "left": [0, 0.5, 0, 0.5],
    "right": [1, 0.5, 1, 0.5],
    "top-left": [0, 1, 0, 1],
    "top-right": [1, 1, 1, 1],
    "bottom-left": [0, 0, 0, 0],
    "bottom-right": [1, 0, 1, 0],
    "top-stretch": [0, 1, 1, 1],
    "bottom-stretch": [0, 0, 1, 0],
    "left-stretch": [0, 0, 0, 1],
    "right-stretch": [1, 0, 1, 1],
}


def is_component(key):
    return isinstance(key, str) and key[:1].isupper()


def is_sprite_field(key):
    return isinstance(key, str) and (key == "sprite" or key.endswith("Sprite") or key.endswith("sprite"))


class Ref(str):
    """A `@path` text together with the file scope it was written in."""


class Scope:
    """One resolution of one file; its root node is where that file's references start."""

    __slots__ = ("file",)

    def __init__(self, file):
        self.file = file


def template_names(screens_root):
    """Every screen that becomes a prefab: all YAML below the root except the styles and the pieces."""
    root = Path(screens_root)
    names = []
    for path in root.rglob("*.yaml"):
        rel = path.relative_to(root).as_posix()
        if rel == STYLE_FILE or rel.startswith(PIECE_DIR + "/"):
            continue
        names.append(rel[: -len(".yaml")])
    return sorted(names)


def piece_names(screens_root):
    root = Path(screens_root) / PIECE_DIR
    if not root.is_dir():
        return []
    return sorted(PIECE_DIR + "/" + p.relative_to(root).as_posix()[: -len(".yaml")] for p in root.rglob("*.yaml"))


class Templates:
    """Resolves templates of one screens folder. `sprites` and `text_ids` are sets of known names (None: not checked)."""

    def __init__(self, screens_root, sprites=None, text_ids=None):
        self.root = Path(screens_root)
        self.sprites = sprites
        self.text_ids = text_ids
        self._raw = {}
        style_path = self.root / STYLE_FILE
        self.styles = load_file(style_path) if style_path.is_file() else YMap(str(style_path), 0)
        if self.styles is None:
            self.styles = YMap(str(style_path), 1)
        if not isinstance(self.styles, YMap):
            raise PackError(style_path, 1, "the styles file is a mapping from style names to node keys")

    # --- loading -------------------------------------------------------------------------------------------------

    def path_of(self, name):
        return self.root / (name + ".yaml")

    def exists(self, name):
        if not isinstance(name, str) or not name or name.startswith("/") or ".." in name.split("/"):
            return False
        return name != STYLE_FILE[:-5] and self.path_of(name).is_file()

    def _load(self, name):
        raw = self._raw.get(name)
        if raw is None:
            path = self.path_of(name)
            raw = load_file(path)
            if not isinstance(raw, YMap):
                raise PackError(path, getattr(raw, "line", 1) or 1, "a template's top level is one node (a mapping)")
            self._raw[name] = raw
        return raw

    # --- resolution ----------------------------------------------------------------------------------------------

    def build(self, name):
        """The finished tree of one template, as plain ordered dicts and lists ready for JSON."""
        root = self._resolve_file(name, (), None)
        finish(root, self.sprites, self.text_ids)
        return to_plain(root)

    def _resolve_file(self, name, stack, use_loc):
        if name in stack:
            file, line = use_loc
            raise PackError(file, line, "use cycle: " + " -> ".join(list(stack[stack.index(name):]) + [name]))
        raw = self._load(name)
        scope = Scope(raw.file)
        node = self._resolve_node(raw, scope, stack + (name,), name.rsplit("/", 1)[-1])
        node.scopes.append(scope)
        return node

    def _resolve_node(self, raw, scope, stack, default_name):
        if not isinstance(raw, YMap):
            raise PackError(getattr(raw, "file", None) or scope.file, getattr(raw, "line", 0), "a node is a mapping")
        for key in raw:
            if key not in NODE_KEYS and not is_component(key):
                raise PackError(*raw.loc(key), f"unknown node key '{key}' (components start with a capital letter)")
        if "use" in raw:
            use = raw["use"]
            if not self.exists(use):
                raise PackError(*raw.loc("use"), f"unknown use '{use}'")
            node = self._resolve_file(use, stack, raw.loc("use"))
        else:
            node = YMap(raw.file, raw.line)
        merge(node, self._delta(raw, scope, stack))
        if "name" not in node:
            if not default_name:
                raise PackError(raw.file, raw.line, "a node needs a name")
            node.set("name", default_name, (raw.file, raw.line))
        if "with" in raw and raw["with"] is not None:
            overrides = raw["with"]
            if not isinstance(overrides, YMap):
                raise PackError(*raw.loc("with"), "with is a mapping from child paths to node keys")
            for path, keys in overrides.items():
                target = find(node, str(path).split("/")) if str(path) else None
                if target is None:
                    raise PackError(*overrides.loc(path), f"with: no node '{path}' in '{node.get('name')}'")
                if not isinstance(keys, YMap):
                    raise PackError(*overrides.loc(path), "with: the override is a mapping of node keys")
                for key in keys:
                    if key in ("use", "with"):
                        raise PackError(*keys.loc(key), f"with: '{key}' cannot be overridden")
                    if key not in NODE_KEYS and not is_component(key):
                        raise PackError(*keys.loc(key), f"unknown node key '{key}'")
                merge(target, self._delta(keys, scope, stack))
        return reorder(node)

    def _delta(self, raw, scope, stack):
        """What a node's own text adds: its styles, then its keys (which win), then its children. Its components
        keep the order of the text, a style's standing where the style is named: a node's graphics are drawn in
        that order, so an image named before a style's text stays under it."""
        styled = YMap(raw.file, raw.line)
        from_style = []
        if "style" in raw:
            merge(styled, self._style_keys(raw["style"], raw.loc("style"), scope, ()))
            from_style = list(styled)
        own = YMap(raw.file, raw.line)
        for key, value in raw.items():
            if key in ("use", "with", "style", "children"):
                continue
            own.set(key, normalise(key, clone(value, scope if is_component(key) else None), raw.loc(key)), raw.loc(key))
        merge(styled, own)
        order = []
        for key in raw:
            for named in (from_style if key == "style" else [key]):
                if named in styled and named not in order:
                    order.append(named)
        order += [key for key in styled if key not in order]
        delta = YMap(raw.file, raw.line)
        for key in order:
            delta.set(key, styled[key], styled.loc(key))
        if "children" in raw and raw["children"] is not None:
            kids = raw["children"]
            if not isinstance(kids, YSeq):
                raise PackError(*raw.loc("children"), "children is a list of nodes")
            resolved = YSeq(kids.file, kids.line)
            for index, child in enumerate(kids):
                if not isinstance(child, YMap):
                    raise PackError(*kids.loc(index), "a child is a node (a mapping)")
                resolved.add(self._resolve_node(child, scope, stack, None), kids.loc(index))
            delta.set("children", resolved, raw.loc("children"))
        return delta

    def _style_keys(self, value, loc, scope, seen):
        names = value if isinstance(value, list) else [value]
        result = YMap(*loc)
        for index, name in enumerate(names):
            where = value.loc(index) if isinstance(value, YSeq) else loc
            if not isinstance(name, str) or name not in self.styles:
                raise PackError(*where, f"unknown style '{name}'")
            if name in seen:
                raise PackError(*where, "style cycle: " + " -> ".join(list(seen) + [name]))
            style = self.styles[name]
            if style is None:
                continue
            if not isinstance(style, YMap):
                raise PackError(*self.styles.loc(name), f"style '{name}' is a mapping of node keys")
            if "style" in style:
                merge(result, self._style_keys(style["style"], style.loc("style"), scope, seen + (name,)))
            for key, field in style.items():
                if key == "style":
                    continue
                if key in ("name", "use", "with", "children"):
                    raise PackError(*style.loc(key), f"a style cannot set '{key}'")
                if key not in NODE_KEYS and not is_component(key):
                    raise PackError(*style.loc(key), f"unknown node key '{key}'")
                piece = YMap(style.file, style.line)
                piece.set(key, normalise(key, clone(field, scope if is_component(key) else None), style.loc(key)),
                          style.loc(key))
                merge(result, piece)
        return result


# --- tree helpers --------------------------------------------------------------------------------------------------

def clone(value, scope, loc=None):
    """A fresh copy; inside components (`scope` given) texts starting with '@' become references of that scope."""
    if isinstance(value, YMap):
        out = YMap(value.file, value.line)
        for key, item in value.items():
            out.set(key, clone(item, scope, value.loc(key)), value.loc(key))
        out.scopes = list(value.scopes)
        return out
    if isinstance(value, YSeq):
        out = YSeq(value.file, value.line)
        for index, item in enumerate(value):
            out.add(clone(item, scope, value.loc(index)), value.loc(index))
        return out
    if isinstance(value, Ref):
        return value
    if scope is not None and isinstance(value, str) and value.startswith("@"):
        ref = Ref(value)
        ref.scope = scope
        ref.parts = [p for p in value[1:].split("/") if p] if value != "@" else []
        ref.where = loc
        return ref
    return value


def normalise(key, value, loc):
    # `Image:` with nothing after it is a component with its default fields, and must not wipe out a piece's fields.
    if value is None and (is_component(key) or key == "rect"):
        return YMap(*loc)
    return value


def merge(dst, src):
    for key, value in src.items():
        old = dst.get(key)
        if key == "children" and isinstance(old, YSeq) and isinstance(value, YSeq):
            for index, child in enumerate(value):
                old.add(child, value.loc(index))
        elif isinstance(value, YMap) and isinstance(old, YMap):
            merge(old, value)
            old.scopes.extend(value.scopes)
        else:
            dst.set(key, value, src.loc(key))


def reorder(node):
    """Node keys first, in the documented order, then components as merged, then children."""
    order = [k for k in ("name", "active", "tag", "rect") if k in node]
    order += [k for k in node if k not in NODE_KEYS]
    order += ["children"] if "children" in node else []
    items = [(k, node[k], node.loc(k)) for k in order]
    node.clear()
    for key, value, loc in items:
        node.set(key, value, loc)
    return node


def children_of(node):
    kids = node.get("children")
    return kids if isinstance(kids, list) else []


def find(node, parts):
    for part in parts:
        node = next((c for c in children_of(node) if str(c.get("name")) == part), None)
        if node is None:
            return None
    return node


def finish(root, sprites, text_ids):
    """Rewrites references from the template's root, expands anchors and checks sprites and text ids."""
    paths = {}

    def map_scopes(node, path):
        for scope in node.scopes:
            paths.setdefault(scope, path)
        for child in children_of(node):
            map_scopes(child, path + [str(child.get("name"))])

    map_scopes(root, [])

    def check_field(container, key, value, component, loc):
        if isinstance(value, Ref):
            full = paths.get(value.scope, []) + value.parts
            if find(root, full) is None:
                raise PackError(*value.where, f"reference '{value}' names no node")
            container[key] = "@" + "/".join(full)
            return
        if isinstance(key, str) and sprites is not None:
            if is_sprite_field(key) and value not in (None, ""):
                if not isinstance(value, str) or value not in sprites:
                    raise PackError(*loc, f"unknown sprite '{value}'")
            elif key == "sprites" and isinstance(value, list):
                for index, name in enumerate(value):
                    if name not in (None, "") and (not isinstance(name, str) or name not in sprites):
                        raise PackError(*value.loc(index), f"unknown sprite '{name}'")
        if isinstance(value, YMap):
            walk_fields(value, component)
        elif isinstance(value, YSeq):
            for index, item in enumerate(value):
                check_field(value, index, item, component, value.loc(index))

    def walk_fields(mapping, component):
        for key in list(mapping):
            check_field(mapping, key, mapping[key], component, mapping.loc(key))

    def visit(node):
        name = node.get("name")
        if isinstance(name, bool) or not isinstance(name, (str, int)) or str(name) == "" or "/" in str(name):
            raise PackError(*node.loc("name"), f"bad node name '{name}'")
        node["name"] = str(name)
        if "active" in node and not isinstance(node["active"], bool):
            raise PackError(*node.loc("active"), "active is true or false")
        if "rect" in node:
            check_rect(node)
        for key, value in list(node.items()):
            if not is_component(key):
                continue
            if not isinstance(value, YMap):
                raise PackError(*node.loc(key), f"component {key} takes a mapping of fields")
            walk_fields(value, key)
            if key == "Text":
                check_text(value)
        for child in children_of(node):
            visit(child)

    def check_text(text):
        if text_ids is None or text.get("localize", True) is False:
            return
        value = text.get("text")
        if value in (None, ""):
            return
        if not isinstance(value, str):
            raise PackError(*text.loc("text"), f"text id '{value}' is not a text (or say localize: false)")
        if value not in text_ids:
            raise PackError(*text.loc("text"), f"unknown text id '{value}'")

    visit(root)


def check_rect(node):
    rect = node["rect"]
    if not isinstance(rect, YMap):
        raise PackError(*node.loc("rect"), "rect is a mapping")
    for key in rect:
        if key not in RECT_KEYS:
            raise PackError(*rect.loc(key), f"unknown rect key '{key}'")
    if "anchor" in rect:
        anchor = rect["anchor"]
        if isinstance(anchor, str):
            if anchor not in ANCHORS:
                raise PackError(*rect.loc("anchor"), f"unknown anchor '{anchor}'")
            rect["anchor"] = list(ANCHORS[anchor])
        elif not _numbers(anchor, 4):
            raise PackError(*rect.loc("anchor"), "anchor is a name or four numbers")
    for key, count in (("pivot", 2), ("pos", 2), ("size", 2)):
        if key in rect and not _numbers(rect[key], count):
            raise PackError(*rect.loc(key), f"{key} is {count} numbers")
    if "scale" in rect and not (_number(rect["scale"]) or _numbers(rect["scale"], 2)):
        raise PackError(*rect.loc("scale"), "scale is a number or two numbers")
    if "rotation" in rect and not _number(rect["rotation"]):
        raise PackError(*rect.loc("rotation"), "rotation is a number of degrees")


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _numbers(value, count):
    return isinstance(value, list) and len(value) == count and all(_number(v) for v in value)


def to_plain(value):
    if isinstance(value, dict):
        return {str(k): to_plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [to_plain(v) for v in value]
    if isinstance(value, str):
        return str(value)
    return value
